#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <vector>

#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

// A page host that keeps its bridge calls and the page's script errors.
struct ReloadHost {
    ReloadHost() {
        frame.resize(400, 300);
        frame.show();
        frame.SetMessageHandler([this](const QString& name, const QStringList& args) {
            calls.push_back(name + " " + args.join(QLatin1Char(' ')));
            return false;
        });
        frame.OnConsoleMessage = [this](int severity, const QString& message) {
            if (severity >= 4) errors.push_back(message);
        };
    }
    bool Has(const QString& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    bool appReady = (webtest::App(), true);
    TChromiumFrame frame;
    std::vector<QString> calls;
    std::vector<QString> errors;
};

// Pages that leave themselves while their channel is being set up: the answers meant for the
// page that went must not reach the page that came, and the last page's calls still arrive.
TEST(AppBridgeReload, APageLeftDuringItsChannelSetUpLeavesTheNextOneWorking) {
    ReloadHost host;
    host.frame.LoadUrl(webtest::PageUrl("pagebridge/reload.html?left=40"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return host.Has("Notify stayed "); }, 15000));
    EXPECT_TRUE(host.Has("Notify round 0"));
    for (const QString& e : host.errors) ADD_FAILURE() << e.toStdString();
}

}  // namespace
}  // namespace Quillmead::Vostrel
