#pragma once
// The chat input of the current visitor: the input box, its tool buttons, the quote page.
// Not built yet: each operation logs once and does nothing.

#include <QString>

#include "ui/PlaceholderPane.h"

class QAction;
class QToolButton;
namespace Quillmead::Component {
class TCRichEdit;
}  // namespace Quillmead::Component
namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorChatInputFrame : public TPlaceholderPane {
public:
    explicit TVisitorChatInputFrame(QWidget* owner = nullptr);
    ~TVisitorChatInputFrame() override;

    void InitLanguage();
    void LoadQuotePage();
    bool HasEmoticonPicker() const;
    void HideEmoticonPicker();
    void HideAtListForm();
    void SetFocusCallBackEnabled(bool enabled);
    void RichEditSetFocus(bool focus, bool keyPress);
    void OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on);
    void DisableToolButtons();
    void UpdateToolButtons(Quillmead::Vostrel::Visitor* visitor, bool preview);
    void SetInputEnabled(Quillmead::Vostrel::Visitor* visitor, bool enabled, bool focus);
    void SetSatisfactionSurveyAllowed(bool allowed);
    void SetSurveyFormAllowed(bool allowed);
    void ShowInputTooltip(const QString& title, const QString& text);
    void HideInputTooltip();

    // While set, the input box neither keeps nor restores its copy of the content.
    bool Relayout = false;
    QAction* ActionChatInputViewInstantMessage = nullptr;
    QToolButton* SpeedButtonViewInstantMessage = nullptr;
    Quillmead::Component::TCRichEdit* RichEdit_MsgInput = nullptr;
};
