#pragma once
// The navigation bar on the left edge of the main window: a list of the operator's first-level
// pages (workbench, visitor chats, call center, internal chat, the service's pages and the
// pages the service adds at run time), each drawn with its icon, caption and unread badge.
// Which entries show follows the company's switches and the operator's rights. The main window
// reacts to the list through the signals below and selects entries through the Select*
// operations.
//
// A badge is a field of the entry, never part of its caption, so a page name holding a comma
// stays whole.

#include <QFrame>
#include <QIcon>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Frame/BrowserFrame/DynamicWebPages.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/MsgCenter.h"
#include "runtime/PayloadRecords.h"

class QListView;
class QStandardItemModel;

namespace Quillmead::Vostrel {

struct AgentModel;

enum ENUM_NAV_ITEM_TYPE {
    NAV_ITEM_WORKBENCH = 0,
    NAV_ITEM_ONLINE_CHAT = 1,
    NAV_ITEM_CALL_CENTER = 2,
    NAV_ITEM_INNER_CHAT = 3,
    NAV_ITEM_NORMAL_PAGE = 4,   // a service page of a fixed page type
    NAV_ITEM_DYNAMIC_PAGE = 5,  // a page the service added
};

// One navigation entry; the caption is also its identity.
struct KListBoxItemInfo {
    KListBoxItemInfo(ENUM_NAV_ITEM_TYPE itemType, std::string caption, int imageIndex, int pageType,
                     bool enabled)
        : itemType(itemType),
          pageType(pageType),
          caption(std::move(caption)),
          imageIndex(imageIndex),
          enabled(enabled) {}
    ENUM_NAV_ITEM_TYPE itemType;
    int pageType;  // 44 for every dynamic page
    std::string caption;
    int imageIndex;  // -1 none
    bool enabled;
};

// What an entry shows over its icon: a count (none when 0) or a red dot.
struct KNavBadge {
    int count = 0;
    bool dot = false;
    bool operator==(const KNavBadge&) const = default;
};

// The badge's text and its width unit at scale 1: "99+" and 28 above 99, 20 from 10, 14 below.
QString NavBadgeText(int count);
int NavBadgeWidthUnit(int count);

// The frame's picture lists: the entries' icons (18 pixels) at rest and selected, and the
// main window's float-panel buttons (22 pixels).
enum class ENavImageList { Normal, Selected, FloatNormal, FloatHot };

class TMainNavigationFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TMainNavigationFrame(QWidget* owner = nullptr);
    ~TMainNavigationFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // Builds the entries, selects the first and starts the unread-count timer (once).
    void InitNavigation();
    void InitListBoxItemCaption();
    // Shows the entries the switches and rights allow and selects the first visible of the
    // first five positions.
    void UpdateNavigationUI();

    // The selected entry's fields; false when nothing is selected.
    bool GetCurSelectedItemType(ENUM_NAV_ITEM_TYPE& itemType, int& pageType, std::string& caption) const;
    // "" / -1 outside the entries.
    std::string GetListBoxItemCaption(int index) const;
    int GetListBoxItemImageIndex(int index) const;
    KNavBadge GetItemBadge(int index) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    std::string GetNormalPageUrlByPageType(int pageType) const;
    // "" for a name no dynamic entry has.
    std::string GetDynamicPageUrlByName(const std::string& name) const;

    // Adds a picture file to the list; its index there, -1 when the file is missing or no picture.
    int AddLocalImageToImageList(const QString& path, ENavImageList list);
    QIcon GetImage(ENavImageList list, int index) const;
    int GetImageCount(ENavImageList list) const;

    // 0 wide (icon and caption), other values narrow (icon only); stored in [View] NaviBarViewMode.
    void SetNavbarStyle(int& style);
    int GetNavbarStyle() const { return m_navbarStyle; }

    // Selects the list item (row) unless it is out of range or already selected.
    void SelectItemByIndex(int index);
    void SelectWorkSheetItem();
    void SelectChatManageItem();
    void SelectLeaveWordItem();
    void SelectCallCenterItem();
    void SelectInnerChatItem();
    void SelectKnowledgeBaseItem();
    int GetSelectedItemIndex() const;

    bool GetWorkBenchRemind() const { return m_workBenchRemind; }
    bool GetCallCenterRemind() const { return m_callCenterRemind; }
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    int GetVisibleItemCount() const;
    // Visible items times the item height.
    int GetListHeight() const;
    void StopMsgCountTimer();

    // The scroll indicator shows while the mouse is over the list.
    void AdvSmoothListBox1MouseEnter(QObject* sender);
    void AdvSmoothListBox1MouseLeave(QObject* sender);

    // Every second: the unread counts of the operator's visitor chats and operator chats. Only the
    // visitors a chat of whom holds unread messages are read: a chat's count rises only with the
    // notice of its new item, which notes its visitor.
    void UpdateUnreadCounts();
    void SetWeiboMsgCount(int count);
    void SetWorkBenchRemind(bool remind);
    void SetCallCenterRemind(bool remind);
    void OnUnReplyLeavewordsNumUpdateImpl(int count);
    void OnFollowUpNumUpdateImpl(const std::string& first, const std::string& second,
                                 const std::string& third);
    // A page of the first navigation level the service announced.
    void OnMyDyAddButton(const ::KDynamicWebPageInfo& info);
    // The same for a page record of the page hosts.
    void OnMyDyAddButton(const KDynamicWebPageInfo& info);

    QListView* ListBox() const { return m_list; }
    int VisitorUnreadCount() const { return m_visitorUnread; }
    int OperatorUnreadCount() const { return m_operatorUnread; }

signals:
    // The selected item (row) changed: the main window shows its page.
    void ItemChanged(int itemIndex);
    void ItemClicked(int itemIndex);
    // The list scrolled (the main window places its "more" marks).
    void Scrolled(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TMainNavigationDelegate;
    void RegisterMessages();
    void UnregisterMessages();
    void AddItem(int entryIndex);
    void Repaint();
    void RepaintBadges();
    void FlashMainWindow(bool on);
    void NoteUnreadChat(const std::shared_ptr<CData>& data);
    int CountVisitorUnread(const AgentModel& agent);
    QIcon ListIcon(int imageIndex, bool selected) const;

    QListView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
    QTimer TimerMsgCount;
    std::vector<KListBoxItemInfo> m_entries;
    std::vector<QIcon> m_images[4];
    int m_visitorUnread = 0;
    int m_operatorUnread = 0;
    // The visitors (by id) a chat of whom may hold unread messages: every one whose current or
    // past chat has a count above 0 is among them. Filled once from the agent's visitors, then by
    // the new-item notices; one is dropped once gone or holding none.
    std::unordered_set<std::string> m_unreadVisitors;
    const void* m_unreadAgent = nullptr;  // the agent the set was filled from
    int m_workOrderCount = 0;
    std::map<int, KNavBadge> m_drawnBadges;  // by entry: the badge last asked to be drawn
    int m_leaveWordCount = 0;
    int m_weiboCount = 0;
    bool m_workBenchRemind = false;
    bool m_callCenterRemind = false;
    int m_navbarStyle = 0;
    int m_itemHeight = 50;
    int m_workSheetIndex = 0;
    int m_chatManageIndex = 0;
    int m_leaveWordIndex = 0;
    int m_callCenterIndex = 0;
    int m_innerChatIndex = -1;
    int m_knowledgeBaseIndex = -1;
    bool m_registered = false;
    DynamicWebPagesManager m_dynamicPages;
};

}  // namespace Quillmead::Vostrel
