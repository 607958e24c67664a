// Which pages may ask the client to send content to the visitor in front ("SendThirdFUM", bus
// event 193): only the service's own pages, never a frame of another origin inside them, and,
// while the main window holds the rule, only the pane the operator has in front.

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>
#include <QWebEnginePage>

#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {
namespace {

using webtest::App;
using webtest::PageUrl;

class SendRequests : public IMsgBase {
public:
    SendRequests() { CMsgCenter::GetInstance()->RegMsg(MSG_ON_SEND_THIRD_FUM, this); }
    ~SendRequests() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto s = std::dynamic_pointer_cast<CNormalStringData>(data)) texts.push_back(s->m_strValue);
    }
    std::vector<std::string> texts;
};

bool LoadAndWait(TChromiumFrame& frame, const QString& address, const QString& title) {
    frame.LoadUrl(address);
    return Quillmead::Vostrel::Test::WaitUntil([&] { return frame.Page()->title() == title; }, 30000);
}

struct FrontRule {
    FrontRule() { TChromiumFrame::SetVisitorSendsOnlyInFront(true); }
    ~FrontRule() { TChromiumFrame::SetVisitorSendsOnlyInFront(false); }
};

TEST(SendToVisitorGate, AForeignFrameInsideAServicePageIsRefused) {
    App();
    SendRequests bus;
    TChromiumFrame frame;
    frame.resize(400, 300);
    frame.show();
    ASSERT_TRUE(LoadAndWait(frame, PageUrl("send-fum.html?outside"), "send-fum"));
    // The other-origin frame has loaded and asked (its "frame" call is refused the same way).
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return frame.Bridge()->RefusedCount() >= 2; }, 30000));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(bus.texts.empty());

    // The service page itself may ask.
    frame.ExecuteJavaScriptEx("sendFum('hello')");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !bus.texts.empty(); }, 10000));
    EXPECT_EQ(bus.texts, std::vector<std::string>{R"({"msgType":"text","text":"hello"})"});
}

TEST(SendToVisitorGate, OnlyThePaneInFrontMaySendWhileTheRuleHolds) {
    App();
    SendRequests bus;
    QStackedWidget panes;
    panes.resize(400, 300);
    auto* front = new TChromiumFrame(&panes);
    auto* behind = new TChromiumFrame(&panes);
    panes.addWidget(front);
    panes.addWidget(behind);
    panes.setCurrentWidget(front);
    panes.show();
    ASSERT_TRUE(LoadAndWait(*front, PageUrl("send-fum.html?front"), "send-fum"));
    ASSERT_TRUE(LoadAndWait(*behind, PageUrl("send-fum.html?behind"), "send-fum"));

    // Without the rule (no main window), both may.
    behind->ExecuteJavaScriptEx("sendFum('behind-free')");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return bus.texts.size() == 1; }, 10000));

    FrontRule rule;
    LogCapture log;
    const auto refused = [&] { return log.Lines("a page not in front asked to send to the visitor").size(); };
    behind->ExecuteJavaScriptEx("sendFum('behind')");
    front->ExecuteJavaScriptEx("sendFum('front')");
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bus.texts.size() >= 2 && refused() >= 1; }, 10000));
    Quillmead::Vostrel::Test::Settle();
    ASSERT_EQ(bus.texts.size(), 2u);
    EXPECT_NE(bus.texts[1].find("\"front\""), std::string::npos);

    // The operator brings the other pane to the front: now that one may, the first may not.
    panes.setCurrentWidget(behind);
    front->ExecuteJavaScriptEx("sendFum('front-hidden')");
    behind->ExecuteJavaScriptEx("sendFum('behind-shown')");
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return bus.texts.size() >= 3 && refused() >= 2; }, 10000));
    Quillmead::Vostrel::Test::Settle();
    ASSERT_EQ(bus.texts.size(), 3u);
    EXPECT_NE(bus.texts[2].find("behind-shown"), std::string::npos);

    // A minimised window has no pane in front.
    panes.showMinimized();
    (void)Quillmead::Vostrel::Test::WaitUntil([&] { return panes.isMinimized(); }, 3000);
    if (panes.isMinimized()) {
        behind->ExecuteJavaScriptEx("sendFum('minimised')");
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return refused() >= 3; }, 10000));
        Quillmead::Vostrel::Test::Settle();
        EXPECT_EQ(bus.texts.size(), 3u);
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
