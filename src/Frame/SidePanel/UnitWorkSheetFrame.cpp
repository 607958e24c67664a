/*
 * Shows the work-order page for a visitor and runs scripts in it once it is ready. Show lowers
 * m_bPageReady with each load and the page's "loadend" message raises it. ExecuteJs runs a script
 * at once or keeps it in m_strPendingJs, from where the message or the short timer takes it.
 */
#include "Frame/SidePanel/UnitWorkSheetFrame.h"

#include "Frame/BrowserFrame/PageUrlManager.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::PageQueryValue;
using Quillmead::Vostrel::Visitor;

namespace {

constexpr int kExecuteJsMs = 100;
constexpr int kExecuteJsRetries = 3;

}  // namespace

TWorkSheetFrame::TWorkSheetFrame(QWidget* owner) : TSidePageFrame(owner, QStringLiteral("WorkSheetFrame")) {
    tmrForExecuteJs.setInterval(kExecuteJsMs);
    tmrForExecuteJs.setSingleShot(true);
    connect(&tmrForExecuteJs, &QTimer::timeout, this, [this] { tmrForExecuteJsTimer(); });
}

TWorkSheetFrame::~TWorkSheetFrame() = default;

std::string TWorkSheetFrame::BuildWorkSheetUrl(const Visitor* visitor, const std::string& msgId) {
    auto& urls = Quillmead::Vostrel::TPageUrlManager::Instance();
    Quillmead::Vostrel::VisitorPageParams p;
    // Fills p as well as returning the text, so it comes before the tail is built.
    const std::string params = urls.GetVisitorParams(visitor, p);
    const std::string unionId = visitor ? visitor->unionId.str() : std::string();
    const std::string tail =
        "&vid=" + PageQueryValue(p.visitorID) + "&userId=" + PageQueryValue(p.userId) +
        "&imType=" + PageQueryValue(p.imType) + "&imAccount=" + PageQueryValue(p.imAccount) +
        "&cookieId=" + PageQueryValue(p.cookieId) + "&contactId=" + PageQueryValue(p.contactId) +
        "&msgId=" + PageQueryValue(msgId.empty() ? p.msgId : msgId) + "&unionId=" + PageQueryValue(unionId) +
        "&params=" + params;
    return urls.GetPageUrl(35, tail);
}

QString TWorkSheetFrame::InsertFileScript(const std::string& fileName, const std::string& fileUrl) {
    // The inner call is built as a script text of its own and handed to setTimeout as one
    // string literal, so a quote in a name stays data at both levels.
    const QString inner =
        QStringLiteral("insertFile({fileName: %1, fileUrl: %2});")
            .arg(Quillmead::Vostrel::JsStringLiteral(fileName), Quillmead::Vostrel::JsStringLiteral(fileUrl));
    return QStringLiteral("setTimeout(%1, 100)")
        .arg(Quillmead::Vostrel::JsStringLiteral(inner.toStdString()));
}

void TWorkSheetFrame::Show(Visitor* visitor, bool forced, const std::string& msgId) {
    if (!visitor) {
        m_nRetries = 0;
        m_bPageReady = false;
        LoadPage(QStringLiteral("about:blank"));
        return;
    }
    const QString url = QString::fromStdString(BuildWorkSheetUrl(visitor, msgId));
    // The same address is left alone, keeping what the operator has entered in the page, unless
    // the caller forces a reload.
    if (url != RecordedUrl() || forced) {
        m_nRetries = 0;
        // Lowered before the load, so a script arriving now waits for the new page.
        m_bPageReady = false;
        LoadPage(url);
    }
}

void TWorkSheetFrame::ExecuteJs(const QString& script) {
    if (script.isEmpty()) return;
    m_nRetries = 0;
    if (m_bPageReady) {
        RunScript(script, "TWorkSheetFrame::ExecuteJs");
        m_strPendingJs.clear();
        return;
    }
    m_strPendingJs = script;
    tmrForExecuteJs.start();
}

void TWorkSheetFrame::tmrForExecuteJsTimer() {
    tmrForExecuteJs.stop();
    if (m_strPendingJs.isEmpty()) return;
    if (m_bPageReady) {
        RunScript(m_strPendingJs, "TWorkSheetFrame::tmrForExecuteJsTimer");
        m_strPendingJs.clear();
        return;
    }
    // Three re-arms: the timer fires at 100, 200, 300 and 400 ms and then gives up. The script
    // stays kept, though, and still runs when "loadend" arrives.
    if (m_nRetries < kExecuteJsRetries) {
        ++m_nRetries;
        tmrForExecuteJs.start();
    }
}

bool TWorkSheetFrame::OnPageMessage(const QString& name, const QStringList& args) {
    // args.value(0) is an empty string for an empty list, so a message without arguments is simply
    // declined.
    if (name != QLatin1String("Notify") || args.value(0) != QLatin1String("loadend")) return false;
    m_bPageReady = true;
    tmrForExecuteJs.stop();
    if (!m_strPendingJs.isEmpty()) {
        RunScript(m_strPendingJs, "TWorkSheetFrame::loadend");
        m_strPendingJs.clear();
    }
    return true;
}
