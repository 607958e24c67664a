#pragma once
// The transcript of the current visitor's chat.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorChatDisplayFrame : public TPlaceholderPane {
public:
    explicit TVisitorChatDisplayFrame(QWidget* owner = nullptr);
    ~TVisitorChatDisplayFrame() override;

    void InitDisplay();
    void LoadVisitorBrowserUrl();
    void UpdateVisitorChatDispalyImpl();
    void OnIASwitchImpl(Quillmead::Vostrel::Visitor* visitor, bool on);
    void SetSearchable(bool searchable);
    void ReloadPage();

    // Moved into the main window at start-up and given back on logout.
    QWidget* panelChatStyle = nullptr;
    QWidget* pnlInfo = nullptr;
};
