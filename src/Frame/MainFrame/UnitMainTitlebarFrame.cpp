#include "Frame/MainFrame/UnitMainTitlebarFrame.h"

#include "Controls/UnitZCustomListBoxEx.h"
#include "model/NavigationList.h"

namespace Quillmead::Vostrel {

std::string WaitTimeText(int64_t, int64_t) {
    return "00:00:00";
}
bool CompareWaitItems(const KWaitItemInfo& a, const KWaitItemInfo& b) {
    return a.WaitStart < b.WaitStart;
}

TMainTitlebarFrame::TMainTitlebarFrame(QWidget* owner) : QFrame(owner), m_host(&DefaultMainFrameHost()) {}
TMainTitlebarFrame::~TMainTitlebarFrame() = default;
void TMainTitlebarFrame::SetHost(IMainFrameHost* host) {
    m_host = host ? host : &DefaultMainFrameHost();
}
void TMainTitlebarFrame::Notify(const std::shared_ptr<CData>&) {}
void TMainTitlebarFrame::InitLanguage() {}
void TMainTitlebarFrame::UpdateWaitForCallButton() {}
void TMainTitlebarFrame::UpdateNetworkState(int) {}
void TMainTitlebarFrame::SetRefreshEnabled(bool) {}
void TMainTitlebarFrame::SetStyleSwitchEnabled(bool) {}
void TMainTitlebarFrame::SetStyleSwitchImage(int) {}
void TMainTitlebarFrame::CloseApplicationClick(QObject*) {}
void TMainTitlebarFrame::WindowsMaxClick(QObject*) {}
void TMainTitlebarFrame::WindowsMinClick(QObject*) {}
void TMainTitlebarFrame::pnlTitleMiddleDblClick(QObject*) {}
void TMainTitlebarFrame::pnlRightDblClick(QObject*) {}
void TMainTitlebarFrame::btnRefreshClick(QObject*) {}
void TMainTitlebarFrame::btnMainMenuClick(QObject*) {}
void TMainTitlebarFrame::UpdateMainMenuUI() {}
void TMainTitlebarFrame::OnFavorInfoComingImpl() {}
void TMainTitlebarFrame::ShowPersonalInfoForm() {}
void TMainTitlebarFrame::UpdateFavorMenuItem() {}
void TMainTitlebarFrame::btnContactOpClick(QObject*) {}
void TMainTitlebarFrame::UpdateQueueLists() {}
void TMainTitlebarFrame::CreateNavigationBar() {}
void TMainTitlebarFrame::UpdateCurVisitorForNavigationBarImpl() {}
void TMainTitlebarFrame::OnVisitorWaitForChattingImpl(Visitor*) {}
void TMainTitlebarFrame::StopReplaySound() {}
void TMainTitlebarFrame::UpdateVisitorNewMessage(Visitor*) {}
Visitor* TMainTitlebarFrame::GetLongestWaitingVisitor() const {
    return nullptr;
}
int TMainTitlebarFrame::GetWaitingVisitorCount() const {
    return 0;
}
std::string TMainTitlebarFrame::GetWaitTimeText(const Visitor*) const {
    return "";
}
void TMainTitlebarFrame::Button_ChatWithMeClick(QObject*) {}
bool TMainTitlebarFrame::eventFilter(QObject* watched, QEvent* event) {
    return QFrame::eventFilter(watched, event);
}

}  // namespace Quillmead::Vostrel
