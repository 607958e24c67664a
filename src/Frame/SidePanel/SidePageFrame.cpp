/*
 * Hosts one embedded web page that fills a side panel widget and turns its events into two virtual
 * hooks. Script messages arrive at OnPageMessage and finished loads at OnLoadEnd; the versions
 * here do nothing, so a derived pane overrides what it needs. LoadPage passes an address to the
 * page host and RecordedUrl reads back the recorded one, which lets a pane compare before it loads
 * again. The free functions encode text for addresses and scripts, and find visitors through the
 * current agent.
 */
#include "Frame/SidePanel/SidePageFrame.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "Common/EncodingUtil.h"
#include "Common/PageJson.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

TSidePageFrame::TSidePageFrame(QWidget* owner, const QString& objectName) : QWidget(owner) {
    setObjectName(objectName);
    ChromiumFrame1 = new TChromiumFrame(this);
    ChromiumFrame1->setObjectName(QStringLiteral("ChromiumFrame1"));
    ChromiumFrame1->EnabledProgressBar(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ChromiumFrame1);
    if (TTestExtension* bridge = ChromiumFrame1->Bridge()) bridge->SetTopFrameOnly(true);
    ChromiumFrame1->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    if (QWebEnginePage* page = ChromiumFrame1->Page()) {
        // The handler outlives this constructor, so it holds its own copy of the object name for
        // the log line. Started and stopped loads match neither branch and do not reach OnLoadEnd.
        connect(page, &QWebEnginePage::loadingChanged, this,
                [this, name = objectName](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
                        OnLoadEnd(true, 200);
                    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
                        // An error code is an HTTP status only in this domain: a 404 answer is
                        // passed on as 404, while a failed name lookup has a code of another
                        // domain and becomes 0.
                        const int status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                               ? info.errorCode()
                                               : 0;
                        // The path only: the query holds the visitor's identity.
                        LOG_WARN(name.toStdString() + "::LoadEnd",
                                 "page did not load: status " + std::to_string(status) + " " +
                                     info.url().host().toStdString() + info.url().path().toStdString());
                        OnLoadEnd(false, status);
                    }
                });
    }
}

TSidePageFrame::~TSidePageFrame() = default;

QString TSidePageFrame::RecordedUrl() const {
    return ChromiumFrame1->pageUrl;
}

void TSidePageFrame::LoadPage(const QString& url) {
    ChromiumFrame1->LoadUrl(url);
}

bool TSidePageFrame::RunScript(const QString& code, const char* category) {
    if (!ChromiumFrame1->Page()) {
        LOG_ERROR(category, "chromium->Browser is NULL");
        return false;
    }
    return ChromiumFrame1->ExecuteJavaScriptEx(code);
}

void TSidePageFrame::ReloadBrowser() {
    if (QWebEnginePage* page = ChromiumFrame1->Page()) page->triggerAction(QWebEnginePage::Reload);
}

bool TSidePageFrame::OnPageMessage(const QString&, const QStringList&) {
    return false;
}

void TSidePageFrame::OnLoadEnd(bool, int) {}

std::string PageQueryValue(std::string_view text) {
    return EncodeHelper::Encode2URLParamValue(text);
}

QString JsStringLiteral(std::string_view text) {
    std::string body;
    PageJson::AppendStringBody(body, text);
    // JSON allows the two line separators raw; older script engines end a line there.
    QString out = QString::fromStdString(body);
    // These replacements must follow AppendStringBody: done before it, their backslashes would
    // themselves be escaped and the page would receive the six characters of the escape instead of
    // the separator.
    out.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    out.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

AgentFaces SidePanelAgent() {
    return CurrentAgentFaces();
}

Visitor* SidePanelCurrentVisitor() {
    const AgentFaces agent = CurrentAgentFaces();
    // The agent is tested before its lookup is used, so a call made before the agent exists gives
    // null.
    return agent ? agent.lookup->GetCurVisitor() : nullptr;
}

Visitor* SidePanelVisitorById(const std::string& vid) {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && !vid.empty() ? agent.lookup->GetVisitorByID(vid) : nullptr;
}

}  // namespace Quillmead::Vostrel
