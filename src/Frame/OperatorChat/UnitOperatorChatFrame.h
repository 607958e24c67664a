#pragma once
// Operator-to-operator chat: the operator tree, chat tabs, transcript and send box.
// Not built yet: each operation logs once and does nothing.

#include <QString>

#include "ui/PlaceholderPane.h"

class QComboBox;
class TCTabSheet;
class TOperatorChatDisplayFrame;
namespace Quillmead::Component {
class TCRichEdit;
}  // namespace Quillmead::Component
namespace Quillmead::Vostrel {
class OChatItems;
struct OpChatID;
}  // namespace Quillmead::Vostrel

class TOperatorChatFrame : public TPlaceholderPane {
public:
    explicit TOperatorChatFrame(QWidget* owner = nullptr);
    ~TOperatorChatFrame() override;

    void ResetButtonColors();
    bool HasEmoticonPicker() const;
    void HideEmoticonPicker();
    void ClearUnreadCount();
    void TickOperatorTimes();
    void UpdateOperatorList();
    void Init();
    Quillmead::Vostrel::OChatItems* GetCurrentChatItems();
    TCTabSheet* GetOrCreateChatTab(const Quillmead::Vostrel::OpChatID& chatId);
    void SetFontName(const QString& face);
    void ComboFontSizeChange(double size);
    void ReloadPage();

    TOperatorChatDisplayFrame* DisplayFrame = nullptr;
    Quillmead::Component::TCRichEdit* RichEdit_OP_SendMsg = nullptr;
    // May be absent.
    QComboBox* ComboFontName = nullptr;
    QComboBox* ComboFontSize = nullptr;
};
