#include "forms/MainForm/UnitHarrowickForm.h"

#include <QLabel>
#include <QProcess>
#include <QWebEnginePage>

#include "Common/FileUtil.h"
#include "Common/config/TBaseConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "forms/MainForm/HarrowickRules.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

// On every body click: the confirm element reports the page's times, the close element asks to
// close; anything else reports nothing.
const char kClickListener[] = R"JS((function () {
  if (window.__vostrelLogFetch) return;
  window.__vostrelLogFetch = true;
  document.body.addEventListener("click", function (e) {
    var c = (e.target && typeof e.target.className === "string") ? e.target.className : "";
    if (c.indexOf("sureBtn") >= 0) app.click("GetLog," + (typeof window.getTime === "function" ? window.getTime() : ""));
    else if (c.indexOf("closeBtn") >= 0) app.click("closeWindow,,");
    else app.click(undefined);
  }, true);
})();)JS";

}  // namespace

THarrowickForm::THarrowickForm(QWidget* owner)
    : TSinglePageForm(
          owner, 480, 438, false,
          QString::fromStdString(AppLanguage::GetInstance()->GetText("THarrowickForm", 10000, "获取日志"))) {
    setObjectName("HarrowickForm");
    setWindowTitle(imgTitle->text());
    pageUrl =
        QString::fromStdString(Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(kLogFetchPage));
    Timer1.setInterval(1500);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { ChromiumFrame1->LoadUrl(pageUrl); });
    if (QWebEnginePage* page = ChromiumFrame1->Page())
        connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            if (ok) ChromiumFrame1->ExecuteJavaScriptEx(QString::fromLatin1(kClickListener));
        });
    ChromiumFrame1->SetMessageHandler(
        [this](const QString& name, const QStringList& args) { return OnPageMessage(name, args); });
    connect(
        this, &THarrowickForm::LogFetchReported, this, [this](const QString& r) { OnReport(r); },
        Qt::QueuedConnection);
}

THarrowickForm::~THarrowickForm() {
    ChromiumFrame1->SetMessageHandler({});
}

QString THarrowickForm::ToolPath() {
    const IniFile global(TBaseConfig::MakeConfigFileName(""));
    const std::string path = global.ReadString("General", "HarrowickPath", "");
    return QString::fromStdString(path.empty() ? FileUtil::GetProgramDir() + "Harrowick" : path);
}

void THarrowickForm::showEvent(QShowEvent* event) {
    TSinglePageForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        Timer1.start();
    }
}

void THarrowickForm::ReloadPage() {
    if (QWebEnginePage* page = ChromiumFrame1->Page()) page->triggerAction(QWebEnginePage::Reload);
}

bool THarrowickForm::OnPageMessage(const QString& name, const QStringList& args) {
    if (name != QLatin1String("click")) return false;
    const QString text = args.value(0);
    if (text.contains("closeWindow")) {
        if (ShadowForm) ShadowForm->hide();
        CloseWindow();
        return true;
    }
    if (text.contains("GetLog")) {
        emit LogFetchReported(text);
        return true;
    }
    return false;
}

void THarrowickForm::OnReport(const QString& report) {
    if (report.isEmpty()) return;
    if (ShadowForm) ShadowForm->hide();
    CloseWindow();
    std::vector<std::string> args;
    std::string reason;
    if (!Quillmead::Vostrel::LogFetchArguments(report.toStdString(),
                                               AppLanguage::GetInstance()->GetLanguage(), args, reason)) {
        LOG_WARN("OnHarrowick", "the log tool is not started: " + reason);
        return;
    }
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    const QString tool = ToolPath();
    if (!QProcess::startDetached(tool, arguments, QString::fromStdString(FileUtil::GetProgramDir())))
        LOG_ERROR("OnHarrowick : ShellExecute ", "Open fail!");
}
