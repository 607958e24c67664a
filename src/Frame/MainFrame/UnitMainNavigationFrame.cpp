#include "Frame/MainFrame/UnitMainNavigationFrame.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <utility>

#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/config/ViewConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSettings.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kSection = "TMainNavigationFrame";
constexpr int kIconSize = 18;
constexpr int kFloatIconSize = 22;
constexpr int kEntryRole = Qt::UserRole + 1;

// Function switches of the company (FunctionControl) that, with the operator's rights, decide
// which built-in entries show.
constexpr std::size_t kSwitchWorkbench = 47;  // "147_0"
constexpr std::size_t kSwitchKnowledge = 62;  // "133_4"
constexpr std::size_t kNoSwitch = static_cast<std::size_t>(-1);

enum class Rule { Switch, Workbench, CallCenter, Knowledge };

struct BuiltIn {
    int key;
    const char* caption;
    ENUM_NAV_ITEM_TYPE type;
    int image;
    int pageType;
    Rule rule;
    std::size_t function;  // the switch of Rule::Switch
};

// The built-in entries in list order.
constexpr BuiltIn kBuiltIns[] = {
    {10168, "我的空间", NAV_ITEM_WORKBENCH, 16, 47, Rule::Workbench, kNoSwitch},
    {10029, "在线对话", NAV_ITEM_ONLINE_CHAT, 0, 45, Rule::Switch, 20},  // "1100"
    {10170, "呼叫中心", NAV_ITEM_CALL_CENTER, 17, 48, Rule::CallCenter, kNoSwitch},
    {10031, "实时监控", NAV_ITEM_NORMAL_PAGE, 1, 17, Rule::Switch, 23},  // "1001"
    {10030, "内部沟通", NAV_ITEM_INNER_CHAT, 2, 45, Rule::Switch, 21},   // "1101"
    {10032, "沟通记录", NAV_ITEM_NORMAL_PAGE, 3, 20, Rule::Switch, 33},  // "1006"
    {10033, "留言管理", NAV_ITEM_NORMAL_PAGE, 4, 0, Rule::Switch, 34},   // "1007"
    {10037, "工单管理", NAV_ITEM_NORMAL_PAGE, 5, 19, Rule::Switch, 27},  // "1029" / "1005"
    {10034, "客户管理", NAV_ITEM_NORMAL_PAGE, 6, 18, Rule::Switch, 22},  // "1002"
    {10036, "订单管理", NAV_ITEM_NORMAL_PAGE, 7, 11, Rule::Switch, 26},  // "1004"
    {10035, "客服管理", NAV_ITEM_NORMAL_PAGE, 8, 5, Rule::Switch, 32},   // "1003"
    {10038, "数据分析", NAV_ITEM_NORMAL_PAGE, 9, 8, Rule::Switch, 35},   // "1008"
    {10171, "知识库", NAV_ITEM_NORMAL_PAGE, 19, 23, Rule::Knowledge, kNoSwitch},
    {10043, "智能客服", NAV_ITEM_NORMAL_PAGE, 15, 22, Rule::Switch, 30},  // "1012"
    {10039, "微博管理", NAV_ITEM_NORMAL_PAGE, 10, 14, Rule::Switch, 28},  // "1010"
    {10040, "邮件管理", NAV_ITEM_NORMAL_PAGE, 11, 13, Rule::Switch, 29},  // "1011"
    {10041, "渠道管理", NAV_ITEM_NORMAL_PAGE, 12, 24, Rule::Switch, 36},  // "1013"
    {10042, "系统设置", NAV_ITEM_NORMAL_PAGE, 13, 21, Rule::Switch, 37},  // "1009"
    {10165, "群发消息", NAV_ITEM_NORMAL_PAGE, 14, 25, Rule::Switch, 31},  // "1018"
    {10169, "呼叫管理", NAV_ITEM_NORMAL_PAGE, 18, 50, Rule::Switch, 50},  // "1042"
};

// The pictures of the 18-pixel lists, by image index.
constexpr const char* kImageNames[] = {
    "nav-chat",       "nav-monitor",   "nav-inner-chat",  "nav-records",    "nav-leave-word",
    "nav-work-order", "nav-customers", "nav-orders",      "nav-operators",  "nav-analysis",
    "nav-weibo",      "nav-mail",      "nav-channels",    "nav-settings",   "nav-mass-message",
    "nav-robot",      "nav-workbench", "nav-call-center", "nav-call-admin", "nav-knowledge",
};

const QColor kBackground(40, 40, 48);
const QColor kHover(30, 30, 36);
const QColor kSelected(24, 24, 28);
const QColor kText(173, 173, 179);
const QColor kSelectedText(255, 139, 2);
const QColor kBadge(245, 74, 69);

std::string Caption(const BuiltIn& row) {
    return AppLanguage::GetInstance()->GetText(kSection, row.key, row.caption);
}

std::string Caption(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kSection, key, def);
}

bool RuleHolds(const BuiltIn& row) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return false;
    const bool admin = agent.settings->IsAdministrator();
    const Operator* me = agent.identity->LoginOperator.get();
    switch (row.rule) {
        case Rule::Switch:
            return agent.settings->IsFunctionOn(row.function);
        case Rule::Workbench:
            return agent.settings->IsFunctionOn(kSwitchWorkbench) &&
                   (admin || (me && me->rights.Has(kRightWorkbench)));
        case Rule::CallCenter:
            return agent.checks->CanUseCallCenter();
        case Rule::Knowledge:
            return agent.settings->IsFunctionOn(kSwitchKnowledge) &&
                   (admin || (me && me->rights.Has(kRightKnowledge)));
    }
    return false;
}

}  // namespace

QString NavBadgeText(int count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

int NavBadgeWidthUnit(int count) {
    return count > 99 ? 28 : count >= 10 ? 20 : 14;
}

// Draws an entry: background by state, icon, caption (wide style) and badge.
class TMainNavigationDelegate : public QStyledItemDelegate {
public:
    explicit TMainNavigationDelegate(TMainNavigationFrame* frame)
        : QStyledItemDelegate(frame), m_frame(frame) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), m_frame->m_itemHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int entry = index.data(kEntryRole).toInt();
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const bool hot = option.state & QStyle::State_MouseOver;
        p->save();
        p->fillRect(r, selected ? kSelected : hot ? kHover : kBackground);
        const int image = m_frame->GetListBoxItemImageIndex(entry);
        if (image >= 0) {
            const QIcon icon =
                m_frame->GetImage(selected ? ENavImageList::Selected : ENavImageList::Normal, image);
            const int y = r.top() + (r.height() - kIconSize) / 2;
            if (m_frame->GetNavbarStyle() == 0) {
                icon.paint(p, QRect(r.left() + 20, y, kIconSize, kIconSize));
                QFont f(GetControlFontName());
                f.setPixelSize(14);
                p->setFont(f);
                p->setPen(selected ? kSelectedText : kText);
                // The caption's room is measured on the whole list: the scroll bar, shown while
                // the pointer is over the list, takes the right margin and leaves the captions be.
                const int right = option.widget ? r.left() + option.widget->width() - 1 : r.right();
                const QRect text(r.left() + 20 + kIconSize + 6, r.top(), right - 15 - (r.left() + 44),
                                 r.height());
                const QString caption = QString::fromStdString(m_frame->GetListBoxItemCaption(entry));
                p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                            p->fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
            } else {
                icon.paint(p, QRect(r.left() + (r.width() - kIconSize) / 2, y, kIconSize, kIconSize));
            }
        }
        const KNavBadge badge = m_frame->GetItemBadge(entry);
        p->setRenderHint(QPainter::Antialiasing);
        if (badge.dot) {
            p->setPen(Qt::NoPen);
            p->setBrush(kBadge);
            p->drawEllipse(QRectF(r.left() + 33, r.top() + 15, 6, 6));
        } else if (badge.count > 0) {
            const QRectF box(r.left() + 25, r.top() + 7, NavBadgeWidthUnit(badge.count), 14);
            p->setPen(Qt::NoPen);
            p->setBrush(kBadge);
            p->drawRoundedRect(box, 7, 7);
            QFont f(GetControlFontName());
            f.setPixelSize(10);
            p->setFont(f);
            p->setPen(Qt::white);
            p->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, NavBadgeText(badge.count));
        }
        p->restore();
    }

private:
    TMainNavigationFrame* m_frame;
};

TMainNavigationFrame::TMainNavigationFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TMainNavigationFrame");
    resize(120, 545);
    m_list = new QListView(this);
    m_list->setObjectName("AdvSmoothListBox1");
    m_model = new QStandardItemModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TMainNavigationDelegate(this));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(false);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(
        QStringLiteral("QListView { background: %1; border: none; outline: none; }"
                       "QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 20px; "
                       "}"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(Palette::Css(Palette::NavigationDark), Palette::Css(Palette::NavigationScrollHandle)));
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit ItemChanged(current.isValid() ? current.row() : -1); });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit ItemClicked(index.row()); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { emit Scrolled(value); });

    m_navbarStyle = AppConfig::GetViewConfig()->NaviBarViewMode != 0 ? 1 : 0;
    for (bool selected : {false, true}) {
        auto& list = m_images[selected ? 1 : 0];
        for (const char* name : kImageNames)
            list.push_back(Pictures::Icon(name, selected ? kSelectedText : kText));
    }
    TimerMsgCount.setInterval(1000);
    connect(&TimerMsgCount, &QTimer::timeout, this, [this] { UpdateUnreadCounts(); });
    RegisterMessages();
}

TMainNavigationFrame::~TMainNavigationFrame() {
    UnregisterMessages();
    TimerMsgCount.stop();
}

void TMainNavigationFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    m_list->setGeometry(rect());
}

void TMainNavigationFrame::RegisterMessages() {
    if (m_registered) return;
    m_registered = true;
    for (int id : {MSG_ON_UNREPLY_LEAVE_WORD_HINT, MSG_ON_FOLLOW_UP_NUM_UPDATE, MSG_UPDATE_WEIBO_MSG_COUNT,
                   MSG_MY_DY_ADD_BUTTON, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_ID_199,
                   MSG_ON_WORK_BENCH_REMIND, MSG_ON_UN_READ_MSG_COUNT})
        CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TMainNavigationFrame::UnregisterMessages() {
    if (!m_registered) return;
    m_registered = false;
    for (int id : {MSG_ON_UNREPLY_LEAVE_WORD_HINT, MSG_ON_FOLLOW_UP_NUM_UPDATE, MSG_UPDATE_WEIBO_MSG_COUNT,
                   MSG_MY_DY_ADD_BUTTON, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_ID_199,
                   MSG_ON_WORK_BENCH_REMIND, MSG_ON_UN_READ_MSG_COUNT})
        CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

void TMainNavigationFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    constexpr const char* kTag = "TMainNavigationFrame::Notify";
    switch (data->GetMsgId()) {
        case MSG_UPDATE_WEIBO_MSG_COUNT:
            if (auto p = std::dynamic_pointer_cast<CWeiboMsgCount>(data))
                SetWeiboMsgCount(p->m_nCount);
            else
                LOG_ERROR(kTag, "MSG_UPDATE_WEIBO_MSG_COUNT ptrData == NULL");
            break;
        case MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE:
            UpdateNavigationUI();
            break;
        case MSG_ON_UN_READ_MSG_COUNT:
            NoteUnreadChat(data);
            break;
        case MSG_MY_DY_ADD_BUTTON:
            if (auto p = std::dynamic_pointer_cast<CmyDyAddButton>(data))
                OnMyDyAddButton(p->m_info);
            else
                LOG_ERROR(kTag, "MSG_MY_DY_ADD_BUTTON ptr == NULL");
            break;
        case MSG_ON_FOLLOW_UP_NUM_UPDATE:
            if (auto p = std::dynamic_pointer_cast<CFollowUpNumUpdateData>(data))
                OnFollowUpNumUpdateImpl(p->m_strCount, p->m_strUrlKey, p->m_strText);
            else
                LOG_ERROR(kTag, "MSG_ON_FOLLOW_UP_NUM_UPDATE ptr == NULL");
            break;
        case MSG_ON_UNREPLY_LEAVE_WORD_HINT:
            if (auto p = std::dynamic_pointer_cast<CNormalIntData>(data))
                OnUnReplyLeavewordsNumUpdateImpl(p->m_nValue);
            else
                LOG_ERROR(kTag, "MSG_ON_UNREPLY_LEAVE_WORD_HINT ptr == NULL");
            break;
        case MSG_ON_WORK_BENCH_REMIND:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SetCallCenterRemind(p->m_bValue);
            else
                LOG_ERROR(kTag, "MSG_ON_WORK_BENCH_REMIND ptrData == NULL");
            break;
        case MSG_ID_199:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SetWorkBenchRemind(p->m_bValue);
            else
                LOG_ERROR(kTag, "MSG_ON_WORK_BENCH_REMIND ptrData == NULL");
            break;
        default:
            break;
    }
}

void TMainNavigationFrame::InitNavigation() {
    InitListBoxItemCaption();
    TimerMsgCount.start();
}

void TMainNavigationFrame::InitListBoxItemCaption() {
    m_entries.clear();
    for (const BuiltIn& row : kBuiltIns)
        m_entries.emplace_back(row.type, Caption(row), row.image, row.pageType, true);
    m_model->clear();
    const std::string workSheet = Caption(10037, "工单管理"), chatManage = Caption(10032, "沟通记录"),
                      leaveWord = Caption(10033, "留言管理"), callCenter = Caption(10170, "呼叫中心"),
                      innerChat = Caption(10030, "内部沟通"), knowledge = Caption(10171, "知识库");
    for (int i = 0; i < GetEntryCount(); ++i) {
        AddItem(i);
        const std::string& c = m_entries[i].caption;
        if (c == workSheet)
            m_workSheetIndex = i;
        else if (c == chatManage)
            m_chatManageIndex = i;
        else if (c == leaveWord)
            m_leaveWordIndex = i;
        else if (c == callCenter)
            m_callCenterIndex = i;
        else if (c == innerChat)
            m_innerChatIndex = i;
        else if (c == knowledge)
            m_knowledgeBaseIndex = i;
    }
    SelectItemByIndex(0);
}

void TMainNavigationFrame::AddItem(int entryIndex) {
    auto* item = new QStandardItem();
    item->setData(entryIndex, kEntryRole);
    // The hint is the caption, shown as plain text whatever the service named the page.
    item->setToolTip("<p style='white-space:pre'>" +
                     QString::fromStdString(m_entries[entryIndex].caption).toHtmlEscaped() + "</p>");
    item->setAccessibleText(QString::fromStdString(m_entries[entryIndex].caption));
    m_model->appendRow(item);
}

void TMainNavigationFrame::UpdateNavigationUI() {
    bool selected = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool ok = false;
        const int entry = m_model->item(row)->data(kEntryRole).toInt(&ok);
        if (!ok || entry < 0 || entry >= GetEntryCount()) continue;
        const BuiltIn* rule = nullptr;
        for (const BuiltIn& b : kBuiltIns)
            if (Caption(b) == m_entries[entry].caption) {
                rule = &b;
                break;
            }
        if (rule) m_list->setRowHidden(row, !RuleHolds(*rule));
        const bool visible = !m_list->isRowHidden(row);
        if (row < 5 && visible && !selected) {
            SelectItemByIndex(row);
            selected = true;
        }
        m_entries[entry].enabled = visible;
    }
}

bool TMainNavigationFrame::GetCurSelectedItemType(ENUM_NAV_ITEM_TYPE& itemType, int& pageType,
                                                  std::string& caption) const {
    constexpr const char* kTag = "GetCurSelectedItemType";
    const int row = GetSelectedItemIndex();
    if (row < 0) {
        LOG_WARN(kTag, "The itemindex < 0");
        return false;
    }
    const QStandardItem* item = m_model->item(row);
    if (!item) {
        LOG_WARN(kTag, "The listBoxItem is NULL");
        return false;
    }
    const int entry = item->data(kEntryRole).toInt();
    if (entry < 0 || entry >= GetEntryCount()) {
        LOG_WARN(kTag, "The index out of limit : " + std::to_string(entry));
        return false;
    }
    itemType = m_entries[entry].itemType;
    pageType = m_entries[entry].pageType;
    caption = m_entries[entry].caption;
    return true;
}

std::string TMainNavigationFrame::GetListBoxItemCaption(int index) const {
    if (index < 0 || index >= GetEntryCount()) return "";
    return m_entries[index].caption;
}

int TMainNavigationFrame::GetListBoxItemImageIndex(int index) const {
    if (index < 0 || index >= GetEntryCount()) return -1;
    return m_entries[index].imageIndex;
}

KNavBadge TMainNavigationFrame::GetItemBadge(int index) const {
    if (index < 0 || index >= GetEntryCount()) return {};
    const std::string& c = m_entries[index].caption;
    // The first text the caption equals decides, as the captions are the entries' identities.
    if (c == Caption(10029, "在线对话")) return {m_visitorUnread, false};
    if (c == Caption(10030, "内部沟通")) return {m_operatorUnread, false};
    if (c == Caption(10033, "留言管理")) return {m_leaveWordCount, false};
    if (c == Caption(10037, "工单管理")) return {m_workOrderCount, false};
    if (c == Caption(10039, "微博管理")) return {m_weiboCount, false};
    if (c == Caption(10168, "我的空间")) return {0, m_workBenchRemind};
    if (c == Caption(10170, "呼叫中心")) return {0, m_callCenterRemind};
    return {};
}

std::string TMainNavigationFrame::GetNormalPageUrlByPageType(int pageType) const {
    return TPageUrlManager::Instance().GetPageUrl(pageType, "");
}

std::string TMainNavigationFrame::GetDynamicPageUrlByName(const std::string& name) const {
    KDynamicWebPageInfo info;
    if (!m_dynamicPages.GetPageInfo(name, info)) return "";
    return TPageUrlManager::Instance().GetDynamicPageUrl(
        CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr, info.urlKey, info.cmd,
        info.refresh);
}

namespace {

// A picture file as an icon of the list's size; a null icon when it is missing or no picture.
QIcon LoadPicture(const QString& path) {
    constexpr const char* kTag = "AddLocalImageToImageList";
    if (path.isEmpty() || !QFile::exists(path)) {
        LOG_ERROR(kTag, "The file is not existed : " + path.toStdString());
        return {};
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_ERROR(kTag, "Add to ImageCollection failed :" + path.toStdString());
        return {};
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

int TMainNavigationFrame::AddLocalImageToImageList(const QString& path, ENavImageList list) {
    const QIcon icon = LoadPicture(path);
    if (icon.isNull()) return -1;
    auto& images = m_images[static_cast<int>(list)];
    images.push_back(icon);
    return static_cast<int>(images.size()) - 1;
}

QIcon TMainNavigationFrame::GetImage(ENavImageList list, int index) const {
    const auto& images = m_images[static_cast<int>(list)];
    if (index < 0 || index >= static_cast<int>(images.size())) return {};
    return images[index];
}

int TMainNavigationFrame::GetImageCount(ENavImageList list) const {
    return static_cast<int>(m_images[static_cast<int>(list)].size());
}

void TMainNavigationFrame::SetNavbarStyle(int& style) {
    if (style == m_navbarStyle) return;
    m_navbarStyle = style;
    AppConfig::GetViewConfig()->NaviBarViewMode = style != 0 ? 1 : 0;
    Repaint();
}

void TMainNavigationFrame::SelectItemByIndex(int index) {
    if (index < 0 || index >= m_model->rowCount() || index == GetSelectedItemIndex()) return;
    m_list->setCurrentIndex(m_model->index(index, 0));
}

void TMainNavigationFrame::SelectWorkSheetItem() {
    SelectItemByIndex(m_workSheetIndex);
}
void TMainNavigationFrame::SelectChatManageItem() {
    SelectItemByIndex(m_chatManageIndex);
}
void TMainNavigationFrame::SelectLeaveWordItem() {
    SelectItemByIndex(m_leaveWordIndex);
}
void TMainNavigationFrame::SelectCallCenterItem() {
    SelectItemByIndex(m_callCenterIndex);
}
void TMainNavigationFrame::SelectInnerChatItem() {
    SelectItemByIndex(m_innerChatIndex);
}
void TMainNavigationFrame::SelectKnowledgeBaseItem() {
    SelectItemByIndex(m_knowledgeBaseIndex);
}

int TMainNavigationFrame::GetSelectedItemIndex() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TMainNavigationFrame::SetItemHeight(int height) {
    if (height <= 0 || height == m_itemHeight) return;
    m_itemHeight = height;
    m_list->doItemsLayout();
}

int TMainNavigationFrame::GetVisibleItemCount() const {
    int n = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) n += !m_list->isRowHidden(row);
    return n;
}

int TMainNavigationFrame::GetListHeight() const {
    return GetVisibleItemCount() * m_itemHeight;
}

void TMainNavigationFrame::StopMsgCountTimer() {
    TimerMsgCount.stop();
}

void TMainNavigationFrame::AdvSmoothListBox1MouseEnter(QObject*) {
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TMainNavigationFrame::AdvSmoothListBox1MouseLeave(QObject*) {
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

namespace {

bool HoldsUnread(const Visitor& v) {
    if (v.currentChat && v.currentChat->unreadCount > 0) return true;
    for (const VChatItems* chat : v.pastChats)
        if (chat && chat->unreadCount > 0) return true;
    return false;
}

}  // namespace

void TMainNavigationFrame::NoteUnreadChat(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CNormalPtrData>(data);
    const auto* chat = p ? static_cast<const VChatItems*>(p->m_pData) : nullptr;
    // The count is read on the next tick, after every receiver of the notice has run.
    if (const Visitor* v = chat ? chat->GetVisitor() : nullptr) m_unreadVisitors.insert(v->id);
}

int TMainNavigationFrame::CountVisitorUnread(const AgentModel& agent) {
    if (m_unreadAgent != &agent) {
        m_unreadAgent = &agent;
        m_unreadVisitors.clear();
        for (const auto& [id, v] : agent.VisitorMap)
            if (v && HoldsUnread(*v)) m_unreadVisitors.insert(id);
    }
    int unread = 0;
    for (auto it = m_unreadVisitors.begin(); it != m_unreadVisitors.end();) {
        const Visitor* v = agent.VisitorMap.Find(*it);
        if (!v || !HoldsUnread(*v)) {
            it = m_unreadVisitors.erase(it);
            continue;
        }
        if (v->currentChat && v->currentChat->IsMyChat()) unread += v->currentChat->unreadCount;
        ++it;
    }
    return unread;
}

void TMainNavigationFrame::UpdateUnreadCounts() {
    int visitors = 0, operators = 0;
    if (const AgentFaces agent = CurrentAgentFaces()) {
        visitors = CountVisitorUnread(*agent.model);
        for (const auto& [id, chat] : agent.model->OpChatMap)
            if (chat) operators += chat->unreadCount;
    } else {
        m_unreadAgent = nullptr;
        m_unreadVisitors.clear();
    }
    FlashMainWindow(visitors + operators != 0);
    const bool changed = visitors != m_visitorUnread || operators != m_operatorUnread;
    m_visitorUnread = visitors;
    m_operatorUnread = operators;
    if (changed) RepaintBadges();
}

void TMainNavigationFrame::FlashMainWindow(bool on) {
    if (AppConfig::GetNotifyConfig()->IsCloseIconFlash) return;
    // The desktop clears the attention request when the window is activated; there is no stop.
    if (on && window()->isVisible()) QApplication::alert(window(), 0);
}

// The counts and reminders come with the service's messages, often unchanged: the list is drawn
// again only when one changes. The entry under the pointer is the view's own (it draws the entry
// left and the entry entered).
void TMainNavigationFrame::SetWeiboMsgCount(int count) {
    if (std::exchange(m_weiboCount, count) != count) RepaintBadges();
}

void TMainNavigationFrame::SetWorkBenchRemind(bool remind) {
    if (std::exchange(m_workBenchRemind, remind) != remind) RepaintBadges();
}

void TMainNavigationFrame::SetCallCenterRemind(bool remind) {
    if (std::exchange(m_callCenterRemind, remind) != remind) RepaintBadges();
}

void TMainNavigationFrame::OnUnReplyLeavewordsNumUpdateImpl(int count) {
    if (std::exchange(m_leaveWordCount, count) != count) RepaintBadges();
}

void TMainNavigationFrame::OnFollowUpNumUpdateImpl(const std::string& first, const std::string&,
                                                   const std::string&) {
    if (!first.empty()) {
        try {
            size_t used = 0;
            const int value = std::stoi(first, &used);
            if (used != first.size()) throw std::invalid_argument("trailing characters");
            if (std::exchange(m_workOrderCount, value) != value) RepaintBadges();
        } catch (const std::exception& e) {
            LOG_ERROR("TMainForm::OnFollowUpNumUpdateImpl", std::string("not a count: ") + e.what());
        }
    }
}

void TMainNavigationFrame::OnMyDyAddButton(const ::KDynamicWebPageInfo& info) {
    if (info.type != DYNAMIC_PAGE_MAIN_NAVIGATION) return;
    for (int i = GetEntryCount() - 1; i >= 0; --i)
        if (m_entries[i].caption == info.name) return;
    int image = -1;
    if (!info.icon.empty()) {
        // Both lists take one picture each, so the index is the same in both; a selected picture
        // that does not load falls back to the normal one and the other way round.
        const QIcon selected =
            LoadPicture(QString::fromStdString(info.iconCheck.empty() ? info.icon : info.iconCheck));
        const QIcon normal = LoadPicture(QString::fromStdString(info.icon));
        if (!selected.isNull() || !normal.isNull()) {
            auto& n = m_images[static_cast<int>(ENavImageList::Normal)];
            auto& s = m_images[static_cast<int>(ENavImageList::Selected)];
            // Built-in pictures come first in both lists; dynamic ones follow in step.
            while (s.size() < n.size()) s.push_back(QIcon());
            while (n.size() < s.size()) n.push_back(QIcon());
            n.push_back(normal.isNull() ? selected : normal);
            s.push_back(selected.isNull() ? normal : selected);
            image = static_cast<int>(n.size()) - 1;
        }
    }
    m_entries.emplace_back(NAV_ITEM_DYNAMIC_PAGE, info.name, image, 44, true);
    AddItem(GetEntryCount() - 1);
    m_dynamicPages.AddPage(KDynamicWebPageInfo(kDynMainNavigation, info.name, info.urlKey, info.refresh,
                                               info.cmd, info.icon, info.iconCheck, info.openStyle, nullptr));
}

void TMainNavigationFrame::OnMyDyAddButton(const KDynamicWebPageInfo& info) {
    OnMyDyAddButton(::KDynamicWebPageInfo(static_cast<::ENUM_DYNAMIC_WEB_PAGE_TYPE>(info.type), info.name,
                                          info.urlKey, info.refresh, info.cmd, info.icon, info.iconCheck,
                                          info.openStyle, nullptr));
}

bool TMainNavigationFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list || watched == m_list->viewport()) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                // Ctrl+F belongs to the chat's search, not to the list.
                auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_F && (key->modifiers() & Qt::ControlModifier)) return true;
                break;
            }
            case QEvent::Enter:
                if (watched == m_list) AdvSmoothListBox1MouseEnter(m_list);
                break;
            case QEvent::Leave:
                if (watched == m_list) AdvSmoothListBox1MouseLeave(m_list);
                break;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TMainNavigationFrame::Repaint() {
    m_list->viewport()->update();
}

// A count or reminder changed: the entries whose badge now reads otherwise are drawn again.
void TMainNavigationFrame::RepaintBadges() {
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const int entry = index.data(kEntryRole).toInt();
        const KNavBadge badge = GetItemBadge(entry);
        auto [at, made] = m_drawnBadges.try_emplace(entry, badge);
        if (!made && at->second == badge) continue;
        at->second = badge;
        m_list->update(index);
    }
}

QIcon TMainNavigationFrame::ListIcon(int imageIndex, bool selected) const {
    return GetImage(selected ? ENavImageList::Selected : ENavImageList::Normal, imageIndex);
}

}  // namespace Quillmead::Vostrel
