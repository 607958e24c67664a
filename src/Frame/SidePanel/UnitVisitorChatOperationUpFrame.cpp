#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"

#include "ui/NotBuilt.h"

TVisitorChatOperationUpFrame::TVisitorChatOperationUpFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Visitor side panel")) {}

TVisitorChatOperationUpFrame::~TVisitorChatOperationUpFrame() = default;

void TVisitorChatOperationUpFrame::CreateChromiumFrame() {
    VOSTREL_NOT_BUILT("TVisitorChatOperationUpFrame::CreateChromiumFrame");
}

void TVisitorChatOperationUpFrame::ParkDynamicPages(QWidget* parking) {
    VOSTREL_NOT_BUILT("TVisitorChatOperationUpFrame::ParkDynamicPages");
    (void)parking;
}

void TVisitorChatOperationUpFrame::RestoreDynamicPages() {
    VOSTREL_NOT_BUILT("TVisitorChatOperationUpFrame::RestoreDynamicPages");
}

void TVisitorChatOperationUpFrame::RefreshTabPage(bool forced) {
    VOSTREL_NOT_BUILT("TVisitorChatOperationUpFrame::RefreshTabPage");
    (void)forced;
}
