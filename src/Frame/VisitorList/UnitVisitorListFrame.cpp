#include "Frame/VisitorList/UnitVisitorListFrame.h"

#include "agent/BusinessAgent.h"
#include "model/VisitorManager.h"
#include "ui/NotBuilt.h"

TVisitorListFrame::TVisitorListFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Visitors")) {
    VisitorListFrameTimer = new QTimer(this);
    VisitorListFrameTimer->setObjectName(QStringLiteral("VisitorListFrameTimer"));
    VisitorListFrameTimer->setInterval(1000);
    connect(VisitorListFrameTimer, &QTimer::timeout, this, [this] { UpdateVisitorInfoToUI(); });
    VisitorListFrameTimer->start();
}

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
    // The grid's rows are not built; the buckets its refresh files the visitors into are, as
    // the title bar counts from them.
    Quillmead::Vostrel::VisitorManager* buckets = Quillmead::Vostrel::VisitorManager::GetInstance();
    buckets->Clear();
    if (Quillmead::Vostrel::g_BusinessAgent)
        for (const auto& [id, visitor] : Quillmead::Vostrel::g_BusinessAgent->VisitorMap)
            buckets->Add(visitor.get());
    if (OnRefreshed) OnRefreshed();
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
