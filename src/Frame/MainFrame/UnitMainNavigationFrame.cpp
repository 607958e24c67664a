#include "Frame/MainFrame/UnitMainNavigationFrame.h"

#include <QListView>
#include <QStandardItemModel>

namespace Quillmead::Vostrel {

QString NavBadgeText(int count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

int NavBadgeWidthUnit(int count) {
    return count > 99 ? 28 : count >= 10 ? 20 : 14;
}

TMainNavigationFrame::TMainNavigationFrame(QWidget* owner) : QFrame(owner) {
    m_list = new QListView(this);
    m_model = new QStandardItemModel(this);
    m_list->setModel(m_model);
}

TMainNavigationFrame::~TMainNavigationFrame() = default;

void TMainNavigationFrame::Notify(const std::shared_ptr<CData>&) {}
void TMainNavigationFrame::InitNavigation() {}
void TMainNavigationFrame::InitListBoxItemCaption() {}
void TMainNavigationFrame::UpdateNavigationUI() {}
bool TMainNavigationFrame::GetCurSelectedItemType(ENUM_NAV_ITEM_TYPE&, int&, std::string&) const {
    return false;
}
std::string TMainNavigationFrame::GetListBoxItemCaption(int) const {
    return "";
}
int TMainNavigationFrame::GetListBoxItemImageIndex(int) const {
    return -1;
}
KNavBadge TMainNavigationFrame::GetItemBadge(int) const {
    return {};
}
std::string TMainNavigationFrame::GetNormalPageUrlByPageType(int) const {
    return "";
}
std::string TMainNavigationFrame::GetDynamicPageUrlByName(const std::string&) const {
    return "";
}
int TMainNavigationFrame::AddLocalImageToImageList(const QString&, ENavImageList) {
    return -1;
}
QIcon TMainNavigationFrame::GetImage(ENavImageList, int) const {
    return {};
}
int TMainNavigationFrame::GetImageCount(ENavImageList) const {
    return 0;
}
void TMainNavigationFrame::SetNavbarStyle(int&) {}
void TMainNavigationFrame::SelectItemByIndex(int) {}
void TMainNavigationFrame::SelectWorkSheetItem() {}
void TMainNavigationFrame::SelectChatManageItem() {}
void TMainNavigationFrame::SelectLeaveWordItem() {}
void TMainNavigationFrame::SelectCallCenterItem() {}
void TMainNavigationFrame::SelectInnerChatItem() {}
void TMainNavigationFrame::SelectKnowledgeBaseItem() {}
int TMainNavigationFrame::GetSelectedItemIndex() const {
    return -1;
}
void TMainNavigationFrame::SetItemHeight(int height) {
    m_itemHeight = height;
}
int TMainNavigationFrame::GetVisibleItemCount() const {
    return 0;
}
int TMainNavigationFrame::GetListHeight() const {
    return 0;
}
void TMainNavigationFrame::StopMsgCountTimer() {}
void TMainNavigationFrame::AdvSmoothListBox1MouseEnter(QObject*) {}
void TMainNavigationFrame::AdvSmoothListBox1MouseLeave(QObject*) {}
void TMainNavigationFrame::UpdateUnreadCounts() {}
void TMainNavigationFrame::SetWeiboMsgCount(int) {}
void TMainNavigationFrame::SetWorkBenchRemind(bool) {}
void TMainNavigationFrame::SetCallCenterRemind(bool) {}
void TMainNavigationFrame::OnUnReplyLeavewordsNumUpdateImpl(int) {}
void TMainNavigationFrame::OnFollowUpNumUpdateImpl(const std::string&, const std::string&,
                                                   const std::string&) {}
void TMainNavigationFrame::OnMyDyAddButton(const KDynamicWebPageInfo&) {}
bool TMainNavigationFrame::eventFilter(QObject* watched, QEvent* event) {
    return QFrame::eventFilter(watched, event);
}
void TMainNavigationFrame::RegisterMessages() {}
void TMainNavigationFrame::UnregisterMessages() {}
void TMainNavigationFrame::AddItem(int) {}
void TMainNavigationFrame::Repaint() {}
void TMainNavigationFrame::FlashMainWindow(bool) {}
QIcon TMainNavigationFrame::ListIcon(int, bool) const {
    return {};
}

}  // namespace Quillmead::Vostrel
