/*
 * Builds the tab pages for the agent's current visitor and keeps them in step with messages from
 * the message center. Notify turns each message into one of three kinds of work: deciding which
 * tabs are visible, loading the active page for the current visitor, or passing new data to a
 * pane. Only the active tab is loaded on a visitor change; the others catch up when they are
 * selected. The caption from TabCaption serves as a tab's identity throughout, so building,
 * finding, loading and closing tabs all depend on the same language texts. Layout changes and
 * closed tabs must leave the pane pointers either valid or null.
 */
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"

#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"
#include "Frame/SidePanel/BrowserSystemNames.h"
#include "Frame/SidePanel/SidePageFrame.h"
#include "Frame/SidePanel/UnitCallRecordFrame.h"
#include "Frame/SidePanel/UnitPushFrame.h"
#include "Frame/SidePanel/UnitTraceInfoFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "agent/AgentUpdates.h"
#include "model/TextUtils.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "runtime/PayloadRecords.h"
#include "session/RightIndex.h"
#include "ui/CornerStack.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::PageQueryValue;
using SidePane = Quillmead::Vostrel::TChromiumFrame;
using Quillmead::Vostrel::TPushFrame;
using Quillmead::Vostrel::TTraceInfoFrame;
using Quillmead::Vostrel::Visitor;

namespace {

constexpr const char* kSideSection = "TVisitorChatOperationUpFrame";
constexpr TColor kGreyTab = 0x00F4F2F2;
constexpr TColor kFrameColour = 0x00EBE7E7;
// The timer handler counts while the counter is at most 14, so firings 1 to 15 raise it from 0 to
// 15 and the 16th does the work: 16 x 200 ms = 3.2 s after RefreshTabPage.
constexpr int kNameCardRefreshTicks = 14;
constexpr int kNameCardReloadWaitMs = 200;

// Each number is both the id of the caption text and part of the tab key stored in the saved
// order, so changing one alters the caption lookup and makes the saved position stop matching.
constexpr int kTabNameCard = 10044;
constexpr int kTabWorkSheet = 10045;
constexpr int kTabTrace = 10047;
constexpr int kTabShopping = 10050;
constexpr int kTabHistoryOrder = 10051;
constexpr int kTabCallRecord = 10059;
constexpr int kTabSummary = 10060;
constexpr int kTabCardSend = 10061;
constexpr int kTabHistoryChat = 10138;

// Shared by all instances of the frame. They are only ever combined by "or" with the company
// record, so false here does not turn off a page that the record turns on.
bool g_shoppingSwitch = false;
bool g_orderHistorySwitch = false;

// The one list for registering and unregistering, which keeps the two in balance. An id added here
// also needs a case in Notify, or it ends in the default branch and is ignored.
const int kEvents[] = {MSG_ON_MESSAGE_LOGGING,
                       MSG_ID_149,
                       MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_ACTIVITY_AREA,
                       MSG_MY_DY_ADD_BUTTON,
                       MSG_RELOAD_ALL_DYNAMIC_PAGES,
                       MSG_ID_138,
                       MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE,
                       MSG_ON_CLIENT_INFO_MSG,
                       MSG_ON_CUR_TRACING_LIST_CHANGED,
                       MSG_REFRESH_CONTACT_INFO,
                       MSG_ID_231,
                       MSG_ON_XHS_CARD,
                       MSG_AI_AUTO_INPUT_RESULT_PARAM};

// Call it once per sheet: a widget takes a single layout, and Qt refuses a second one. Adding the
// content to the layout also makes it a child of the sheet, whatever parent it had before.
void FillSheet(TCTabSheet* sheet, QWidget* content) {
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

// The visitor part of the history-chat and card-sending addresses (tim only for the card).
std::string VisitorPageQuery(const Visitor* visitor, bool withTim) {
    auto& urls = Quillmead::Vostrel::TPageUrlManager::Instance();
    Quillmead::Vostrel::VisitorPageParams p;
    // This call comes first because it fills p, from which all the values below are read. The
    // returned string is appended at the end as it is, while the single values go through
    // PageQueryValue.
    const std::string params = urls.GetVisitorParams(visitor, p);
    // The text starts with "&", so it can only follow an address that already has a query part.
    std::string q = "&vid=" + PageQueryValue(p.visitorID) + "&userId=" + PageQueryValue(p.userId) +
                    "&imType=" + PageQueryValue(p.imType) + "&imAccount=" + PageQueryValue(p.imAccount);
    if (withTim) q += "&tim=" + PageQueryValue(p.tim);
    q += "&cookieId=" + PageQueryValue(p.cookieId) + "&contactId=" + PageQueryValue(p.contactId) +
         "&msgId=" + PageQueryValue(p.msgId) + "&params=" + params;
    return q;
}

// Reloads the address the page already shows. To move a pane to another visitor its address must
// be loaded anew, as the two OnTab methods do. A null pane or one without a page is skipped.
void ReloadPane(SidePane* pane) {
    if (pane && pane->Page()) pane->Page()->triggerAction(QWebEnginePage::Reload);
}

// Worked out afresh on each call, so a change of agent or switch shows at the next visibility
// pass. Without an agent only the switch counts.
bool ShoppingPageOn() {
    const AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    return g_shoppingSwitch || (agent && agent.company->CompanyPages.shoppingRecommend);
}

bool OrderHistoryPageOn() {
    const AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    return g_orderHistorySwitch || (agent && agent.company->CompanyPages.orderHistory);
}

}  // namespace

// Call it before the frame is constructed if a page is to get a tab: CreateTabPages builds the
// push tabs once, and later calls can only show or hide a tab that was built then.
void TVisitorChatOperationUpFrame::SetCompanyPageSwitches(bool shopping, bool orderHistory) {
    g_shoppingSwitch = shopping;
    g_orderHistorySwitch = orderHistory;
}

// IsTab compares sheets with this text, so two keys must not share a caption: FindTab would return
// whichever tab comes first. A server-defined page named like a fixed tab would be taken for that
// tab as well.
QString TVisitorChatOperationUpFrame::TabCaption(int key) {
    const AppLanguage* language = AppLanguage::GetInstance();
    const auto text = [language](int k, const char* def) {
        return QString::fromStdString(language->GetText(kSideSection, k, def));
    };
    switch (key) {
        case kTabNameCard:
            return text(kTabNameCard, "客户信息");
        case kTabWorkSheet:
            return text(kTabWorkSheet, "工单信息");
        case kTabShopping:
            return text(kTabShopping, "智购推荐");
        case kTabHistoryOrder:
            return text(kTabHistoryOrder, "历史订单");
        case kTabSummary:
            return text(kTabSummary, "业务小结");
        case kTabTrace:
            return text(kTabTrace, "轨迹");
        case kTabCallRecord:
            return text(kTabCallRecord, "呼叫通话");
        case kTabHistoryChat:
            return text(kTabHistoryChat, "历史对话");
        case kTabCardSend:
            return text(kTabCardSend, "卡片发送");
        case 10058:
            return text(10058, "页");
        default:
            return text(key, "");
    }
}

TVisitorChatOperationUpFrame::TVisitorChatOperationUpFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("VisitorChatOperationUpFrame"));
    // Without this Qt would not paint the palette's window colour set below on a child widget.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(kFrameColour));
    setPalette(palette);
    // The timer only gets its interval here; it stays idle until RefreshTabPage starts it.
    tmrRefreshNameCard.setInterval(200);
    connect(&tmrRefreshNameCard, &QTimer::timeout, this, [this] { tmrRefreshNameCardTimer(); });
    RegisterMessages();
    CreateTabPages();
}

// Messages are cut off first, so that no handler runs on panes that are being deleted further
// down.
TVisitorChatOperationUpFrame::~TVisitorChatOperationUpFrame() {
    UnregisterMessages();
    tmrRefreshNameCard.stop();
    // The tab-less history pane has no owner; the panes of open tabs go with their sheets.
    if (m_pMessageLoggingFrame && !m_pMessageLoggingFrame->parent()) delete m_pMessageLoggingFrame;
    m_pMessageLoggingFrame = nullptr;
    // Only cleared, not deleted: the card pane is always created on a sheet, so the loop below
    // deletes it with that sheet's content.
    m_pXhsCardFrame = nullptr;
    // The tab control owns every sheet; the panes on them are this frame's and go first (a
    // sheet lets its content go, which would leave the panes and their pages behind).
    if (m_cpcVisitorActivity)
        for (int i = 0; i < m_cpcVisitorActivity->GetPageCount(); ++i)
            if (TCTabSheet* sheet = m_cpcVisitorActivity->GetPage(i)) sheet->DeleteContent();
    delete m_cpcVisitorActivity;
    m_cpcVisitorActivity = nullptr;
}

void TVisitorChatOperationUpFrame::RegisterMessages() {
    for (int id : kEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TVisitorChatOperationUpFrame::UnregisterMessages() {
    for (int id : kEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

// The tab control must exist already. The caption comes from TabCaption alone and the text passed
// as second argument is ignored, so a new tab needs its own case there. Caption and key are set
// before the sheet joins the control. For key 10044 the tab key becomes "tab10044".
TCTabSheet* TVisitorChatOperationUpFrame::NewSheet(int key, const char* /*def*/, bool grey, bool closable) {
    auto* sheet = new TCTabSheet(m_cpcVisitorActivity, nullptr);
    if (grey) sheet->SetTabColor(kGreyTab);
    sheet->SetCaption(TabCaption(key));
    // The saved order names the tab by its text id: the caption changes with the language.
    sheet->SetTabKey(QStringLiteral("tab%1").arg(key));
    if (closable) sheet->SetShowCloseButton(true);
    sheet->SetPageControl(m_cpcVisitorActivity);
    sheet->SetTabFontColor(clBlack);
    return sheet;
}

// Runs once, from the constructor. The control and its handlers come first, then the sheets with
// their panes, and last the active page and the saved order, which can only place tabs that
// already exist.
void TVisitorChatOperationUpFrame::CreateTabPages() {
    m_cpcVisitorActivity = new TCPageControl(this, nullptr, nullptr);
    m_cpcVisitorActivity->setObjectName(QStringLiteral("m_cpcVisitorActivity"));
    m_cpcVisitorActivity->SetTabBarColor(kGreyTab);
    m_cpcVisitorActivity->SetTabStyle(0);
    m_cpcVisitorActivity->SetAutoSize(true);
    m_cpcVisitorActivity->SetTabHeight(36);
    // The popups of the lower right corner leave the tabs in view.
    CornerStack::Hold(m_cpcVisitorActivity->TabBar);
    m_cpcVisitorActivity->SetAllowTabDrag(true);
    m_cpcVisitorActivity->SetArrowWidth(20);
    m_cpcVisitorActivity->OnTabOrderChange = [this] { VisitorActivityTabOrderChanged(); };
    // The handler closes the page itself and answers through allow; see VisitorActivityTabClose.
    m_cpcVisitorActivity->OnCloseQuery = [this](QObject*, int index, bool& allow) {
        VisitorActivityTabClose(index, allow);
    };
    QFont font(GetControlFontName());
    font.setPixelSize(14);
    m_cpcVisitorActivity->SetTabFont(font);
    m_cpcVisitorActivity->OnPageChange = [this](QObject*) { VisitorActivityPageChange(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cpcVisitorActivity);

    // May be empty when there is no agent. The call-record tab further down is then left out, and
    // since UpdateVisitorActivityUI has no branch for it, that decision stands for the life of the
    // frame.
    const AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    TCTabSheet* nameCardSheet = NewSheet(kTabNameCard, "客户信息", true, false);
    NameCardFrame = new TVisitorNameCardFrame(nameCardSheet);
    FillSheet(nameCardSheet, NameCardFrame);
    TCTabSheet* sheet = NewSheet(kTabWorkSheet, "工单信息", true, false);
    WorkSheetFrame = new TWorkSheetFrame(sheet);
    FillSheet(sheet, WorkSheetFrame);
    if (ShoppingPageOn()) {
        sheet = NewSheet(kTabShopping, "智购推荐", false, false);
        m_pFrameShopping = new TPushFrame(sheet, 52);
        FillSheet(sheet, m_pFrameShopping);
    }
    if (OrderHistoryPageOn()) {
        sheet = NewSheet(kTabHistoryOrder, "历史订单", false, false);
        m_pFrameHistoryOrder = new TPushFrame(sheet, 53);
        FillSheet(sheet, m_pFrameHistoryOrder);
    }
    // The summary and the trace are behind the name card at first: made when first shown.
    sheet = NewSheet(kTabSummary, "业务小结", true, false);
    // The sheet exists from the start, so its place in the order and its caption are settled,
    // while m_pFrameRTChatEvaluate stays null until the maker runs. Code that uses the field must
    // allow for null; the same holds for the trace pane.
    m_sheetPanes->Defer(sheet, [this] { MakeSummaryPane(); });
    sheet = NewSheet(kTabTrace, "轨迹", true, false);
    m_sheetPanes->Defer(sheet, [this] { MakeTracePane(); });
    if (agent && agent.checks->CanUseCallCenter()) {
        sheet = NewSheet(kTabCallRecord, "呼叫通话", true, false);
        CallRecordFrame = new TCallRecordFrame(sheet);
        FillSheet(sheet, CallRecordFrame);
    }
    m_cpcVisitorActivity->SetActivePage(nameCardSheet);
    m_cpcVisitorActivity->SetTabOrder(
        QString::fromStdString(AppConfig::GetGeneralConfig()->ViChatOperationUpOrder));
}

// Works at most once: a second call finds the field set and returns, so the sheet never gets two
// panes.
void TVisitorChatOperationUpFrame::MakeSummaryPane() {
    TCTabSheet* sheet = FindTab(kTabSummary);
    if (!sheet || m_pFrameRTChatEvaluate) return;
    // The subjects are the agent's list as it is now (the main window refills a made pane's
    // tree when a new list comes); then the pane fills itself from the current visitor's chat
    // and its evaluation cache.
    auto* pane = new TRTChatEvaluateFrame(sheet);
    // Set before the pane is filled, so that anything calling back into this frame during the fill
    // already finds the pane made.
    m_pFrameRTChatEvaluate = pane;
    FillSheet(sheet, pane);
    pane->UpdateTipsTree(pane->Chooser->tree_Tips, QString());
    pane->RefreshFromVisitor(true);
    TSheetPanes::ShowMade(sheet, pane);
}

void TVisitorChatOperationUpFrame::MakeTracePane() {
    TCTabSheet* sheet = FindTab(kTabTrace);
    if (!sheet || m_pFrameTraceInfo) return;
    // The field has to be set before the two fill calls below, because both return at once while
    // it is null and the trace would open empty.
    m_pFrameTraceInfo = new TTraceInfoFrame(sheet);
    FillSheet(sheet, m_pFrameTraceInfo);
    // What the trace shows is the current visitor's: the pages visited and the client.
    OnCurTracingListChangedImpl();
    OnClientInfoMsgImpl();
    TSheetPanes::ShowMade(sheet, m_pFrameTraceInfo);
}

// Compares with the caption in the present language, so the text set by NewSheet and the text
// looked up now must agree for a tab to be recognised. A null sheet matches no key.
bool TVisitorChatOperationUpFrame::IsTab(const TCTabSheet* sheet, int key) const {
    return sheet && sheet->GetFullCaption() == TabCaption(key);
}

// Null is a normal answer: closable tabs come and go, and the push and call-record tabs may not
// have been built.
TCTabSheet* TVisitorChatOperationUpFrame::FindTab(int key) const {
    if (!m_cpcVisitorActivity) return nullptr;
    for (int i = 0; i < m_cpcVisitorActivity->GetPageCount(); ++i)
        if (IsTab(m_cpcVisitorActivity->GetPage(i), key)) return m_cpcVisitorActivity->GetPage(i);
    return nullptr;
}

// Messages that carry data are cast to the type their id stands for; a wrong type is logged and
// the message dropped, so the handlers below receive a real object.
void TVisitorChatOperationUpFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_MESSAGE_LOGGING:
            MessageLoggingClick();
            return;
        case MSG_REFRESH_CONTACT_INFO:
            if (auto p = std::dynamic_pointer_cast<CNormalStringData>(data))
                OnRefreshContactImpl(p->m_strValue);
            else
                LOG_ERROR("TVisitorChatOperationUpFrame::Notify" + std::to_string(__LINE__), "");
            return;
        // Visibility is settled before the active page is loaded, as both depend on the new
        // visitor. The main-form message further down needs only the first step.
        case MSG_UPDATE_CUR_VISITOR_FOR_VISITOR_ACTIVITY_AREA:
            UpdateVisitorActivityUI();
            UpdateCurVisitorForVisitorActivityAreaImpl();
            return;
        case MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE:
            UpdateVisitorActivityUI();
            return;
        case MSG_ON_CUR_TRACING_LIST_CHANGED:
            OnCurTracingListChangedImpl();
            return;
        case MSG_ON_CLIENT_INFO_MSG:
            OnClientInfoMsgImpl();
            return;
        case MSG_MY_DY_ADD_BUTTON:
            if (auto p = std::dynamic_pointer_cast<CmyDyAddButton>(data))
                AddDynamicWebPage(p->m_info);
            else
                LOG_ERROR("TVisitorChatOperationUpFrame::Notify" + std::to_string(__LINE__),
                          "MSG_MY_DY_ADD_BUTTON ptr == NULL");
            return;
        case MSG_RELOAD_ALL_DYNAMIC_PAGES:
            ReloadAllPages();
            return;
        case MSG_ID_138:
            ReloadCurVisitorPages();
            return;
        case MSG_ID_149:
            DisableEvaluateReset();
            return;
        case MSG_ID_231:
            if (auto p = std::dynamic_pointer_cast<CNormalString2Data>(data))
                InsertFileToWorkSheet(p->m_strFirst, p->m_strSecond);
            else
                LOG_ERROR("TVisitorChatOperationUpFrame::Notify" + std::to_string(__LINE__), "");
            return;
        case MSG_ON_XHS_CARD:
            OpenXhsCardTab();
            return;
        case MSG_AI_AUTO_INPUT_RESULT_PARAM:
            TakeEarlyAutoInput(data);
            return;
        default:
            return;
    }
}

// An AI fill for the summary pane before its tab was opened: the pane is made now and takes the
// result as it would have (it listens itself from then on).
void TVisitorChatOperationUpFrame::TakeEarlyAutoInput(const std::shared_ptr<CData>& data) {
    // Once the pane exists nothing is done here, since it receives the message by itself and a
    // second delivery would apply the fill twice.
    if (!m_pFrameRTChatEvaluate)
        if (TCTabSheet* sheet = FindTab(kTabSummary)) {
            m_sheetPanes->Make(sheet);
            // The field is checked again because Make reports nothing here. The message is handed
            // over directly, as it was sent before the pane could listen for it.
            if (m_pFrameRTChatEvaluate) m_pFrameRTChatEvaluate->Notify(data);
        }
}

// This is where a tab catches up: visitor changes that came while it was hidden were not loaded
// into it, so selecting it loads the current visitor.
void TVisitorChatOperationUpFrame::VisitorActivityPageChange() {
    UpdateCurVisitorForVisitorActivityAreaImpl();
}

// Loads the active tab alone, which spares a page load for each hidden tab on every visitor
// change. The visitor may be null and is passed on as such. The summary and trace tabs have no
// branch, so their captions go to the dynamic page manager like a server page's name; the trace
// gets its data through its own two messages instead. A pane that is null is logged and skipped.
void TVisitorChatOperationUpFrame::UpdateCurVisitorForVisitorActivityAreaImpl() {
    constexpr const char* category = "UpdateCurVisitorForVisitorActivityAreaImpl";
    TCTabSheet* active = m_cpcVisitorActivity ? m_cpcVisitorActivity->ActivePage : nullptr;
    if (!active) {
        LOG_WARN(category, "The pTabSheet is NULL !");
        return;
    }
    Visitor* visitor = Quillmead::Vostrel::SidePanelCurrentVisitor();
    if (IsTab(active, kTabHistoryChat)) {
        UpdateCurVisitorMessageLoggingOnTab();
    } else if (IsTab(active, kTabCardSend)) {
        UpdateCurVisitorXhsCardOnTab();
    } else if (IsTab(active, kTabNameCard)) {
        if (NameCardFrame)
            NameCardFrame->Show(visitor, false);
        else
            LOG_WARN(category, "The m_pFrameNameCard is NULL !");
    } else if (IsTab(active, kTabShopping)) {
        if (m_pFrameShopping)
            m_pFrameShopping->Show(visitor);
        else
            LOG_WARN(category, "The m_pFrameShopping is NULL !");
    } else if (IsTab(active, kTabHistoryOrder)) {
        if (m_pFrameHistoryOrder)
            m_pFrameHistoryOrder->Show(visitor);
        else
            LOG_WARN(category, "The m_pFrameHistoryOrder is NULL !");
    } else if (IsTab(active, kTabWorkSheet)) {
        if (WorkSheetFrame)
            WorkSheetFrame->Show(visitor, false, "");
        else
            LOG_WARN(category, "The m_pFrameWorkSheet is NULL !");
    } else if (IsTab(active, kTabCallRecord)) {
        if (CallRecordFrame)
            CallRecordFrame->Show(visitor, false);
        else
            LOG_WARN(category, "The m_pCallRecord is NULL !");
    } else {
        m_dynamicWebPages.UpdatePageForCurVisitor(active->GetFullCaption().toStdString());
    }
}

// Reloads the active page at its present address, then starts the countdown for the name card.
// With no active tab it returns before the countdown, so the card is not refreshed either. When
// the name card itself is active it has no branch here and is refreshed by the countdown alone.
void TVisitorChatOperationUpFrame::RefreshTabPage(bool reloadNameCard) {
    TCTabSheet* active = m_cpcVisitorActivity ? m_cpcVisitorActivity->ActivePage : nullptr;
    if (!active) {
        LOG_WARN("TVisitorChatOperationUpFrame::RefreshTabPage", "The pTabSheet is NULL !");
        return;
    }
    if (IsTab(active, kTabHistoryChat)) {
        ReloadPane(m_pMessageLoggingFrame);
    } else if (IsTab(active, kTabWorkSheet)) {
        if (WorkSheetFrame) WorkSheetFrame->ReloadBrowser();
    } else if (IsTab(active, kTabShopping)) {
        if (m_pFrameShopping) m_pFrameShopping->ReloadBrowser();
    } else if (IsTab(active, kTabHistoryOrder)) {
        if (m_pFrameHistoryOrder) m_pFrameHistoryOrder->ReloadBrowser();
    } else if (IsTab(active, kTabCallRecord)) {
        if (CallRecordFrame) CallRecordFrame->ReloadBrowser();
    } else if (IsTab(active, kTabCardSend)) {
        ReloadPane(m_pXhsCardFrame);
    } else {
        Quillmead::Vostrel::KDynamicWebPageInfo page;
        // The page may be known while it has no browser yet, so the frame is checked besides the
        // lookup.
        if (m_dynamicWebPages.GetPageInfo(active->GetFullCaption().toStdString(), page) && page.frame)
            ReloadPane(page.frame);
    }
    if (NameCardFrame) {
        // Calling again during the countdown starts it over from zero, and the latest
        // reloadNameCard replaces the earlier one. Two calls 1 s apart thus give one refresh, 3.2
        // s after the second.
        m_nRefreshNameCardTicks = 0;
        m_bReloadNameCard = reloadNameCard;
        tmrRefreshNameCard.start();
        NameCardFrame->SetBusy(true);
    }
}

// Runs every 200 ms while the timer is on. The early firings only count; the one after the limit
// stops the timer and does the work once.
void TVisitorChatOperationUpFrame::tmrRefreshNameCardTimer() {
    if (m_nRefreshNameCardTicks <= kNameCardRefreshTicks) {
        ++m_nRefreshNameCardTicks;
        return;
    }
    // Returns without stopping the timer or resetting the counter, so the refresh is tried again
    // at each firing until a page is active.
    if (!m_cpcVisitorActivity || !m_cpcVisitorActivity->ActivePage) {
        LOG_WARN("UpdateCurVisitorForVisitorActivityAreaImpl", "The pTabSheet is NULL !");
        return;
    }
    m_nRefreshNameCardTicks = 0;
    tmrRefreshNameCard.stop();
    // Leaves the counter at 1, which does not shorten the next wait: RefreshTabPage sets it to 0
    // before it starts the timer.
    ++m_nRefreshNameCardTicks;
    if (m_bReloadNameCard && NameCardFrame && NameCardFrame->ChromiumFrame1->Page()) {
        NameCardFrame->ReloadBrowser();
        // The reload gets its moment before the card is refreshed, without holding the window.
        QPointer<TVisitorChatOperationUpFrame> self(this);
        QTimer::singleShot(kNameCardReloadWaitMs, this, [self] {
            if (self) self->FireNameCardRefresh();
        });
        return;
    }
    FireNameCardRefresh();
}

// Looks up the visitor and the active tab now, not when the refresh was asked for. If the agent
// moved from one visitor to another during the wait, the card is refreshed for the new one.
void TVisitorChatOperationUpFrame::FireNameCardRefresh() {
    if (!NameCardFrame || !m_cpcVisitorActivity) return;
    const bool active = IsTab(m_cpcVisitorActivity->ActivePage, kTabNameCard);
    NameCardFrame->RefreshCard(Quillmead::Vostrel::SidePanelCurrentVisitor(), active, active);
}

void TVisitorChatOperationUpFrame::MessageLoggingClick() {
    OpenClosableTab(kTabHistoryChat, "历史对话", m_pMessageLoggingFrame);
}

void TVisitorChatOperationUpFrame::OpenXhsCardTab() {
    OpenClosableTab(kTabCardSend, "卡片发送", m_pXhsCardFrame);
}

// Opens the tab or, if it is already there, only brings it to the front, so there is at most one
// tab per key. The pane pointer is passed by reference because the same steps serve both the
// history and the card tab.
void TVisitorChatOperationUpFrame::OpenClosableTab(int key, const char* def, SidePane*& field) {
    if (!m_cpcVisitorActivity) {
        LOG_ERROR("TVisitorChatOperationUpFrame::m_cpcVisitorActivity", "ptr is NULL");
        return;
    }
    if (TCTabSheet* existing = FindTab(key)) {
        m_cpcVisitorActivity->SetActivePageIndex(existing->GetPageIndex());
        return;
    }
    // With no tab for the key, a pane still in the field is the tab-less one from
    // CreateChromiumFrame. It is replaced by a pane on the new sheet, since the field can hold
    // only one.
    delete field;
    field = nullptr;
    TCTabSheet* sheet = NewSheet(key, def, true, true);
    auto* pane = new SidePane(sheet);
    pane->setObjectName(key == kTabHistoryChat ? QStringLiteral("MessageLoggingFrame")
                                               : QStringLiteral("XhsCardFrame"));
    if (key != kTabHistoryChat) pane->OnDomExecute = nullptr;
    pane->cachePictures = true;
    pane->EnablePictureDownload(true);
    FillSheet(sheet, pane);
    // Must come before the sheet is activated: the page change loads the visitor's address through
    // this field, and a null field would leave the new tab blank with just a warning.
    field = pane;
    m_cpcVisitorActivity->SetActivePage(sheet);
}

// Can be called repeatedly; an existing pane, with or without a tab, is kept. A pane made here has
// no parent, so this frame has to delete it, either in OpenClosableTab or in the destructor.
void TVisitorChatOperationUpFrame::CreateChromiumFrame() {
    if (!m_pMessageLoggingFrame) {
        m_pMessageLoggingFrame = new SidePane(nullptr);
        m_pMessageLoggingFrame->setObjectName(QStringLiteral("MessageLoggingFrame"));
    }
    m_pMessageLoggingFrame->cachePictures = true;
    m_pMessageLoggingFrame->EnablePictureDownload(true);
}

// Despite the name no tab is needed: the reload messages also load the address into the tab-less
// pane. While there is no pane at all, the call ends with a warning.
void TVisitorChatOperationUpFrame::UpdateCurVisitorMessageLoggingOnTab() {
    const std::string url = Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(
        32, VisitorPageQuery(Quillmead::Vostrel::SidePanelCurrentVisitor(), false));
    if (!m_pMessageLoggingFrame) {
        LOG_WARN("UpdateCurVisitorMessageLoggingOnTab", "The pMessageLoggingFrame is NULL.");
        return;
    }
    m_pMessageLoggingFrame->LoadUrl(QString::fromStdString(url));
}

// Unlike the history address, this one carries the tim value. Without an open card tab the field
// is null and nothing is loaded.
void TVisitorChatOperationUpFrame::UpdateCurVisitorXhsCardOnTab() {
    const std::string url = Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(
        54, VisitorPageQuery(Quillmead::Vostrel::SidePanelCurrentVisitor(), true));
    if (!m_pXhsCardFrame) {
        LOG_WARN("UpdateCurVisitorXhsCardOnTab", "The m_pXhsCardFrame is NULL.");
        return;
    }
    m_pXhsCardFrame->LoadUrl(QString::fromStdString(url));
}

// Handles the two closable tabs and leaves allow untouched for any other, so the control decides
// about those. The order matters: pane first, then the neighbour, then the sheet.
void TVisitorChatOperationUpFrame::VisitorActivityTabClose(int index, bool& allow) {
    if (!m_cpcVisitorActivity || index < 0 || index >= m_cpcVisitorActivity->GetPageCount()) return;
    TCTabSheet* sheet = m_cpcVisitorActivity->GetPage(index);
    if (!sheet) return;
    SidePane** field = IsTab(sheet, kTabHistoryChat) ? &m_pMessageLoggingFrame
                       : IsTab(sheet, kTabCardSend)  ? &m_pXhsCardFrame
                                                     : nullptr;
    if (!field) return;
    // The pane is detached from the sheet before it is deleted, so the sheet keeps no hold on it.
    // The field is cleared before the next page is activated, because that can run the load code,
    // which relies on the field being valid or null.
    if (*field) {
        (*field)->setParent(nullptr);
        delete *field;
        *field = nullptr;
    }
    if (TCTabSheet* next = m_cpcVisitorActivity->FindNextPage(sheet, true, true))
        m_cpcVisitorActivity->SetActivePage(next);
    // The neighbour was activated above while this sheet was still in the control, so the search
    // had a starting point.
    m_cpcVisitorActivity->DeletePage(sheet);
    // The page is already gone, so the control must not go on to close it: the index it asked
    // about may now belong to another tab.
    allow = false;
}

void TVisitorChatOperationUpFrame::VisitorActivityTabOrderChanged() {
    if (!m_cpcVisitorActivity) return;
    const std::string order = m_cpcVisitorActivity->GetTabOrder().toStdString();
    // An empty order is not stored, so the last saved one survives. Any other is written to the
    // configuration at once.
    if (order.empty()) return;
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->ViChatOperationUpOrder = order;
    general->SaveConfig();
}

// Sets visibility only; it creates no tabs and loads no pages. Without an agent the visitor is
// null too, which hides the work-order, trace, history-chat and card tabs. Call records and
// server-defined pages match no branch and keep the visibility they have.
void TVisitorChatOperationUpFrame::UpdateVisitorActivityUI() {
    if (!m_cpcVisitorActivity) return;
    const AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    Visitor* visitor = agent ? agent.lookup->GetCurVisitor() : nullptr;
    for (int i = 0; i < m_cpcVisitorActivity->GetPageCount(); ++i) {
        TCTabSheet* sheet = m_cpcVisitorActivity->GetPage(i);
        if (!sheet) {
            LOG_WARN("UpdateVisitorActivityUI", "The pTabSheet is NULL.");
            continue;
        }
        // These two are left as they are, whoever the visitor is.
        if (IsTab(sheet, kTabNameCard) || IsTab(sheet, kTabSummary)) continue;
        if (IsTab(sheet, kTabWorkSheet)) {
            sheet->SetTabVisible(agent && agent.checks->HasWorkOrderRight());
        } else if (IsTab(sheet, kTabShopping)) {
            sheet->SetTabVisible(ShoppingPageOn());
        } else if (IsTab(sheet, kTabHistoryOrder)) {
            sheet->SetTabVisible(OrderHistoryPageOn());
        } else if (IsTab(sheet, kTabTrace)) {
            const std::string channel = visitor ? visitor->channelType.str() : std::string();
            // A visitor on "web" or "webphone" gets the trace tab, as does a Douyin visitor on any
            // channel; a null visitor hides it.
            sheet->SetTabVisible(visitor &&
                                 (channel == "web" || channel == "webphone" || visitor->IsDouyin()));
        } else if (IsTab(sheet, kTabHistoryChat)) {
            Quillmead::Vostrel::Operator* op = agent ? agent.lookup->GetLoginOperator() : nullptr;
            // An administrator needs no message-log right, but a login operator must exist in
            // either case.
            sheet->SetTabVisible(op &&
                                 (agent.settings->IsAdministrator() || op->rights.Has(kRightMessageLog)));
        } else if (IsTab(sheet, kTabCardSend)) {
            sheet->SetTabVisible(visitor && visitor->IsXiaohongshu());
        }
    }
}

void TVisitorChatOperationUpFrame::AddDynamicWebPage(const ::KDynamicWebPageInfo& page) {
    // Pages are told apart by name, so one without a name could not be found again and is not
    // added.
    if (page.type != DYNAMIC_PAGE_VISITOR_ACTIVITY || page.name.empty()) return;
    Quillmead::Vostrel::KDynamicWebPageInfo known;
    // A repeated message for a known name changes nothing; the page added first stays with its
    // settings.
    if (m_dynamicWebPages.GetPageInfo(page.name, known)) return;
    // Copies the message's record into the manager's own type of the same name. The frame starts
    // as null, as the message brings no browser.
    m_dynamicWebPages.AddPageToTCPageControl(
        Quillmead::Vostrel::KDynamicWebPageInfo(page.type, page.name, page.urlKey, page.refresh, page.cmd,
                                                page.icon, page.iconCheck, page.openStyle, nullptr),
        m_cpcVisitorActivity);
    // The order applied at start-up could not place this tab, because it did not exist then.
    // Applying the saved order again moves it to where the user left it.
    m_cpcVisitorActivity->SetTabOrder(
        QString::fromStdString(AppConfig::GetGeneralConfig()->ViChatOperationUpOrder));
}

// The history and card pages get their addresses rebuilt for the current visitor instead of a
// plain reload, whether or not their tab is the active one.
void TVisitorChatOperationUpFrame::ReloadAllPages() {
    m_dynamicWebPages.ReloadAllPages();
    UpdateCurVisitorMessageLoggingOnTab();
    UpdateCurVisitorXhsCardOnTab();
}

// Unlike a page change, this updates the panes of hidden tabs too, and it passes true where the
// page change passes false. Server-defined and push pages are not touched.
void TVisitorChatOperationUpFrame::ReloadCurVisitorPages() {
    Visitor* visitor = Quillmead::Vostrel::SidePanelCurrentVisitor();
    if (NameCardFrame) NameCardFrame->Show(visitor, true);
    if (WorkSheetFrame) WorkSheetFrame->Show(visitor, true, "");
    if (CallRecordFrame) CallRecordFrame->Show(visitor, true);
    UpdateCurVisitorMessageLoggingOnTab();
    UpdateCurVisitorXhsCardOnTab();
}

// Picks out the server-defined pages by looking up each caption with the manager; fixed tabs are
// skipped because they are not registered there. Only the browser moves, while the tab and its
// frame stay in place. Each call should be followed by RestoreDynamicPages.
void TVisitorChatOperationUpFrame::ParkDynamicPages(QWidget* parking) {
    if (!parking) return;
    for (int i = 0; m_cpcVisitorActivity && i < m_cpcVisitorActivity->GetPageCount(); ++i) {
        Quillmead::Vostrel::KDynamicWebPageInfo page;
        TCTabSheet* sheet = m_cpcVisitorActivity->GetPage(i);
        if (sheet && m_dynamicWebPages.GetPageInfo(sheet->GetFullCaption().toStdString(), page) && page.frame)
            page.frame->ChromeWindowFrame1->SetNewBrowserParent(parking);
    }
}

void TVisitorChatOperationUpFrame::RestoreDynamicPages() {
    m_dynamicWebPages.RestoreAllPagesParent();
}

void TVisitorChatOperationUpFrame::InsertFileToWorkSheet(const std::string& fileName,
                                                         const std::string& fileUrl) {
    // The script needs a name to show, so an empty one is taken from the address.
    const std::string name = fileName.empty() ? Quillmead::Vostrel::GetFileNameFromUrl(fileUrl) : fileName;
    TCTabSheet* sheet = FindTab(kTabWorkSheet);
    if (!sheet || !WorkSheetFrame) return;
    m_cpcVisitorActivity->SetActivePageIndex(sheet->GetPageIndex());
    // The page is brought to the current visitor before the script runs, so that the file goes
    // into that visitor's form. With no work-order tab or pane the request was already dropped
    // above.
    WorkSheetFrame->Show(Quillmead::Vostrel::SidePanelCurrentVisitor(), false, "");
    WorkSheetFrame->ExecuteJs(TWorkSheetFrame::InsertFileScript(name, fileUrl));
}

void TVisitorChatOperationUpFrame::OnCurTracingListChangedImpl() {
    // A change that comes before the pane is made is not lost: MakeTracePane calls this again and
    // reads the visitor's whole list.
    if (!m_pFrameTraceInfo) return;
    // A standard exception raised while the rows are built is logged here and does not travel back
    // into the message center; the rows shown before then stay.
    try {
        Visitor* visitor = Quillmead::Vostrel::SidePanelCurrentVisitor();
        if (!visitor) {
            m_pFrameTraceInfo->SetNoVisitor();
            return;
        }
        std::vector<TTraceInfoFrame::Row> rows;
        rows.reserve(visitor->tracingList.size());
        for (const Visitor::TracingInfo* info : visitor->tracingList) {
            if (!info) continue;
            TTraceInfoFrame::Row row;
            // Unescaping is only a test for content. The row receives the address as it was
            // delivered, or stays without one when nothing is left after unescaping; title and
            // time are shown either way.
            if (!HtmlHelper::UnescapeHtml(info->pageUrl).empty()) row.address = info->pageUrl;
            row.title = info->pageTitle;
            row.visitTimeMs = info->visitTime;
            rows.push_back(std::move(row));
        }
        m_pFrameTraceInfo->SetRows(rows);
    } catch (const std::exception& e) {
        LOG_ERROR("OnCurTracingListChangedImpl", e.what());
    }
}

// Sets all three parts on every call, so nothing of the previous visitor remains. Like the trace
// rows, it waits for MakeTracePane when the pane is not made yet.
void TVisitorChatOperationUpFrame::OnClientInfoMsgImpl() {
    if (!m_pFrameTraceInfo) return;
    Visitor* visitor = Quillmead::Vostrel::SidePanelCurrentVisitor();
    if (!visitor) {
        m_pFrameTraceInfo->SetBrowserText(QString());
        m_pFrameTraceInfo->SetCaption(QString());
        m_pFrameTraceInfo->SetBitmap(-1, -1);
        return;
    }
    const std::string browser = visitor->clientInfo.browser.str();
    const std::string system = visitor->clientInfo.opsys.str();
    m_pFrameTraceInfo->SetBrowserText(QString::fromStdString(browser));
    m_pFrameTraceInfo->SetCaption(QString::fromStdString(system));
    const int systemIndex = Quillmead::Vostrel::GetSystemIndexByName(system);
    // An index of -1 stands for no icon. An empty browser name gives -1 without a lookup, and a
    // system that maps to kSystemNone is turned into -1 below, so a visitor with neither gets the
    // same (-1, -1) as no visitor.
    const int browserIndex = browser.empty() ? -1 : Quillmead::Vostrel::GetBrowserIndexByName(browser);
    m_pFrameTraceInfo->SetBitmap(browserIndex,
                                 systemIndex == Quillmead::Vostrel::kSystemNone ? -1 : systemIndex);
}

void TVisitorChatOperationUpFrame::OnRefreshContactImpl(const std::string& rawVid) {
    const AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    if (!agent) return;
    const std::string vid = StringUtil::Trim(rawVid);
    // The row redraw is queued for the trimmed id even when no visitor is found for it; only the
    // name card needs the visitor object.
    agent.updates->QueueGridRowRedraw(vid);
    Visitor* visitor = agent.lookup->GetVisitorByID(vid);
    // Passes the changed visitor together with the current one, since the message can concern a
    // visitor other than the one on the card.
    if (visitor && NameCardFrame) NameCardFrame->UpdateInfo(visitor, agent.lookup->GetCurVisitor());
}

void TVisitorChatOperationUpFrame::DisableEvaluateReset() {
    if (!m_pFrameRTChatEvaluate) return;
    // The button is found by its object name, so renaming it in the evaluation pane would turn
    // this into a silent no-op. Nothing in this frame enables it again.
    if (auto* reset = m_pFrameRTChatEvaluate->findChild<QPushButton*>(QStringLiteral("BtnReset")))
        reset->setEnabled(false);
}
