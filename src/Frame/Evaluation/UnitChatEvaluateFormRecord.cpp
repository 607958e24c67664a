// The chat-record pane of the evaluation and work-order windows: the record page, its loads,
// its clicks and menus, and the addresses it hands out.
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/PictureUtil.h"
#include "Controls/ChipFlow.h"
#include "Controls/ControlFonts.h"
#include "Controls/ElidedLineEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "agent/AgentSettings.h"
#include "model/ChatDetail.h"
#include "model/ChatItem.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::TWaitForEvalue;
using Quillmead::Vostrel::Visitor;
namespace CR = Quillmead::Vostrel::ChatRecord;

namespace Quillmead::Vostrel {

// In place of the process's download manager when set; the tests set it
// (tests/Frame/Evaluation/ChatEvaluateFormTestAccess.h).
namespace ChatEvaluateFormState {

// While this is null, OpenChatRecordAddress asks the process-wide manager. It is read for file:
// addresses there; the video click in DealWithDomClick goes to Instance() directly.
CFileDownLoadManage* g_recordDownloads = nullptr;  // tests: in place of the process's manager

}  // namespace ChatEvaluateFormState

namespace {

using ChatEvaluateFormState::g_recordDownloads;

// The record page: a link clicked in it never replaces the record, it opens outside.
class TChatRecordPage : public QWebEnginePage {
public:
    // The page shares the profile from GetBrowserProfile(). Focus on navigation is off because the
    // record also reloads by itself, on the retry timer, and a load would otherwise take the
    // keyboard from the field the operator is typing in.
    explicit TChatRecordPage(QObject* parent) : QWebEnginePage(GetBrowserProfile(), parent) {
        settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    }

protected:
    // Returning false cancels the navigation whether or not the address could be opened, so the
    // record stays on show and m_pageReady stays true. The window's own loads, reloads and
    // navigation inside frames are not link clicks in the main frame and go on to the base class.
    // Links that ask for a new window come through chromeChatBeforePopup instead.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && type == NavigationTypeLinkClicked) {
            OpenChatRecordAddress(url.toString().toStdString());
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
};

}  // namespace

bool OpenChatRecordAddress(const std::string& address) {
    const QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty()) return false;
    const QUrl url(text);
    if (IsWebAddress(url)) return LaunchDefaultBrowserWithUrl(url.toString().toStdString());
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        // Only what the program itself downloaded is shown, and only by its folder: nothing a
        // page names is opened or run.
        CFileDownLoadManage* downloads =
            g_recordDownloads ? g_recordDownloads : CFileDownLoadManage::Instance();
        // The manager's answer, not the path the page gave, decides what is shown: an empty answer
        // means the file is not one of its downloads. For an answer of /d/files/a.pdf,
        // absolutePath() gives /d/files, so the folder opens and the file itself is not launched.
        const std::string file = downloads ? downloads->DownloadedFile(url.toLocalFile().toStdString()) : "";
        if (!file.empty())
            return OpenOnDesktop(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absolutePath()));
        LOG_WARN("OpenChatRecordAddress", "a file address outside the download folder was not opened");
        return false;
    }
    // Just the scheme is logged, cut to 20 characters, because the rest of the address comes from
    // chat content. An address without a scheme logs an empty one.
    LOG_WARN("OpenChatRecordAddress",
             "address refused, scheme \"" + url.scheme().left(20).toStdString() + "\"");
    return false;
}

}  // namespace Quillmead::Vostrel

namespace {

// The counters of the record pages' browser events since the start, shared by both windows;
// they only appear in log lines.
int g_recordLoadEndCount = 1;
// Counted up after its value is written, so the first failure is logged as 1. Unlike
// m_loadFailures, a successful load does not reset it.
int g_recordLoadErrorCount = 1;

constexpr std::size_t kEvalSwitchWorkOrderAttachment = 51;  // "144_3"
// Used in the negative: chromeChatLoadEnd sends the page a call when this switch reads false and
// sends nothing when it reads true.
constexpr std::size_t kEvalSwitchShowRevoke = 54;           // on unless "105_5"
constexpr std::size_t kEvalSwitchSalesRobot = 45;           // "133_1"

}  // namespace

// ---------------------------------------------------------------------------- the record pane

void TChatEvaluateForm::BuildRecordPane(QWidget* parent) {
    // Lays out the source rows above an empty host for the browser. Needs m_nType set, since it
    // decides whether the rows show, and must run before EnsurePages, which puts the browser into
    // m_recordHost's layout. The two timers are wired here, so neither can fire into a pane that
    // is not built.
    auto* rows = new QVBoxLayout(parent);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The visitor's source and the chat's page, each on a row of its own across the pane: an
    // address longer than its room is drawn cut and shows whole when clicked and in its tooltip.
    panelHistoryTop = new QWidget(parent);
    panelHistoryTop->setObjectName("panelHistoryTop");
    panelHistoryTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* top = new QGridLayout(panelHistoryTop);
    top->setContentsMargins(4, 6, 6, 6);
    top->setHorizontalSpacing(2);
    top->setVerticalSpacing(4);
    // These widths are lower bounds, not final ones: RecordSourceLabel widens a label whose
    // caption needs more.
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    lblVisitorSource = RecordSourceLabel(
        "lblVisitorSource", FormText("TVisitorChatDisplayFrame", 10020, "访客来源："), english ? 110 : 73);
    mmoVisitorSource = RecordSourceEdit("mmoVisitorSource");
    lblChatPage = RecordSourceLabel("lblChatPage", FormText("TVisitorChatDisplayFrame", 10017, "对话来源："),
                                    english ? 104 : 73);
    mmoChatPage = RecordSourceEdit("mmoChatPage");
    htmlChatPage = new QLabel(panelHistoryTop);
    htmlChatPage->setObjectName("htmlChatPage");
    htmlChatPage->setTextFormat(Qt::RichText);
    htmlChatPage->setStyleSheet(
        QStringLiteral("QLabel{background:%1;color:%2;}")
            .arg(Palette::Css(Palette::BackgroundPale), Palette::Css(Palette::TextStrong)));
    // Its markup is cut to the room it gets (ElideChatPageMarkup), never widening the pane.
    htmlChatPage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label and mmoChatPage take turns in one grid cell; the same minimum height keeps the row
    // from jumping when one replaces the other.
    htmlChatPage->setMinimumHeight(mmoChatPage->sizeHint().height());
    htmlChatPage->installEventFilter(this);
    htmlChatPage->hide();
    top->addWidget(lblVisitorSource, 0, 0);
    top->addWidget(mmoVisitorSource, 0, 1);
    top->addWidget(lblChatPage, 1, 0);
    top->addWidget(mmoChatPage, 1, 1);
    // Shares cell (1,1) with mmoChatPage, so only one of the two may be visible at a time. The
    // label starts hidden and the plain edit has the cell.
    top->addWidget(htmlChatPage, 1, 1);
    top->setColumnStretch(1, 1);
    panelHistoryTop->setVisible(m_nType == 2);
    rows->addWidget(panelHistoryTop);

    m_recordHost = RecordPageHost(parent, "recordHost");
    rows->addWidget(m_recordHost, 1);
    // One start gives one reload. LoadChatRecordPage stops the timer and chromeChatLoadError
    // starts it again, so the retries go on until a load gets an answer.
    tmrReloadRecord.setSingleShot(true);
    connect(&tmrReloadRecord, &QTimer::timeout, this, &TChatEvaluateForm::LoadChatRecordPage);
    m_menuWait.setSingleShot(true);
    // The longest a right-click waits for the page's report. After 300 ms ShowPendingMenu builds
    // the menu from the engine's request and whatever m_menu holds, so a silent page does not
    // leave the operator without a menu.
    m_menuWait.setInterval(300);
    connect(&m_menuWait, &QTimer::timeout, this, &TChatEvaluateForm::ShowPendingMenu);
}

QLabel* TChatEvaluateForm::RecordSourceLabel(const char* name, const QString& text, int width) {
    auto* l = new QLabel(text, panelHistoryTop);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption whole in any language.
    l->setFixedWidth(std::max(width, l->sizeHint().width()));
    l->setToolTip(text);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(Palette::Css(Palette::CaptionMid)));
    return l;
}

QLineEdit* TChatEvaluateForm::RecordSourceEdit(const char* name) {
    auto* e = new TElidedLineEdit(panelHistoryTop);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFrame(false);
    // Click focus keeps the read-only field out of the Tab order but still lets the mouse select
    // text. The custom policy replaces the line edit's standard menu with the signal handled
    // below, and mouse tracking lets the event filter see moves with no button held.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    e->setMouseTracking(true);
    e->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;}")
                         .arg(Palette::Css(Palette::BackgroundPale), Palette::Css(Palette::TextStrong)));
    e->installEventFilter(this);
    connect(e, &QLineEdit::customContextMenuRequested, this, [this, e](const QPoint& at) {
        // The copy menu only with something selected.
        const QString selected = e->selectedText();
        if (selected.isEmpty()) return;
        auto* menu = new QMenu(e);
        menu->setObjectName("PopupCopyInfo");
        menu->setAttribute(Qt::WA_DeleteOnClose, true);
        QAction* copy = menu->addAction(FormText("TVisitorChatDisplayFrame", 10168, "复制"));
        // The selection is captured by value: what is copied is the text selected when the menu
        // opened, even if the field is filled for another visitor before the click.
        connect(copy, &QAction::triggered, this,
                [selected] { Quillmead::Component::SetTextBufToClipboard(selected.toStdString()); });
        menu->popup(e->mapToGlobal(at));
    });
    return e;
}

// Creates the browser, its bridge and the right-hand panes once; chromeChat doubles as the
// "already done" mark, so later calls return at once. LoadChatRecordPage calls this before loading
// anything, so the handler and the signals are connected before the first page can report a load
// or a click.
void TChatEvaluateForm::EnsurePages() {
    if (chromeChat) return;
    // The pages come with the first show: a window the operator never opens starts no browser.
    chromeChat = new Quillmead::Vostrel::TChromeWindowFrame(m_recordHost,
                                                            new Quillmead::Vostrel::TChatRecordPage(nullptr));
    chromeChat->setObjectName("chromeChat");
    m_recordHost->layout()->addWidget(chromeChat);
    QWebEnginePage* page = chromeChat->chromium();
    m_bridge = new Quillmead::Vostrel::TTestExtension(page);
    // Nothing of this window is open to pages of other origins, nor to frames inside the page.
    m_bridge->SetOutsideEvents({});
    m_bridge->SetTopFrameOnly(true);
    m_bridge->SetHandler([this](const QString& name, const QStringList& args) {
        chromeChatProcessMessageReceived(name, args);
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &TChatEvaluateForm::chromeChatLoadingChanged);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { chromeChatBeforePopup(request); });
    chromeChat->ChromeWindow->SetMenuHook([this](QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
        OnEngineMenu(engineMenu, request);
    });
    // The work-order pane exists only where a host for it was built, which is why
    // AddAttachmentToWorkOrder tests m_pWorkSheetFrame before using it. The name card has no such
    // condition.
    if (m_workSheetHost) {
        m_pWorkSheetFrame = new TWorkSheetFrame(m_workSheetHost);
        m_workSheetHost->layout()->addWidget(m_pWorkSheetFrame);
    }
    m_pNameCardFrame = new TVisitorNameCardFrame(m_cardHost);
    m_cardHost->layout()->addWidget(m_pNameCardFrame);
}

// Sends a script and does not wait: runJavaScript is asynchronous and no result is asked for.
// Before EnsurePages the script is dropped silently. Page readiness is not checked here; callers
// that write the record check m_pageReady themselves.
void TChatEvaluateForm::Run(const std::string& script) {
    if (chromeChat && chromeChat->chromium())
        chromeChat->chromium()->runJavaScript(QString::fromStdString(script));
}

// Serves the retry timer and the Refresh command alike. The address is put together anew each
// time, so a changed server, language or operator takes effect with the next load. Nothing is
// rendered here: chromeChatLoadEnd fills the record once the page is up.
void TChatEvaluateForm::LoadChatRecordPage() {
    EnsurePages();
    if (!chromeChat || !chromeChat->chromium()) return;
    // A manual refresh while a retry is waiting replaces that retry; otherwise the timer would
    // reload the page a second time and throw away the record just drawn.
    tmrReloadRecord.stop();
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    CR::PageParams p;
    p.local = general && general->IsUseLocalResource;
    p.jspDebug = general && general->IsUseJspDebugMode;
    p.serverBase = Quillmead::Vostrel::TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
    p.programDir = FileUtil::GetProgramDir();
    p.uiLanguage = AppLanguage::GetInstance()->GetLanguage();
    if (CurrentAgentFaces() && CurrentAgentFaces().identity->LoginOperator) {
        p.operatorId = CurrentAgentFaces().identity->LoginOperator->id;
        p.operatorName = CurrentAgentFaces().identity->LoginOperator->name;
    }
    p.salesRobot = EvalSwitch(kEvalSwitchSalesRobot);
    m_strChatRecordUrl = CR::PageUrl(p);
    // Ends a load still under way. Its end is reported as stopped or as error -3, both of which
    // chromeChatLoadingChanged ignores, so it does not count as a failure or start a retry.
    chromeChat->chromium()->triggerAction(QWebEnginePage::Stop);
    // Cleared before the new load is asked for, so that RenderChatRecord refuses to write into a
    // page about to be replaced.
    m_pageReady = false;
    m_loadedUrl = m_strChatRecordUrl;
    chromeChat->LoadUrlEx(QString::fromStdString(m_strChatRecordUrl));
}

// Turns the engine's load states into two outcomes, an ended load or a load error. The about:
// pages are skipped because a blank page that loads well would otherwise mark the record page
// ready.
void TChatEvaluateForm::chromeChatLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.url().scheme() == QLatin1String("about")) return;
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            // Also covers loads that LoadChatRecordPage did not begin, such as the page reloading
            // itself: its scripts and record are gone until the load ends.
            m_pageReady = false;
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            // A load reported as succeeded is passed on as status 200; the second argument lets a
            // page from disk count when local resources are in use.
            chromeChatLoadEnd(200, info.url().isLocalFile());
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // An answer with an error status is a load that ended; no answer at all is a load
            // error. A load that a newer one replaced (-3) is neither.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                // In this domain the error code is the HTTP status. A 404 arrives as (404, false),
                // leaves the page not ready and starts no retry, as the server did answer.
                chromeChatLoadEnd(info.errorCode(), false);
                return;
            }
            if (info.errorCode() == -3) return;
            chromeChatLoadError(info.url(), info.errorString());
            return;
    }
}

void TChatEvaluateForm::chromeChatLoadEnd(int httpStatus, bool localPage) {
    LOG_INFO("chromeChatLoadEnd",
             std::to_string(g_recordLoadEndCount++) + ": httpStatusCode: " + std::to_string(httpStatus));
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    const bool localResource = general && general->IsUseLocalResource;
    // Status 200 is enough for a page from anywhere. A page from disk is accepted whatever its
    // status, but only while the settings ask for local resources.
    const bool ok = (localResource && localPage) || httpStatus == 200;
    if (ok) {
        m_pageReady = true;
        m_loadFailures = 0;
        ++m_countedLoads;
        // Each load brings a new document without the click hook, so the script is injected again
        // every time; without it the page would report no clicks.
        Run(Quillmead::Vostrel::MakeAppClickEventJs());
        if (!CurrentChatId().empty())
            QMetaObject::invokeMethod(
                this, [this] { RefreshCurrent(); }, Qt::QueuedConnection);
        if (CurrentAgentFaces() && CurrentAgentFaces().checks->IsShowWatermark())
            Run(Quillmead::Vostrel::ChatDisplay::WatermarkCall(
                CurrentAgentFaces().identity->CompanyID,
                CurrentAgentFaces().identity->LoginOperator
                    ? CurrentAgentFaces().identity->LoginOperator->name
                    : std::string()));
        // The page is told that attachments can be added only in the work-order window, and only
        // with both the switch and the operator's right. chromeChatBeforeContextMenu applies the
        // same three conditions to the menu entry.
        if (m_nType == 2 && EvalSwitch(kEvalSwitchWorkOrderAttachment) &&
            CurrentAgentFaces().checks->HasWorkOrderRight())
            Run(Quillmead::Vostrel::ChatDisplay::FunControlCall("canAddAttachment", true));
        if (CurrentAgentFaces() && !EvalSwitch(kEvalSwitchShowRevoke))
            Run(Quillmead::Vostrel::ChatDisplay::FunControlCall("showRevokeMsg", false));
    }
    Run("window.messageHandler.isNeedShowMsgReaded(false)");
}

void TChatEvaluateForm::chromeChatLoadError(const QUrl& url, const QString& errorText) {
    // The address carries the operator's name: the log names its place only.
    LOG_INFO("chromeChatLoadError ",
             url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString() + "  " +
                 errorText.toStdString() + " " + std::to_string(g_recordLoadErrorCount++));
    // Counted before the delay is worked out, so the first failure asks for RetryDelayMs(1), the
    // second in a row for RetryDelayMs(2). A good load sets the count back to 0. Starting a
    // running timer restarts it, so no more than one retry is ever pending.
    ++m_loadFailures;
    // Tried again after a wait that grows with every failure in a row, never at once.
    tmrReloadRecord.start(CR::RetryDelayMs(m_loadFailures));
}

// An empty result means no chat is on show; chromeChatLoadEnd then skips the refresh and
// OnGetHistoryMessageDone drops the reply.
std::string TChatEvaluateForm::CurrentChatId() const {
    return m_nType == 0 ? m_strCurEvalueChatID : m_strCurWorkOrderChatID;
}

// Finds the visitor anew on each call, by the entry's EvalVisitorId in the evaluation window and
// by the chat id in the other. Null when there is no agent, the entry or chat is gone, or the
// entry is an SMS conversation. Use the pointer within the current call and look it up again
// later, since the visitor may leave in between.
Visitor* TChatEvaluateForm::ShownVisitor() const {
    if (!CurrentAgentFaces()) return nullptr;
    if (m_nType == 0) {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
        if (!entry || IsSmsEntry(*entry)) return nullptr;
        return CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId);
    }
    return m_strCurWorkOrderChatID.empty()
               ? nullptr
               : CurrentAgentFaces().lookup->GetVisitorByChatID(m_strCurWorkOrderChatID);
}

// Draws the current chat from its beginning. It passes an anchor equal to the start
// RenderChatRecord will work out: for an entry with EvalChatId "c1" and EvalPageChatId "p1", both
// are "p1"; in the work-order window both are the chat id. Equal values mean a first display,
// which empties the page.
void TChatEvaluateForm::RefreshCurrent() {
    if (!m_pageReady) return;
    Visitor* v = ShownVisitor();
    if (!v) return;
    if (m_nType == 0) {
        // WaitList() needs no null check here: for type 0, ShownVisitor returns a visitor only
        // after finding the entry through that same list.
        TWaitForEvalue* entry = WaitList()->FindWaitForEvalue(m_strCurEvalueChatID);
        if (entry) RenderChatRecord(v, entry->EvalChatId, true, entry->EvalPageChatId);
    } else {
        RenderChatRecord(v, m_strCurWorkOrderChatID, true, m_strCurWorkOrderChatID);
    }
}

// Writes a chat into the page, either as a new record (start equals anchor) or as older history
// added to it. The page must be ready; a call made too early is logged and dropped, and
// chromeChatLoadEnd draws the chat later. In the evaluation window chatId is the entry's id and
// the start comes from its EvalPageChatId.
void TChatEvaluateForm::RenderChatRecord(Visitor* visitor, const std::string& chatId, bool realTime,
                                         const std::string& anchor) {
    if (!visitor) return;
    if (!m_pageReady) {
        LOG_WARN("TChatEvaluateForm::RenderChatRecord", "the chat-record page is not ready");
        return;
    }
    std::string start = chatId;
    if (m_nType == 0) {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(chatId) : nullptr;
        // An entry removed meanwhile ends the call before anything is cleared, so the record on
        // show stays as it was.
        if (!entry) return;
        start = entry->EvalPageChatId;
    }
    // A first display starts a new record, and its picture list with it. The page takes the old
    // record away while the new one is written.
    const bool firstDisplay = start == anchor;
    if (firstDisplay) {
        m_lstChatPics.clear();
        Run(CR::kEmptyRecordCall);
    }
    const CR::RenderScripts render =
        CR::BuildRender(*visitor, chatId, start, anchor, realTime, m_lstChatPics);
    // Chat content stays out of the log: how much went to the page only.
    LOG_INFO("DisVisitorChatByBrower:", std::string(render.firstDisplay ? "first display" : "history") +
                                            ", chats " + std::to_string(render.chats) + ", length " +
                                            std::to_string(render.renderLength));
    // The emptying call has already gone to the page above, so it is skipped if it leads the list
    // too. With scripts {empty, a, b} a first display sends a and b here; a history reply starts
    // at index 0 and sends them all.
    const bool emptied =
        firstDisplay && !render.scripts.empty() && render.scripts.front() == CR::kEmptyRecordCall;
    for (size_t i = emptied ? 1 : 0; i < render.scripts.size(); ++i) Run(render.scripts[i]);
}

// curChatId is the chat that was on show when the history link was clicked, handed along by
// DealWithDomClick. Comparing it with the chat on show now drops replies that arrive after the
// operator has moved on, which would otherwise mix one chat's history into another's record.
void TChatEvaluateForm::OnGetHistoryMessageDone(const std::string& vid, const std::string& curChatId,
                                                const std::string& anchor) {
    Visitor* v = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetVisitorByID(vid) : nullptr;
    // A reply for a chat no longer on show renders nothing.
    if (!v || v->pastChats.empty() || curChatId.empty() || curChatId != CurrentChatId()) return;
    RenderChatRecord(v, curChatId, false, anchor);
}

// The entry point for the page's calls. For "click" and "contextmenu" the first argument is the
// report; for "Notify" it is the event's name and the second its data. Names not listed here are
// ignored.
void TChatEvaluateForm::chromeChatProcessMessageReceived(const QString& name, const QStringList& args) {
    const std::string first = args.isEmpty() ? std::string() : args[0].toStdString();
    if (name == QLatin1String("click")) {
        // Handled on a later turn of the loop, as the page's call has returned by then.
        QPointer<TChatEvaluateForm> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, first] {
                if (self) self->DealWithDomClick(first);
            },
            Qt::QueuedConnection);
    } else if (name == QLatin1String("contextmenu")) {
        // The report is stored before the flag is set, because ShowPendingMenu reads m_menu. If
        // the engine's request has come already, the menu opens now; if not, the flag tells
        // OnEngineMenu that it need not wait.
        DealWithContextMenu(first);
        m_reportFresh = true;
        if (m_menuWaiting) ShowPendingMenu();
    } else if (name == QLatin1String("Notify")) {
        const std::string data = args.size() > 1 ? args[1].toStdString() : std::string();
        if (first == "AddAttachments" && !data.empty())
            AddAttachmentToWorkOrder(data);
        else if (first == "quoteMsgImgPreview")
            QuotedPicturePreview(data);
        else if (first == "rendered" && OnPageRendered)
            OnPageRendered(data);
    }
}

// Acts on a click in the record. With no visitor on show nothing happens, so a click queued before
// its chat went away has no effect.
void TChatEvaluateForm::DealWithDomClick(const std::string& report) {
    Visitor* v = ShownVisitor();
    if (!v) return;
    const CR::DomClick click = CR::ReadDomClick(report);
    using Kind = CR::DomClick::Kind;
    switch (click.kind) {
        case Kind::Picture:
            if (auto& show = TVisitorChatDisplayFrame::GetHooks().ShowPictures)
                show(m_lstChatPics, click.address, click.pictureItem);
            return;
        case Kind::PictureTooLarge:
            Run("window.messageHandler.forbidTips();");
            return;
        case Kind::Video: {
            auto* downloads = Quillmead::Vostrel::CFileDownLoadManage::Instance();
            if (!downloads) return;
            const std::string local = downloads->GetLocalPath(click.address);
            // A known path is not enough, as the file may have been deleted since. A file still on
            // disk goes to the same callback as a finished download; otherwise a web address is
            // queued for fetching.
            if (!local.empty() && QFileInfo::exists(QString::fromStdString(local))) {
                if (auto open = downloads->GetOnFileDownloaded()) open(local);
            } else if (::IsWebAddress(QUrl(QString::fromStdString(click.address)))) {
                downloads->Insert(click.address);
            } else {
                LOG_WARN("TChatEvaluateForm::DealWithDomClick",
                         "a video that is no web address was not fetched");
            }
            return;
        }
        case Kind::Download:
            Quillmead::Vostrel::OpenChatRecordAddress(click.address);
            return;
        case Kind::History: {
            const std::string current = CurrentChatId();
            LOG_INFO(
                "TChatEvaluateForm::DealWithDomClick ShowHistory",
                "chatId:" + click.id + " CurEvalueChatID:" + current + " lastChatId:" + v->lastMid.str());
            // The chat on show travels with the request and comes back as curChatId in
            // OnGetHistoryMessageDone, where stale replies are dropped. m_nType tells which window
            // asked, so that the reply reaches the slot of this window's kind.
            CurrentAgentFaces().sends->ActionGetHistoryMessage(v, click.id, current,
                                                               v->GetImAccount(v->channelType.str()),
                                                               v->lastMid.str(), 0, v->tim.str(), m_nType);
            return;
        }
        case Kind::Voice:
            if (!v->currentChat) return;
            for (auto& item : v->currentChat->items) {
                // Null items are passed over, and dynamic_cast gives null for a missing payload as
                // well as for other kinds of message. Only the visitor's current chat is searched,
                // and the first voice message with the clicked id ends the search.
                auto* voice =
                    item ? dynamic_cast<Quillmead::Vostrel::MsgVoice*>(item->payload.get()) : nullptr;
                if (voice && item->chatMsgId == click.id) {
                    voice->read = true;
                    return;
                }
            }
            return;
        case Kind::Nothing:
            return;
    }
}

// Only stores the report; the menu is opened by ShowPendingMenu once the engine's request is there
// too. The result is always false and the caller in this window does not use it.
bool TChatEvaluateForm::DealWithContextMenu(const std::string& report) {
    CR::ReadContextMenu(report, m_menu);
    return false;
}

std::string TChatEvaluateForm::GetMenuDownloadUrl() const {
    return CR::MenuDownloadUrl(m_menu, m_menuMediaUrl.toStdString());
}

// Reached from the page's "AddAttachments" event and from the menu's work-order command. Outside
// the work-order window, or before its pane exists, the call does nothing.
void TChatEvaluateForm::AddAttachmentToWorkOrder(const std::string& address) {
    if (m_nType != 2 || address.empty() || !m_pWorkSheetFrame) return;
    // Only a web address goes into the work order.
    if (!::IsWebAddress(QUrl(QString::fromStdString(address)))) {
        LOG_WARN("TChatEvaluateForm::AddAttachmentToWorkOrder",
                 "an attachment that is no web address was refused");
        return;
    }
    // Brings the first tab to the front before the file is inserted, so the operator sees where it
    // goes.
    m_pPageControl->SetActivePageIndex(0);
    m_pWorkSheetFrame->ExecuteJs(
        TWorkSheetFrame::InsertFileScript(Quillmead::Vostrel::GetFileNameFromUrl(address), address));
}

void TChatEvaluateForm::QuotedPicturePreview(const std::string& data) {
    Visitor* v = ShownVisitor();
    if (!v) {
        LOG_ERROR("quoteMsgImgPreview ", "v is NULL");
        return;
    }
    const std::string url = data.find("url") != std::string::npos
                                ? Quillmead::Vostrel::GetValueFromCommaText(data, "url")
                                : std::string();
    if (url.empty()) {
        LOG_ERROR("quoteMsgImgPreview ", "url is IsEmpty");
        return;
    }
    // Only a picture already in the visitor's own list is shown; an address the page made up or
    // one no longer listed ends with a log line. The three addresses of a picture are all
    // compared, since the quote may carry any of them.
    const bool known =
        std::any_of(v->chatPics.begin(), v->chatPics.end(), [&](const Quillmead::Vostrel::ChatPic& p) {
            return p.picUrl == url || p.srcUrl == url || p.dataSrc == url;
        });
    if (!known) {
        LOG_ERROR("quoteMsgImgPreview ", "iCurIndex < 0");
        return;
    }
    // The list as it was at the click, shown a moment later.
    Quillmead::Vostrel::ChatPicList copy = v->chatPics;
    // The list is copied because the visitor may be gone when the timer fires. With this window as
    // the timer's context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(200, this, [copy, url] {
        if (auto& show = TVisitorChatDisplayFrame::GetHooks().ShowPictures) show(copy, url, std::string());
    });
}

// The request is never given a page, so the engine opens nothing. An address
// CommonChromiumBeforePopUp takes care of ends here; the rest go through the same checks as a
// clicked link.
void TChatEvaluateForm::chromeChatBeforePopup(QWebEngineNewWindowRequest& request) {
    // No window of the engine's own opens.
    const QString url = request.requestedUrl().toString();
    if (Quillmead::Vostrel::CommonChromiumBeforePopUp(url, request.isUserInitiated())) return;
    std::string target = url.toStdString();
    if (target.find("file:") != std::string::npos) target = DecodeHelper::Decode2URLParamValue(target);
    Quillmead::Vostrel::OpenChatRecordAddress(target);
}

void TChatEvaluateForm::OnEngineMenu(QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
    // The engine's own menu is not shown; the window's is built once the page's report of the
    // spot has come too (the two arrive on separate ways, in either order).
    for (QAction* action : engineMenu->actions()) engineMenu->removeAction(action);
    // What the menu needs is copied out of the request now, because the menu may be built up to
    // 300 ms later, when the request may no longer exist.
    m_menuPicture = request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    m_menuMediaUrl = request ? request->mediaUrl().toString() : QString();
    m_menuPos =
        request && chromeChat ? chromeChat->ChromeWindow->mapToGlobal(request->position()) : QCursor::pos();
    m_menuWaiting = true;
    // With the report already in, the menu still waits for the next turn of the loop, so the
    // engine's own menu call returns first. Otherwise the report or the 300 ms timer opens it,
    // whichever comes first.
    if (m_reportFresh)
        QTimer::singleShot(0, this, &TChatEvaluateForm::ShowPendingMenu);
    else
        m_menuWait.start();
}

// May be called by the report, the wait timer and the zero-delay timer for one right-click; the
// first call clears m_menuWaiting and the others return. Clearing m_reportFresh makes the next
// right-click wait for a report of its own rather than reuse this one.
void TChatEvaluateForm::ShowPendingMenu() {
    if (!m_menuWaiting) return;
    m_menuWaiting = false;
    m_reportFresh = false;
    m_menuWait.stop();
    QMenu* menu = chromeChatBeforeContextMenu();
    if (menu->actions().isEmpty()) {
        // A menu that is never shown is never closed, so WA_DeleteOnClose would not free it.
        delete menu;
        return;
    }
    menu->popup(m_menuPos);
}

// Builds the menu from m_menu and the engine's picture data without showing it. A picture gets the
// download entry but no refresh, plain text gets refresh but no download, and a file gets both.
// The menu frees itself on closing; m_lastMenu then turns null by itself.
QMenu* TChatEvaluateForm::chromeChatBeforeContextMenu() {
    auto* menu = new QMenu(chromeChat ? static_cast<QWidget*>(chromeChat->ChromeWindow) : this);
    menu->setObjectName("ChatRecordMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    m_lastMenu = menu;
    auto add = [this, menu](int id, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { chromeChatContextMenuCommand(id); });
    };
    bool download = false;
    if (m_menuPicture || m_menu.hasFile) {
        // Used up here, so that a later menu offers the download only if a new report names a file
        // again. The file's address and message id stay for the command that follows.
        m_menu.hasFile = false;
        add(kCmdDownload, FormText("TChatEvaluateForm", 10009, "下载"));
        download = true;
    }
    if (m_nType == 2 && download && EvalSwitch(kEvalSwitchWorkOrderAttachment) &&
        CurrentAgentFaces().checks->HasWorkOrderRight()) {
        const std::string url = GetMenuDownloadUrl();
        Visitor* v = ShownVisitor();
        // Emoticons are no attachments.
        if (v && !url.empty() && url.find("/emotion/") == std::string::npos) {
            Quillmead::Vostrel::ChatItem* item =
                CurrentAgentFaces().lookup->FindChatItemByMsgID(v, m_menu.msgId);
            // A message that is not found gives an empty type, which matches none of the four
            // below, so the work-order entry is left out.
            const std::string type = item && item->payload ? item->payload->GetTypeName() : std::string();
            if (type == "text" || type == "file" || type == "audio" || type == "video") {
                if (m_workOrderText.empty())
                    m_workOrderText = AppLanguage::GetInstance()->GetText("TVisitorChatDisplayFrame", 10183,
                                                                          "添加到工单附件");
                add(kCmdWorkOrder, QString::fromStdString(m_workOrderText));
            }
        }
    }
    if (!m_menuPicture) add(kCmdRefresh, FormText("TChatEvaluateForm", 10010, "刷新"));
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    if ((general && general->IsUseChromeDevTool) ||
        (CurrentAgentFaces() && CurrentAgentFaces().settings->IsDevToolsCompany()))
        add(kCmdInspect, FormText("TChromiumFrame", 10000, "审查元素"));
    return menu;
}

// Carries out a menu entry by its id; false means an unknown id or a work-order command without an
// address. Refresh only starts the load, and the chat is drawn again when that load ends.
bool TChatEvaluateForm::chromeChatContextMenuCommand(int command) {
    switch (command) {
        case kCmdRefresh:
            LoadChatRecordPage();
            return true;
        case kCmdDownload: {
            if (!m_menu.msgId.empty()) {
                Run(Quillmead::Vostrel::ChatDisplay::MsgIdCall("markdownload", m_menu.msgId));
                // Cleared once the page has been told, so the same report does not mark the
                // message a second time.
                m_menu.msgId.clear();
            }
            std::string address;
            const std::string media = m_menuMediaUrl.trimmed().toStdString();
            if (m_menu.hasImage && !QString::fromStdString(m_menu.imageUrl).trimmed().isEmpty())
                address = m_menu.imageUrl;
            else if (!media.empty())
                address = media.find("file:") != std::string::npos ? DecodeHelper::Decode2URLParamValue(media)
                                                                   : media;
            else
                address = m_menu.fileUrl;
            Quillmead::Vostrel::OpenChatRecordAddress(MakeAttachmentDownloadUrl(address));
            return true;
        }
        case kCmdWorkOrder: {
            // The address is worked out again at the click rather than kept from when the menu was
            // built. True below means the command was handled, even if AddAttachmentToWorkOrder
            // refuses the address.
            const std::string url = GetMenuDownloadUrl();
            if (url.empty()) return false;
            AddAttachmentToWorkOrder(url);
            return true;
        }
        case kCmdInspect:
            if (chromeChat) chromeChat->TimerShowDevTools.start();
            return true;
        default:
            return false;
    }
}
