/*
 * Shows one visitor's customer page and keeps it in step with the panel, by script calls into a
 * loaded page or by a fresh load per visitor. In script mode a load raises m_bBusy; while it is
 * up, Show parks one id in m_pendingVid and UpdateInfo appends ids to m_updateQueue. A load end
 * starts the 10 s timer and the page's own completion message starts the 300 ms one. Whichever
 * fires first lowers m_bBusy, then delivers the parked visitor and after it the queue. Plain mode
 * uses neither the parked id nor the queue.
 */
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"

#include <QAction>
#include <QPointer>
#include <QWebEnginePage>

#include "Common/config/AppConfig.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::Visitor;
using Quillmead::Vostrel::VisitorPageParams;

namespace {

constexpr int kUpdateVInfoMs = 10000;
constexpr int kRefreshInfoMs = 300;
constexpr int kQueueSpacingMs = 100;
const QString kBlank = QStringLiteral("about:blank");

std::string JsonString(const std::string& text) {
    return Quillmead::Vostrel::JsStringLiteral(text).toStdString();
}

}  // namespace

TVisitorNameCardFrame::TVisitorNameCardFrame(QWidget* owner)
    : TSidePageFrame(owner, QStringLiteral("VisitorNameCardFrame")) {
    tmrUpdateVInfo.setInterval(kUpdateVInfoMs);
    tmrRefreshInfo.setInterval(kRefreshInfoMs);
    // Both timers repeat until their handler stops them, so a tick that comes before m_bRequested
    // is set just waits for the next one.
    connect(&tmrUpdateVInfo, &QTimer::timeout, this, [this] { tmrUpdateVInfoTimer(); });
    connect(&tmrRefreshInfo, &QTimer::timeout, this, [this] { tmrRefreshInfoTimer(); });
    ChromiumFrame1->OnContextMenuCommand = [this](int command) {
        if (command != Quillmead::Vostrel::TChromiumFrame::kCommandRefresh) return false;
        ChromiumFrame1Chromium1ContextMenuCommand();
        return true;
    };
    // Where the engine's menu has its own reload item, it stands for the pane's refresh.
    if (QWebEnginePage* page = ChromiumFrame1->Page()) {
        // Sets the same state as the menu command below but does not call ReloadBrowser, because
        // the triggered action already reloads the page.
        connect(page->action(QWebEnginePage::Reload), &QAction::triggered, this, [this] {
            m_bBusy = true;
            m_pendingVid = m_bScriptMode ? m_shownVid : std::string();
            m_pending = !m_pendingVid.empty();
        });
    }
}

void TVisitorNameCardFrame::ChromiumFrame1Chromium1ContextMenuCommand() {
    // The menu's refresh: the page loads again and, in script mode, gets the shown visitor back
    // once it is ready.
    m_bBusy = true;
    ReloadBrowser();
    // In plain mode the address itself names the visitor, so nothing is parked and the reload
    // alone restores the card.
    m_pendingVid = m_bScriptMode ? m_shownVid : std::string();
    m_pending = !m_pendingVid.empty();
}

TVisitorNameCardFrame::~TVisitorNameCardFrame() = default;

// Read afresh at each call, so a changed setting takes effect at the next Show, UpdateInfo or
// RefreshCard.
bool TVisitorNameCardFrame::JsRefresh() {
    return AppConfig::GetGeneralConfig()->IsJSRefreshCustomerInfo;
}

std::string TVisitorNameCardFrame::BuildCardUrl(const Visitor* visitor) {
    using Quillmead::Vostrel::PageQueryValue;
    auto& urls = Quillmead::Vostrel::TPageUrlManager::Instance();
    VisitorPageParams p;
    // GetVisitorParams returns the params text and also fills p, so it has to run before the tail
    // is put together.
    const std::string params = urls.GetVisitorParams(visitor, p);
    const std::string tail =
        "&vid=" + PageQueryValue(p.visitorID) + "&userId=" + PageQueryValue(p.userId) +
        "&imType=" + PageQueryValue(p.imType) + "&imAccount=" + PageQueryValue(p.imAccount) +
        "&cookieId=" + PageQueryValue(p.cookieId) + "&contactId=" + PageQueryValue(p.contactId) +
        "&msgId=" + PageQueryValue(p.msgId) + "&params=" + params +
        "&sourceType=1&sourceId=" + PageQueryValue(p.msgId);
    return urls.GetPageUrl(33, tail);
}

// Returns no braces; callers wrap the text in "({" and "})". The curvisitor member is a comparison
// of pointers, not of ids, and is written only when withCurrent is set: the same non-null pointer
// passed twice gives true, a null visitor gives false.
std::string TVisitorNameCardFrame::BuildVisitorJson(const Visitor* visitor, const Visitor* current,
                                                    bool withCurrent) {
    VisitorPageParams p;
    Quillmead::Vostrel::TPageUrlManager::Instance().GetVisitorParams(visitor, p);
    std::string out = "\"vid\":" + JsonString(p.visitorID);
    if (withCurrent)
        out += std::string(",\"curvisitor\":") + (visitor && visitor == current ? "true" : "false");
    out += ",\"userId\":" + JsonString(p.userId) + ",\"contactId\":" + JsonString(p.contactId) +
           ",\"msgId\":" + JsonString(p.msgId) + ",\"cookieId\":" + JsonString(p.cookieId) +
           ",\"imType\":" + JsonString(p.imType) + ",\"extraInfo\":" + JsonString(p.extraInfo);
    return out;
}

void TVisitorNameCardFrame::Show(Visitor* visitor, bool /*refresh*/) {
    try {
        // One slot only: of several selections made during a load, the last one replaces the
        // others.
        if (m_bBusy && m_bScriptMode) {
            m_pendingVid = visitor ? visitor->id : std::string();
            m_pending = true;
            return;
        }
        m_pending = false;
        if (!visitor) {
            if (!ChromiumFrame1->Page())
                LOG_ERROR("TVisitorNameCardFrame::Show line", "chromium->Browser is NULL 1");
            else if (RecordedUrl() != kBlank)
                RunScript(QStringLiteral("window.deleteHrefSearch();"), "TVisitorNameCardFrame::Show line");
            LoadPage(kBlank);
            // The blank page has none of the card's functions, so the next visitor in script mode
            // must go through a full load.
            m_bCardLoaded = false;
            return;
        }
        if (!JsRefresh()) {
            LoadPlain(visitor);
            return;
        }
        if (!m_bCardLoaded || !m_bScriptMode) {
            ScriptModeLoad(visitor);
            // Set when the load is requested, not when it ends. Until the page is ready it is
            // m_bBusy that holds scripts back.
            m_bCardLoaded = true;
            return;
        }
        RunScript(QString::fromStdString("window.getVisitorInfo({" +
                                         BuildVisitorJson(visitor, nullptr, false) + "});"),
                  "TVisitorNameCardFrame::Show line");
        m_pendingVid.clear();
        m_shownVid = visitor->id;
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorNameCardFrame::Show :", e.what());
    }
}

// Goes straight to a full load: neither the busy flag nor the setting is looked at, and a null
// visitor changes nothing.
void TVisitorNameCardFrame::Show(Visitor* visitor) {
    ScriptModeLoad(visitor);
}

// Parks the very visitor being loaded, so once the page is ready UpdatePendingVisitor sends its
// data by script too, unless a later Show has put another id in the slot. The state is complete
// before LoadPage, as load-end handling reads it.
void TVisitorNameCardFrame::ScriptModeLoad(Visitor* visitor) {
    if (!visitor) return;
    m_bBusy = true;
    m_pendingVid = visitor->id;
    m_pending = true;
    m_bRequested = true;
    m_shownVid = visitor->id;
    m_bScriptMode = true;
    const std::string url = BuildCardUrl(visitor);
    // The page's path only: the query holds the visitor's identity.
    LOG_INFO("TVisitorNameCardFrame::Show", "URL: card page for a visitor (script mode)");
    LoadPage(QString::fromStdString(url));
}

// Leaves script mode and drops the parked visitor, so a timer still running has nothing to
// deliver. If the setting is on again later, Show finds m_bScriptMode false and makes a full
// script-mode load.
void TVisitorNameCardFrame::LoadPlain(Visitor* visitor) {
    if (!visitor) return;
    m_bBusy = false;
    m_pendingVid.clear();
    m_pending = false;
    m_bRequested = true;
    m_bScriptMode = false;
    m_shownVid = visitor->id;
    LoadPage(QString::fromStdString(BuildCardUrl(visitor) + "&fromFaq=1"));
}

void TVisitorNameCardFrame::UpdateInfo(Visitor* visitor, Visitor* current) {
    try {
        if (m_bBusy && m_bScriptMode) {
            // Queued only: the visitor to show stays the one the panel asked for, so a changed
            // visitor that is not in front never takes the card.
            if (visitor) m_updateQueue.push_back(visitor->id);
            return;
        }
        if (!visitor) return;
        if (!JsRefresh()) {
            // Without scripts an update means replacing the whole page, so only the visitor in
            // front gets one.
            if (visitor == current) LoadPlain(visitor);
            return;
        }
        if (!m_bCardLoaded || !m_bScriptMode) {
            ScriptModeLoad(visitor);
            m_bCardLoaded = true;
            return;
        }
        RunScript(QString::fromStdString("window.delelateVisitorInfo({" +
                                         BuildVisitorJson(visitor, current, true) + "});"),
                  "TVisitorNameCardFrame::UpdateInfo");
        m_shownVid = visitor->id;
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorNameCardFrame::UpdateInfo :", e.what());
    }
}

// In script mode the caller decides what m_bCardLoaded becomes: passing loaded as false makes the
// next Show load the page again instead of calling its script. With reload set, a null visitor
// returns before the flag is touched. Outside script mode the card is reloaded plainly.
void TVisitorNameCardFrame::RefreshCard(Visitor* visitor, bool reload, bool loaded) {
    if (JsRefresh() && m_bScriptMode) {
        if (reload) {
            if (!visitor) return;
            ScriptModeLoad(visitor);
        }
        m_bCardLoaded = loaded;
        return;
    }
    LoadPlain(visitor);
}

bool TVisitorNameCardFrame::OnPageMessage(const QString& name, const QStringList& args) {
    if (name != QLatin1String("click")) return false;
    // Starting a running timer restarts it, so a repeated message moves the 300 ms on.
    if (args.value(0) == QLatin1String("visitorInfoCompleted")) tmrRefreshInfo.start();
    return true;
}

void TVisitorNameCardFrame::OnLoadEnd(bool ok, int httpStatus) {
    // Started after failed loads as well, so m_bBusy cannot stay up for lack of a completion
    // message. A second load end within the 10 s does not lengthen the wait.
    if (!tmrUpdateVInfo.isActive()) tmrUpdateVInfo.start();
    m_bRequested = true;
    if (ok && httpStatus == 200)
        RunScript(QString::fromStdString(Quillmead::Vostrel::MakeHandleMessageJs()),
                  "TVisitorNameCardFrame:: LoadEnd");
}

// The fallback for a page that never reports completion. With a load end at 0 s and the message at
// 1 s, the other timer clears m_bBusy at 1.3 s and this one, at 10 s, only stops itself.
void TVisitorNameCardFrame::tmrUpdateVInfoTimer() {
    if (!m_bRequested) {
        LOG_INFO("TVisitorNameCardFrame::ChromiumFrame1Chromium1LoadEnd", "js:");
        return;
    }
    tmrUpdateVInfo.stop();
    if (!m_bBusy) return;
    m_bBusy = false;
    if (m_bScriptMode) {
        UpdatePendingVisitor();
        FlushUpdateQueue();
    }
}

void TVisitorNameCardFrame::tmrRefreshInfoTimer() {
    if (!m_bRequested) {
        LOG_INFO("TVisitorNameCardFrame::ChromiumFrame1Chromium1LoadEnd", "js:");
        return;
    }
    tmrRefreshInfo.stop();
    if (m_bScriptMode) {
        // Must be lowered first: while it is up, UpdateInfo would put every id back into the queue
        // instead of sending it.
        m_bBusy = false;
        UpdatePendingVisitor();
        FlushUpdateQueue();
    }
}

void TVisitorNameCardFrame::UpdatePendingVisitor() {
    if (!m_bCardLoaded || !m_pending) return;
    // The request is taken out before anything is called, so it is delivered once.
    const std::string vid = m_pendingVid;
    m_pendingVid.clear();
    m_pending = false;
    Visitor* visitor = vid.empty() ? nullptr : Quillmead::Vostrel::SidePanelVisitorById(vid);
    if (!visitor) {
        // Gone while the page loaded, or none asked for: the card shows who is in front now, or
        // nothing.
        if (!vid.empty())
            LOG_INFO("TVisitorNameCardFrame::UpdatePendingVisitor", "the visitor has gone: " + vid);
        visitor = Quillmead::Vostrel::SidePanelCurrentVisitor();
        if (!visitor) {
            Show(nullptr, false);
            return;
        }
    }
    // Passed as both arguments, so the page is told this is the current visitor, and with the
    // setting off UpdateInfo still accepts it.
    UpdateInfo(visitor, visitor);
}

void TVisitorNameCardFrame::FlushUpdateQueue() {
    std::vector<std::string> taken;
    // Swapped out whole, so updates queued from here on collect in a fresh list.
    taken.swap(m_updateQueue);
    FlushNext(std::move(taken));
}

// With three ids the first goes out at once, the second after 100 ms and the third after 200 ms.
// If a new load starts in between, UpdateInfo moves the remaining ids back into m_updateQueue as
// their turns come. A visitor who has gone still uses up its turn.
void TVisitorNameCardFrame::FlushNext(std::vector<std::string> rest) {
    // One update per turn of the event loop, 100 ms apart: the page gets time for each and the
    // operator's window stays responsive.
    if (rest.empty()) return;
    const std::string vid = rest.front();
    rest.erase(rest.begin());
    if (Visitor* visitor = Quillmead::Vostrel::SidePanelVisitorById(vid))
        UpdateInfo(visitor, Quillmead::Vostrel::SidePanelCurrentVisitor());
    else
        LOG_INFO("TVisitorNameCardFrame::FlushUpdateQueue", "the visitor has gone: " + vid);
    if (rest.empty()) return;
    QPointer<TVisitorNameCardFrame> self(this);
    QTimer::singleShot(kQueueSpacingMs, this, [self, rest = std::move(rest)]() mutable {
        if (self) self->FlushNext(std::move(rest));
    });
}
