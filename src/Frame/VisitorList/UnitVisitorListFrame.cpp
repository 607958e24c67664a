#include "Frame/VisitorList/UnitVisitorListFrame.h"

#include "ui/NotBuilt.h"

TVisitorListFrame::TVisitorListFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Visitors")) {}

TVisitorListFrame::~TVisitorListFrame() = default;

std::string TVisitorListFrame::SearchText() const {
    VOSTREL_NOT_BUILT("TVisitorListFrame::SearchText");
    return {};
}

void TVisitorListFrame::UpdateScrollBar() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::UpdateScrollBar");
}

void TVisitorListFrame::UpdateCurVisitor() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::UpdateCurVisitor");
}

void TVisitorListFrame::DealNextOrPrevChattingWithMeVisitor() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::DealNextOrPrevChattingWithMeVisitor");
}

void TVisitorListFrame::UpdatePopupMenuItems() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::UpdatePopupMenuItems");
}

void TVisitorListFrame::UpdateMenuVisibility() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::UpdateMenuVisibility");
}

void TVisitorListFrame::UpdateVisitorInfoToUI() {
    VOSTREL_NOT_BUILT("TVisitorListFrame::UpdateVisitorInfoToUI");
}

void TVisitorListFrame::AddChannelImage(const std::string& name, const std::string& path) {
    VOSTREL_NOT_BUILT("TVisitorListFrame::AddChannelImage");
    (void)name;
    (void)path;
}

void TVisitorListFrame::RemoveChannelImage(const std::string& name) {
    VOSTREL_NOT_BUILT("TVisitorListFrame::RemoveChannelImage");
    (void)name;
}

bool TVisitorListFrame::HasChannelImage(const std::string& name) const {
    VOSTREL_NOT_BUILT("TVisitorListFrame::HasChannelImage");
    (void)name;
    return false;
}
