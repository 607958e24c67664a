#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"

#include "ui/NotBuilt.h"

TOperatorChatDisplayFrame::TOperatorChatDisplayFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Operator chat transcript")) {}

TOperatorChatDisplayFrame::~TOperatorChatDisplayFrame() = default;

void TOperatorChatDisplayFrame::LoadOperatorBrowserUrl() {
    VOSTREL_NOT_BUILT("TOperatorChatDisplayFrame::LoadOperatorBrowserUrl");
}

void TOperatorChatDisplayFrame::ExecuteJs(const std::string& script) {
    VOSTREL_NOT_BUILT("TOperatorChatDisplayFrame::ExecuteJs");
    (void)script;
}
