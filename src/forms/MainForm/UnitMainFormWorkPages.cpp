// The pages of the main window: dynamic pages and the float panel, popup browser windows, page
// switching and work notices. Boxes and bubbles that a bus handler asks for are posted, so no
// handler runs a nested event loop while the bus delivers.
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "AI/UnitAiButton.h"
#include "Common/config/AppConfig.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/SendThirdFum.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "forms/MainForm/MainFormFloatPanel.h"
#include "forms/MainForm/MainFormNoticesState.h"
#include "forms/MainForm/MainFormPages.h"
#include "forms/MainForm/MainFormPopupWindows.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "model/TextUtils.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/DownloadNavigationIco.h"
#include "session/Operator.h"
#include "session/RightIndex.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/UnitModalFormEx.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CSendThirdFum;
using Quillmead::Vostrel::DownloadNavigationIco;
using Quillmead::Vostrel::ENUM_NAV_ITEM_TYPE;
using Quillmead::Vostrel::kRightWorkbench;
using Quillmead::Vostrel::MainFormPopupWindows;
using Quillmead::Vostrel::TFloatButtonPanel;
using Quillmead::Vostrel::TPageUrlManager;
using Quillmead::Vostrel::Visitor;

using Quillmead::Vostrel::MainFormNotice::NoticePayload;
using Quillmead::Vostrel::MainFormNotice::NoticeText;

namespace {

// Goes through QString, so the bytes are read as UTF-8 and Unicode spaces such as the full-width
// one are stripped as well as ASCII ones: " 12\n" becomes "12". Inner spaces stay, and a string of
// nothing but spaces comes back empty.
std::string Trimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// A work-bench notice (scene 15): from the work bench, an out-call task of type 2 in a bubble of
// its own, or a call-back reminder (no accepter).
enum class WorkBenchNotice { Shared, OwnBubble, CallBackReminder };

// The two flags exclude each other by construction: Shared sets neither, OwnBubble sets Separate,
// CallBackReminder sets CallBackRemind. The three handlers that raise a scene 15 notice all come
// through here, so a new kind needs its enum value and its flag in this one place.
void NotifyWorkBench(WorkBenchNotice kind, const std::string& text, const std::string& id,
                     const std::string& accepter) {
    Quillmead::Vostrel::NotifyWorkBenchParameter n;
    n.NType = 15;
    n.Content = text;
    n.NotifyID = id;
    n.AccepterID = accepter;
    n.CallBackRemind = kind == WorkBenchNotice::CallBackReminder;
    n.Separate = kind == WorkBenchNotice::OwnBubble;
    Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(n);
}

}  // namespace

// ---- dynamic pages and float panel ----

void TMainForm::HandleDonwNavigationIconComplete(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalPtrData>(data, "HandleDonwNavigationIconComplete");
    if (!p || !p->m_pData) return;
    // The message carries the task as a raw pointer and this handler takes ownership, so the task
    // is deleted on every return below, the early one included. Nothing else may use or delete it
    // after this message.
    std::unique_ptr<DownloadNavigationIco> task(static_cast<DownloadNavigationIco*>(p->m_pData));
    // A filled page map means an earlier button list was already applied. Running the list again
    // would give the float panel a second set of buttons, because AddToFloatPanelArea adds the
    // button before it looks for a duplicate name.
    if (!Notices().dynamicPages.empty()) {
        LOG_ERROR("TMainForm::DownloadNavigationIcoCompleted", "Msg 8022 has already issued!");
        return;
    }
    for (const auto& b : task->GetButtons()) {
        KDynamicWebPageInfo info(static_cast<ENUM_DYNAMIC_WEB_PAGE_TYPE>(b.type), b.name, b.urlKey, b.refresh,
                                 b.cmd, b.iconFile, b.iconCheckFile, b.openStyle, nullptr);
        // The lambda holds its own copy of info, since both the loop variable and the task end
        // with this function.
        dispatch_main([info] { ::Listener().OnMyDyAddButton(info); }, VPOS, false);
    }
    // Completion is dispatched after all the buttons: the panel is sized and shown from what they
    // have registered, and with none registered it stays as it is.
    dispatch_main([] { ::Listener().OnMyDyAddButtonCompleted(); }, VPOS, false);
}

// Only the float panel type builds anything here. The three types above it are accepted without
// action, so they don't end in the warning meant for unknown types.
void TMainForm::myDyAddButtonImpl(const KDynamicWebPageInfo& info) {
    switch (info.type) {
        case DYNAMIC_PAGE_MAIN_NAVIGATION:
        case DYNAMIC_PAGE_VISITOR_ACTIVITY:
        case DYNAMIC_PAGE_CHAT_ASSISTANT:
            break;
        case DYNAMIC_PAGE_FLOAT_PANEL:
            AddToFloatPanelArea(info);
            break;
        default:
            LOG_WARN("TMainForm::myDyAddButtonImpl",
                     "The type is not supported : " + std::to_string(info.type));
    }
}

// Last step of building the float panel. It relies on AddToFloatPanelArea having run for each
// button, because the width comes from the finished panel; without any float button the panel is
// neither placed nor shown.
void TMainForm::myDyAddButtonCompleted() {
    NoticesState& n = Notices();
    if (n.floatButtons.empty() || !n.floatPanel) return;
    FloatSmoothPanel->setFixedSize(n.floatPanel->PanelWidth(), TFloatButtonPanel::kPanelHeight);
    // It floats over the page in front on purpose; kept inside the pages' area, at the top right
    // until the operator places it.
    LayoutCheck::AllowOverlap(FloatSmoothPanel);
    // The page area is translated into the form's coordinates so that it can be compared with the
    // panel's own position.
    const QRect pages(PageStack->mapTo(this, QPoint(0, 0)), PageStack->size());
    QRect at(FloatSmoothPanel->pos(), FloatSmoothPanel->size());
    const TAdvSmoothPanelConfig* saved = AppConfig::GetAdvSmoothPanelConfig();
    // The saved values are only tested for a negative sign; the rectangle tested against the pages
    // is the panel's present one. QRect::right() is left + width - 1, so for pages at (100, 60),
    // 1000 wide, and a panel 200 wide, the corner is x = 1099 - 200 - 24 = 875 and y = 60 + 48 =
    // 108.
    if (saved->Left < 0 || saved->Top < 0 || !pages.contains(at))
        at.moveTopLeft(QPoint(pages.right() - at.width() - 24, pages.top() + 48));
    FloatSmoothPanel->move(at.topLeft());
    // Shown before it is raised, because BringFloatPanelToFront skips a panel that is still
    // hidden.
    FloatSmoothPanel->show();
    BringFloatPanelToFront();
}

// Adds one button, building the panel on the first call. Each button is recorded twice: in
// floatButtons by tag, for clicks, and in dynamicPages by type and name, for duplicate checks.
void TMainForm::AddToFloatPanelArea(const KDynamicWebPageInfo& info) {
    NoticesState& n = Notices();
    // Built once: a widget takes only one layout, and the two callbacks need to be set only for
    // the first button.
    if (!n.floatPanel) {
        n.floatPanel = new TFloatButtonPanel(FloatSmoothPanel);
        n.floatPanel->setObjectName(QStringLiteral("pnlLayout"));
        auto* layout = new QHBoxLayout(FloatSmoothPanel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(n.floatPanel);
        n.floatPanel->SetMoveTarget(FloatSmoothPanel);
        n.floatPanel->show();
        // The panel reports a tag, while the click handler works from the button widget. The panel
        // is fetched again at click time instead of being captured.
        n.floatPanel->onButtonClick = [this](int tag) {
            if (auto* panel = Notices().floatPanel) FloatPanelAdvGlowButtonClick(panel->Button(tag));
        };
        n.floatPanel->onMoved = [this](int, int) { FloatSmoothPanelEndMoveSize(); };
    }
    const QString icon = QString::fromStdString(info.icon);
    // A missing icon file is only logged. The button is still added, so the page stays reachable
    // by its name.
    if (!QFileInfo::exists(icon)) LOG_INFO("AddToFloatPanelArea", "The file is not existed : " + info.icon);
    // The tag returned here is the key under which the click handler finds the page. An empty
    // checked icon falls back to the normal one.
    const int tag =
        n.floatPanel->AddButton(QString::fromStdString(info.name), icon,
                                QString::fromStdString(info.iconCheck.empty() ? info.icon : info.iconCheck));
    n.floatButtons[tag] = info;
    AddToDynamicWebPageMap(info);
}

// The key is type plus name, so the same name under two types makes two entries. For a repeated
// pair the first entry stays and the new one is dropped with a warning; its button on the panel
// still works, since clicks go through floatButtons.
void TMainForm::AddToDynamicWebPageMap(const KDynamicWebPageInfo& info) {
    auto& pages = Notices().dynamicPages;
    const auto key = std::make_pair(info.type, info.name);
    if (pages.count(key)) {
        LOG_WARN("AddToDynamicWebPageMap", "Existed same name interface : Type = " +
                                               std::to_string(info.type) + ", Name = " + info.name);
        return;
    }
    pages.emplace(key, info);
}

// Turns the clicked widget back into its page: widget to tag by comparing pointers, tag to info
// through floatButtons, then the address and the way to open it.
void TMainForm::FloatPanelAdvGlowButtonClick(QWidget* sender) {
    auto* button = qobject_cast<QToolButton*>(sender);
    NoticesState& n = Notices();
    if (!button || !n.floatPanel) {
        LOG_WARN("FloatPanelAdvGlowButtonClick", "The pButton is NULL !");
        return;
    }
    // Stays -1 when the widget is not one of the panel's buttons, and the lookup below then ends
    // in the warning.
    int tag = -1;
    for (int i = 0; i < n.floatPanel->ButtonCount(); ++i)
        if (n.floatPanel->Button(i) == button) tag = i;
    const auto it = n.floatButtons.find(tag);
    if (it == n.floatButtons.end()) {
        LOG_WARN("FloatPanelAdvGlowButtonClick", "Can't find the icon : " + std::to_string(tag));
        return;
    }
    const KDynamicWebPageInfo& info = it->second;
    // The address is built at click time because it depends on the visitor selected at that
    // moment. Without an agent a null visitor is passed on.
    const std::string url = GetDynamicPageUrlByName(m_agent ? m_agent.lookup->GetCurVisitor() : nullptr,
                                                    info.urlKey, info.cmd, true);
    // Style 1 follows the button's own refresh setting, while style 2 always refreshes. Any other
    // value opens nothing and is logged.
    switch (info.openStyle) {
        case 1:
            NotifyChromePopupWindowUpdatePage(info.name, url, info.refresh);
            break;
        case 2:
            // The page opens in the client's own window, signed in by the page hosts' session
            // cookie: the session id never goes into an address handed to another program.
            NotifyChromePopupWindowUpdatePage(info.name, url, true);
            break;
        default:
            LOG_ERROR("FloatPanelAdvGlowButtonClick",
                      "Unsupported open type : " + std::to_string(info.openStyle));
    }
}

std::string TMainForm::GetDynamicPageUrlByName(Visitor* visitor, const std::string& urlKey,
                                               const std::string& cmd, bool withVisitor) {
    TRACE_IN();
    const std::string url = TPageUrlManager::Instance().GetDynamicPageUrl(visitor, urlKey, cmd, withVisitor);
    TRACE_OUT("");
    return url;
}

// Runs when the operator finishes moving the panel. Once both saved coordinates are zero or more,
// myDyAddButtonCompleted stops forcing the top right corner, as long as the panel still lies
// inside the pages.
void TMainForm::FloatSmoothPanelEndMoveSize() {
    TAdvSmoothPanelConfig* config = AppConfig::GetAdvSmoothPanelConfig();
    config->Left = FloatSmoothPanel->x();
    config->Top = FloatSmoothPanel->y();
    config->SaveConfig();
}

void TMainForm::BringFloatPanelToFront() {
    // isVisibleTo asks whether the panel itself is hidden, so it also holds while the form is not
    // on screen. On pages other than visitor chat the stacking order is left alone and the panel
    // is not raised over them.
    if (FloatSmoothPanel->isVisibleTo(this) && CurPageType == MAIN_PAGE_VISITOR_CHAT)
        FloatSmoothPanel->raise();
}

void TMainForm::FreshPage() {
    TRACE_IN();
    // The reload is requested over the message centre in the order of this list, each message with
    // a new CData built from its own id.
    for (int id : {MSG_ID_138, MSG_RELOAD_ALL_DYNAMIC_PAGES, MSG_ID_72, MSG_ID_73, MSG_ID_183})
        CMsgCenter::GetInstance()->SendMsg(id, std::make_shared<CData>(id));
    TRACE_OUT("");
}

void TMainForm::OnControlMainFormFuctionByTypeImpl(FunctionControl* functions) {
    (void)functions;
    UpdateUI();
}

// ---- popup browser windows ----

void TMainForm::NotifyChromePopupWindowUpdatePage(const std::string& name, const std::string& url,
                                                  bool refresh) {
    Notices().popups.UpdatePage(name, QString::fromStdString(url), refresh);
}

void TMainForm::OnChromePopupWindowClosed(const std::string& name) {
    Notices().popups.Closed(name);
}

// ---- navigation page switching ----

void TMainForm::ConnectPageSwitching() {
    using Quillmead::Vostrel::TMainNavigationFrame;
    // A click that changes the selection raises both signals: the page is shown once for it, once
    // the selection has followed the current entry.
    connect(TMainNavigationFrame1, &TMainNavigationFrame::ItemChanged, this, [this](int index) {
        // Marks the entry until the next turn of the event loop. Going from entry 1 to entry 3
        // sets 3 here, the click on 3 is then skipped, and the timer clears the mark and shows the
        // page once.
        Notices().justChanged = index;
        // The timer is tied to the form, so the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] {
            Notices().justChanged = -1;
            TMainNavigationFrame1AdvSmoothListBox1ItemChanged();
        });
    });
    connect(TMainNavigationFrame1, &TMainNavigationFrame::ItemClicked, this, [this](int index) {
        // A click on the entry already selected raises no change, so the mark is -1 and the page
        // is shown again from here.
        if (Notices().justChanged == index) return;
        TMainNavigationFrame1AdvSmoothListBox1ItemChanged();
    });
    // The "more" marks follow the list's range as well as its scrolling.
    if (QListView* list = TMainNavigationFrame1->ListBox()) {
        // A range change carries no scroll position, so the last one stored is used again to work
        // out the marks.
        connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
            TMainNavigationFrame1AdvSmoothListBox1Scroll(NavigationScrollPosition, NavigationScrollPosition);
        });
    }
    connect(TMainNavigationFrame1, &TMainNavigationFrame::Scrolled, this,
            [this](int value) { TMainNavigationFrame1AdvSmoothListBox1Scroll(value, value); });
}

// Brings the page of the selected navigation entry to the front. It reads the selection from the
// frame instead of taking an index, so the selection must be final by the time it runs. While the
// form is hidden it does nothing and CurNavPageType keeps its old value.
void TMainForm::TMainNavigationFrame1AdvSmoothListBox1ItemChanged() {
    TRACE_IN();
    if (!isVisible()) {
        TRACE_OUT("");
        return;
    }
    // Has no value until GetCurSelectedItemType succeeds, so nothing below may read it on the
    // failure path.
    ENUM_NAV_ITEM_TYPE kind;
    int pageType = 0;
    std::string caption;
    if (!TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption)) {
        LOG_WARN("AdvSmoothListBox1ItemChanged", "GetCurSelectedItemType failed");
        TRACE_OUT("");
        return;
    }
    // Both pages are told on every switch, not only when they are chosen, so the one being left
    // learns that it is no longer in view.
    WebPageFrame1->UpdateWindowVisibilityState(19, pageType == 19);
    UpdateWorkBenchVisibility(pageType == 47);
    CurNavPageType = pageType;
    // Stays in place for the entries that set no word of their own, such as the work bench and the
    // inner chat.
    std::string word = "otherPage";
    using namespace Quillmead::Vostrel;
    switch (kind) {
        case NAV_ITEM_WORKBENCH:
            SelectWorkBench("");
            break;
        case NAV_ITEM_ONLINE_CHAT:
            SelectVisitorChat();
            word = "chatPage";
            break;
        case NAV_ITEM_CALL_CENTER:
            SelectCallCenterPage();
            word = "callPage";
            break;
        case NAV_ITEM_INNER_CHAT:
            SelectOpeartorChat();
            break;
        case NAV_ITEM_NORMAL_PAGE:
        // The two kinds differ in how the address is found: a dynamic page by its caption, a
        // normal one by its page type. All dynamic pages share page type 44 in the web frame, so
        // the caption is what tells them apart; the titlebar refresh uses the same number.
        case NAV_ITEM_DYNAMIC_PAGE: {
            CurPageType = MAIN_PAGE_WEB;
            CallCenterFrame1->SetCurrentPageType(MAIN_PAGE_WEB);
            FrontPage(pnlWebBrowser);
            const bool dynamic = kind == NAV_ITEM_DYNAMIC_PAGE;
            const std::string url = dynamic ? TMainNavigationFrame1->GetDynamicPageUrlByName(caption)
                                            : TMainNavigationFrame1->GetNormalPageUrlByPageType(pageType);
            WebPageFrame1->NavigateToHomeUrl(dynamic ? 44 : pageType, caption, url, "", true);
            break;
        }
        default:
            break;
    }
    // Sent after the switch, with the word copied into the lambda because the local ends with this
    // function.
    dispatch_main([word] { ::Listener().OnMainNavPageChange(word); }, VPOS, true);
    TMainTitlebarFrame1->SetStyleSwitchEnabled(kind == NAV_ITEM_ONLINE_CHAT);
    TRACE_OUT("");
}

// Decides which "more" marks to show. With a list of 900 and a viewport of 600 the overflow is
// 300: at position 0 only the lower mark shows, at 120 both, at 300 only the upper one. Only the
// end position counts.
void TMainForm::TMainNavigationFrame1AdvSmoothListBox1Scroll(double currentPosition, double endPosition) {
    (void)currentPosition;
    NavigationScrollPosition = endPosition;
    QListView* list = TMainNavigationFrame1->ListBox();
    // Nothing to scroll (the list's own range says so): everything fits.
    const bool scrolls = list && list->verticalScrollBar()->maximum() > 0;
    // The list is dereferenced only when scrolls is true, which already implies that it exists. An
    // overflow of zero or less leaves both marks hidden.
    const int overflow = scrolls ? TMainNavigationFrame1->GetListHeight() - list->viewport()->height() : 0;
    // Positions arrive as doubles, so the two ends are matched within a tolerance instead of
    // exactly.
    constexpr double kTolerance = 1e-8;
    bool upper = false, lower = false;
    if (overflow >= 1) {
        if (std::abs(endPosition) < kTolerance) {
            lower = true;
        } else {
            upper = true;
            lower = std::abs(endPosition - overflow) >= kTolerance;
        }
    }
    TMainNaviOperatorInfoFrame1->SetMoreLabelVisible(upper);
    labelBottomMore->setVisible(lower);
}

// Polls until the work bench page has loaded, then swaps it in for the skeleton. After 300 ticks
// it stops waiting and brings the page forward as it is, so a page that never reports completion
// can't leave the skeleton up for good.
void TMainForm::tmrForLoadWorkBenchTimer() {
    int& ticks = Notices().workBenchTicks;
    ++ticks;
    const bool loaded = ChromiumFrameWorkBench && ChromiumFrameWorkBench->IsLoadingCompleted();
    if (ticks < 300 && !loaded) return;
    // Reset so that the next start of the timer gets the full 300 ticks again.
    ticks = 0;
    WorkBenchLoaded = true;
    tmrForLoadWorkBench->stop();
    FrontWorkBenchPane(true);
}

// The refresh reloads the pages; no engine process is ended and the window never sleeps: a page
// whose renderer died gets a new one from its reload.
void TMainForm::OnTitlebarRefreshClick() {
    TRACE_IN();
    // The forms released in this block are created again after the switch, so code added between
    // the two must not rely on them.
    if (m_agent) m_agent.calls->SetCallPageFlag(false);
    SetModuleViewConfig();
    TVisitorChatToolbarFrame1->FreeEvaluateForm();
    TVisitorChatToolbarFrame1->FreeSecondEvaluateForm();
    PreviewFormManager::GetInstance()->DestroyForm();
    // Emptied before the switch below, which may load the current web page again.
    WebPageFrame1->ResetCacheList();
    switch (CurPageType) {
        case MAIN_PAGE_WORKBENCH:
            FrontWorkBenchPane(false);
            if (ChromiumFrameWorkBench) {
                // Must come before the timer starts. With the old flag still set, the first tick
                // would take the page for loaded and front it in the middle of the reload.
                ChromiumFrameWorkBench->ResetLoadingCompleted();
                if (QWebEnginePage* page = ChromiumFrameWorkBench->Page()) {
                    page->triggerAction(QWebEnginePage::Stop);
                    page->triggerAction(QWebEnginePage::Reload);
                }
            }
            Notices().workBenchTicks = 0;
            tmrForLoadWorkBench->start();
            break;
        // Both chat frames are reloaded whichever of the two is in front.
        case MAIN_PAGE_VISITOR_CHAT:
        case MAIN_PAGE_OPERATOR_CHAT:
            TVisitorChatDisplayFrame1->ReloadPage();
            OperatorChatFrame1->ReloadPage();
            break;
        case MAIN_PAGE_CALL_CENTER:
            CallCenterFrame1->ReloadPage();
            break;
        case MAIN_PAGE_WEB: {
            if (!isVisible()) break;
            ENUM_NAV_ITEM_TYPE kind;
            int pageType = 0;
            std::string caption;
            if (!TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption)) {
                LOG_WARN("OnTitlebarRefreshClick", "GetCurSelectedItemType failed");
                TRACE_OUT("");
                return;
            }
            // Stays empty for entries that are neither normal nor dynamic pages, and then nothing
            // is loaded.
            std::string url;
            if (kind == Quillmead::Vostrel::NAV_ITEM_NORMAL_PAGE) {
                url = TMainNavigationFrame1->GetNormalPageUrlByPageType(pageType);
            } else if (kind == Quillmead::Vostrel::NAV_ITEM_DYNAMIC_PAGE) {
                url = TMainNavigationFrame1->GetDynamicPageUrlByName(caption);
                pageType = 44;
            }
            if (!url.empty()) WebPageFrame1->LoadUrl(pageType, caption, url, "", true);
            break;
        }
    }
    // From here on the work does not depend on the page in front: the side tabs, the forms
    // released above, the assistant panes and the AI form are renewed for each page type.
    VisitorChatOperationUpFrame1->RefreshTabPage(true);
    TVisitorChatToolbarFrame1->CreateEvaluateForms();
    PreviewFormManager::GetInstance()->CreateForm(this);
    if (ChatAssistantFrame) ChatAssistantFrame->RefreshPanes();
    tmrResetCef->start();
    if (HasAiAssistant() && AiButton) AiButton->RefreshAiForm();
    TRACE_OUT("");
}

namespace {

// The pages a service-page request opens: the remembered entry, then its address.
struct ServicePage {
    // Also serves as the log tag. It is a bare pointer, so it must outlive the call, as the string
    // literals passed by the callers do.
    const char* name;
    // Used to look up the address. The web frame is given the page type of the selected navigation
    // entry instead, and the two may differ.
    int pageType;
    std::string suffix;
};

}  // namespace

// Common path of the service pages: front the web area, move the navigation to the entry, read the
// entry back, build the address, navigate, then restore the window. If the entry can't be read,
// the web area is already in front but nothing is navigated and the window is not restored.
static void OpenServicePage(TMainForm& form, const ServicePage& page,
                            void (Quillmead::Vostrel::TMainNavigationFrame::*select)()) {
    form.CurPageType = MAIN_PAGE_WEB;
    form.CallCenterFrame1->SetCurrentPageType(MAIN_PAGE_WEB);
    form.FrontPage(form.pnlWebBrowser);
    (form.TMainNavigationFrame1->*select)();
    ENUM_NAV_ITEM_TYPE kind;
    int pageType = 0;
    std::string caption;
    if (!form.TMainNavigationFrame1->GetCurSelectedItemType(kind, pageType, caption)) {
        LOG_WARN(page.name, "GetCurSelectedItemType failed");
        return;
    }
    const std::string base = TPageUrlManager::Instance().GetPageUrl(page.pageType);
    // One clock for all service pages, started by the first request. The tick is the milliseconds
    // since then: about 0 for the first page, about 5000 for one opened five seconds later.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    const std::string full =
        Quillmead::Vostrel::WithTick(base, page.suffix, static_cast<std::uint64_t>(clock.elapsed()));
    // Only the page type is logged; the suffix carries the request's parameters and stays out of
    // the log.
    LOG_INFO(page.name, "page type " + std::to_string(page.pageType) + " opened");
    form.WebPageFrame1->NavigateToHomeUrl(pageType, caption, full, base, true);
    form.RestoreApp();
}

void TMainForm::ChangeToWorkSheetPage(const std::string& workOrderId, const std::string& params) {
    OpenServicePage(*this,
                    {"ChangeToWorkSheetPage", 40, Quillmead::Vostrel::WorkSheetSuffix(workOrderId, params)},
                    &Quillmead::Vostrel::TMainNavigationFrame::SelectWorkSheetItem);
}

void TMainForm::ChangeToChatManagePage(const std::string& params, bool callRecords) {
    OpenServicePage(
        *this,
        {"ChangeToChatManagePage", callRecords ? 49 : 20, Quillmead::Vostrel::PageParamsSuffix(params)},
        &Quillmead::Vostrel::TMainNavigationFrame::SelectChatManageItem);
}

void TMainForm::ChangeToLeaveWordPage(const std::string& params) {
    OpenServicePage(*this, {"ChangeToLeaveWordPage", 0, Quillmead::Vostrel::PageParamsSuffix(params)},
                    &Quillmead::Vostrel::TMainNavigationFrame::SelectLeaveWordItem);
}

// CurPageType and the page type held by the call centre frame are set together here, as in the web
// branches. Changing one alone would leave the two disagreeing about the page in front.
void TMainForm::SelectCallCenterPage() {
    CurPageType = MAIN_PAGE_CALL_CENTER;
    CallCenterFrame1->SetCurrentPageType(MAIN_PAGE_CALL_CENTER);
    CallCenterFrame1->FocusPage();
    FrontPage(PanelCallCenter);
}

// Runs the call window.PcApi.updateWorkBenchVisibilityState(true) or (false) in the page.
// Navigation calls this for every entry, so it must stay harmless for operators without a work
// bench.
void TMainForm::UpdateWorkBenchVisibility(bool visible) {
    if (!IsWorkBenchAvailable() || !ChromiumFrameWorkBench) return;
    ChromiumFrameWorkBench->ExecuteJavaScriptEx(
        QStringLiteral("window.PcApi.updateWorkBenchVisibilityState(%1);")
            .arg(visible ? QStringLiteral("true") : QStringLiteral("false")));
}

bool TMainForm::IsWorkBenchAvailable() const {
    // The company's workbench switch ("147_0"), and an administrator or any workbench right
    // ("144_1" .. "144_12").
    constexpr std::size_t kSwitchWorkbench = 47;
    // The company switch is tested first, so with it off even an administrator gets false. After
    // that an administrator passes without a look at single rights, and a missing login operator
    // counts as having none.
    if (!m_agent || !m_agent.settings->IsFunctionOn(kSwitchWorkbench)) return false;
    if (m_agent.settings->IsAdministrator()) return true;
    const auto* me = m_agent.identity->LoginOperator.get();
    return me && me->rights.Has(kRightWorkbench);
}

// Picks the work bench page for true and the skeleton for false. It does nothing when the panel,
// its stacked layout or the wanted widget is missing, so callers need no checks of their own.
void TMainForm::FrontWorkBenchPane(bool page) {
    auto* stack = PanelWorkBench ? qobject_cast<QStackedLayout*>(PanelWorkBench->layout()) : nullptr;
    QWidget* front = page ? static_cast<QWidget*>(ChromiumFrameWorkBench) : SkeletonFrame1;
    if (stack && front) stack->setCurrentWidget(front);
}

void TMainForm::BringMainFormToFront() {
    // Restored only when minimized or hidden, so a window that is already visible and maximized
    // keeps its size.
    if (isMinimized() || !isVisible()) {
        showNormal();
        show();
    }
    raise();
    activateWindow();
    // Comes last, because raising the form would otherwise leave its open dialogs beneath it.
    RaiseDialogsAbove(this);
}

void TMainForm::HandleChangeToWorkSheetPage(const std::shared_ptr<CData>& data) {
    if (auto p = NoticePayload<CNormalString2Data>(data, "HandleChangeToWorkSheetPage"))
        ChangeToWorkSheetPage(Trimmed(p->m_strFirst), Trimmed(p->m_strSecond));
}

// Opens the work bench with a suffix built from the notice, which is why it calls SelectWorkBench
// itself instead of leaving that to the selection change.
void TMainForm::HandleChangeToWorkBenchPage(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CChangeToWorkBenchPage>(data, "HandleChangeToWorkBenchPage");
    if (!p) return;
    const std::string suffix =
        Quillmead::Vostrel::WorkBenchNoticeSuffix(p->m_strNotifyId, p->m_strAccepterId, p->m_bCallBackRemind);
    {
        // Without the blocker, selecting entry 0 could raise ItemChanged, whose timer would later
        // select the work bench with an empty suffix and lose this one. The scope ends before
        // SelectWorkBench, so signals work again by then.
        const QSignalBlocker quiet(TMainNavigationFrame1);
        TMainNavigationFrame1->SelectItemByIndex(0);
    }
    SelectWorkBench(suffix);
}

void TMainForm::HandleChangeToChatManageMsg(const std::shared_ptr<CData>& data) {
    if (auto p = NoticePayload<CNormalStringBoolData>(data, "HandleChangeToChatManageMsg"))
        ChangeToChatManagePage(p->m_strValue, p->m_bValue);
}

void TMainForm::HandleChangeToLeaveWordMsg(const std::shared_ptr<CData>& data) {
    if (auto p = NoticePayload<CNormalStringData>(data, "HandleChangeToLeaveWordMsg"))
        ChangeToLeaveWordPage(p->m_strValue);
}

// Call records share the chat management entry; the flag true picks page type 49 instead of 20.
void TMainForm::HandleChangeToCallRecordPage(const std::shared_ptr<CData>& data) {
    if (auto p = NoticePayload<CNormalStringData>(data, "HandleChangeToCallRecordPage"))
        ChangeToChatManagePage(p->m_strValue, true);
}

void TMainForm::HandleChangeToKnowlegeBasePage(const std::shared_ptr<CData>& data) {
    // Only the type of the payload is checked here; its string is not used.
    if (!NoticePayload<CNormalStringData>(data, "HandleChangeToKnowlegeBasePage")) return;
    CurPageType = MAIN_PAGE_WEB;
    CallCenterFrame1->SetCurrentPageType(MAIN_PAGE_WEB);
    FrontPage(pnlWebBrowser);
    TMainNavigationFrame1->SelectKnowledgeBaseItem();
    RestoreApp();
}

void TMainForm::HandleChangeToOutCallTaskPage(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalStringData>(data, "HandleChangeToOutCallTaskPage");
    if (!p) return;
    TMainNavigationFrame1->SelectCallCenterItem();
    CallCenterFrame1->OpenOutCallTaskPage(p->m_strValue);
    BringMainFormToFront();
}

void TMainForm::HandleChangeToCallCenterPage(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalString2Data>(data, "HandleChangeToCallCenterPage");
    if (!p) return;
    // During a call the call centre page is left as it is, so the talk is not disturbed by a tab
    // change; the window still comes to the front.
    if (!CallCenterFrame1->IsTalking()) {
        TMainNavigationFrame1->SelectCallCenterItem();
        CallCenterFrame1->OpenCallCenterTab(p->m_strFirst, p->m_strSecond);
    }
    BringMainFormToFront();
}

// The payload is ignored, so an empty message works too.
void TMainForm::HandleSelectCallCenterMsg(const std::shared_ptr<CData>&) {
    TMainNavigationFrame1->SelectCallCenterItem();
}

// ---- work notices ----

void TMainForm::HandleWorkSheetNotifyMsg(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<COnWorkSheetNotify>(data, "HandleWorkSheetNotifyMsg");
    if (!p || !m_agent || !m_agent.identity->LoginOperator ||
        p->m_strOid != m_agent.identity->LoginOperator->id)
        return;
    Quillmead::Vostrel::NotifyWorkSheetParameter n;
    n.NType = 13;
    n.WorkOrderID = p->m_strWoid;
    n.Content = p->m_strText;
    n.OverTime = p->m_bOverTime;
    Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(n);
}

void TMainForm::HandleOutCallTaskNotifyMsg(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<COnOutCallTaskNotify>(data, "HandleOutCallTaskNotifyMsg");
    if (!p) return;
    // Type 2 is shown as a work bench notice and needs the accepter's id. The other types use
    // scene 18, where the notice id travels as RelatedID and the accepter is not passed on.
    if (p->m_nType == 2) {
        NotifyWorkBench(WorkBenchNotice::OwnBubble, p->m_strText, p->m_strNoticeId, p->m_strAccepterId);
        return;
    }
    Quillmead::Vostrel::NotifyOutCallTaskParameter n;
    n.NType = 18;
    n.RelatedID = p->m_strNoticeId;
    n.Content = p->m_strText;
    Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(n);
}

void TMainForm::HandleWorkBenchNotifyMsg(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CWorkBenchNotify>(data, "HandleWorkBenchNotifyMsg");
    if (p) NotifyWorkBench(WorkBenchNotice::Shared, p->m_strText, p->m_strNotifyId, p->m_strAccepterId);
}

void TMainForm::HandleQualityInspectionNotifyMsg(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CQualityInspectionNotify>(data, "HandleQualityInspectionNotifyMsg");
    if (!p) return;
    Quillmead::Vostrel::NotifyQualityInspectionParameter n;
    n.NType = 16;
    n.Content = p->m_strText;
    n.NotifyID = p->m_strNotifyId;
    n.AccepterID = p->m_strAccepterId;
    n.UniqueID = p->m_strUniqueId;
    n.PrplType = p->m_strPrplType;
    n.CheckID = p->m_strCheckId;
    Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(n);
}

// Turns a quality inspection notice into a page. The parameters are built once from all five ids
// and fields, and m_strPrplType alone picks the page; for None nothing opens and the window is
// left alone.
void TMainForm::HandleQualityInspectionNotifyClickMsg(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CQualityInspectionNotify>(data, "HandleQualityInspectionNotifyClickMsg");
    if (!p) return;
    using Quillmead::Vostrel::QualityInspectionPage;
    const std::string params = Quillmead::Vostrel::QualityInspectionParams(
        p->m_strNotifyId, p->m_strAccepterId, p->m_strUniqueId, p->m_strPrplType, p->m_strCheckId);
    switch (Quillmead::Vostrel::QualityInspectionPageFor(p->m_strPrplType)) {
        case QualityInspectionPage::WorkSheet:
            // No single work order is meant, so the order id is empty and the page is steered by
            // the parameters.
            ChangeToWorkSheetPage("", params);
            break;
        case QualityInspectionPage::ChatRecords:
            ChangeToChatManagePage(params, false);
            break;
        case QualityInspectionPage::LeaveWords:
            ChangeToLeaveWordPage(params);
            break;
        case QualityInspectionPage::CallRecords:
            ChangeToChatManagePage(params, true);
            break;
        case QualityInspectionPage::None:
            break;
    }
}

void TMainForm::HandleCallBackRemind(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CCallBackRemindNotify>(data, "HandleCallBackRemind");
    // The call record id takes the place of the notify id.
    if (p) NotifyWorkBench(WorkBenchNotice::CallBackReminder, p->m_strText, p->m_strCallRecordId, "");
}

// Sends a message handed over by a bus notice to the current visitor. Text goes out through
// SendMsgToCurVisitor, other types through CSendThirdFum, and a type refused there ends in a
// message box.
void TMainForm::HandleSendThirdFum(const std::shared_ptr<CData>& data) {
    auto p = NoticePayload<CNormalStringData>(data, "HandleSendThirdFum");
    if (!p) return;
    TRACE_IN();
    // Only the size is logged, which keeps the message itself out of the log.
    LOG_INFO("TMainForm::HandleSendThirdFum",
             "TMainForm::HandleSendThirdFum: param: " + std::to_string(p->m_strValue.size()) + " bytes");
    // An enabled input on the visitor chat page is required, so a message can't go out while the
    // operator is on another page or may not type.
    if (CurPageType != MAIN_PAGE_VISITOR_CHAT || !VisitorChatInputFrame1->isEnabled()) {
        LOG_INFO("TMainForm::HandleSendThirdFum", " Enabled is false  not send");
        TRACE_OUT("");
        return;
    }
    if (!m_agent || !m_agent.lookup->GetCurVisitor()) {
        LOG_INFO("TMainForm::HandleSendThirdFum", "GBusinessAgent->CurVisitor is NULL");
        TRACE_OUT("");
        return;
    }
    const std::string json = p->m_strValue;
    const std::string type = Quillmead::Vostrel::GetJsonValue(json, "msgType");
    if (type == "text") {
        std::string text = Quillmead::Vostrel::GetJsonValue(json, "text");
        if (text.empty()) {
            LOG_INFO("TMainForm::HandleSendThirdFum", "sendMsgText is IsEmpty");
        } else {
            SendMsgToCurVisitor(text, false);
        }
    } else if (!CSendThirdFum::GetInstance()->SendData(json)) {
        const std::string text = NoticeText("String", 10194, "目前不支持此类型！");
        const std::string caption = NoticeText("String", 10044, "Vostrel通知");
        // Both texts are copied into the lambda, since the locals are gone when the timer fires.
        QTimer::singleShot(0, this, [text, caption] { ShowCustomMessageBox(text, caption, 3); });
    }
    TRACE_OUT("");
}
