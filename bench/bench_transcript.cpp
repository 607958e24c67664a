// The transcript pane on the stand-in's chat-record page. (1) A 1,000-message chat rendered by
// the page, against setHtml of the same markup in another view in the same run: within 2x.
// (2) A new item shown live (event 119 to the page's acknowledgement), against a runJavaScript
// round trip of an empty function: within 3x.
//
// The live item (timed in the page with performance.now, 200 items on a record of 1,000): the
// page counted its items for every acknowledgement (and once more for its state) with the length
// of a live getElementsByClassName collection, which walks the whole record again after each
// change: 0.33 ms of the item's 0.7 ms of script. It now keeps the count as items go in and out
// (also right where a message's own markup carries an item's class). The page's journal of
// calls is written after the call, so the acknowledgement no longer waits for it (0.02-0.03 ms).
// What is left in the page is the item's build (about 0.15 ms) and the bridge's send of the
// acknowledgement (about 0.2 ms; 0.02 ms when the same send runs in a warm loop, so most of it
// is the engine's channel transport waking cold on a loaded machine). On the UI thread the
// item's addition and its event up to the pane come to some 16,000 instructions (callgrind), far
// under the round trip. Figure 2 went from 2.48-3.05 (quiet) to 1.82-2.05 at load 8-22 (round
// trip 420-560 us; five runs, median 2.01); in spells where the round trip drops to 140-300 us
// the fixed page work weighs more: 2.8-3.5 against 4.65 for the page before. Figure 1 stays
// 0.3-1.0 (its chunks build faster without the walks).

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "session/FastServerDetector.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

QVariant Eval(QWebEnginePage* page, const QString& script) {
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page->runJavaScript(script, [answer](const QVariant& v) { *answer = {true, v}; });
    SpinUntil([&] { return answer->first; }, 10000);
    return answer->second;
}

void Say(VChatItems* chat, int i) {
    SendInfo info;
    info.authorKind = i % 2 ? ChatAuthor::Operator : ChatAuthor::Visitor;
    info.authorId = i % 2 ? "12" : "v1";
    info.chatMsgId = "m" + std::to_string(i);
    info.time = 1'800'000'000'000 + i;
    info.status = 1;
    info.authorName = i % 2 ? "Alice" : "Visitor";
    chat->AddTextItem(info, "message number " + std::to_string(i) + " with <b>some</b> text", "", "", "", "");
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    InitBrowserEngine("NewCef/Cache_bench");
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);

    testservice::TestServiceOptions options;
    options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
    testservice::TestService service(options);
    if (!service.Start()) return 1;
    SessionContext::GetInstance().SetConfiguredServers({service.BaseUrl()});
    TFastServerDetector::GetInstance()->SetFastServerUrl(service.BaseUrl());

    auto agent = std::make_unique<BusinessAgent>();
    g_BusinessAgent = agent.get();
    agent->LoginOperator->id = "12";
    agent->LoginOperator->name = "Alice";
    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));
    v->state = VisitorState::Chatting;
    auto* chat = new VChatItems();
    chat->mid = "mid-v1";
    chat->SetVisitor(v);
    chat->SetOperator(agent->LoginOperator.get());
    v->currentChat = chat;
    for (int i = 0; i < 1000; ++i) Say(chat, i);
    SpinUntil([] { return false; }, 200);  // the items' own announcements
    agent->CurVisitor = v;

    int lastCount = -1, acks = 0;
    {
        TVisitorChatDisplayFrame frame;
        frame.resize(700, 500);
        frame.show();
        frame.OnPageRendered = [&](const std::string& detail) {
            ++acks;
            const auto at = detail.find("\"count\":");
            if (detail.find("\"call\":\"render\"") != std::string::npos && at != std::string::npos)
                lastCount = std::atoi(detail.c_str() + at + 8);
        };
        frame.LoadVisitorBrowserUrl();
        if (!SpinUntil([&] { return frame.CountedLoads() >= 1 && lastCount == 1000; }, 30000)) {
            std::fprintf(stderr, "the chat-record page did not render\n");
            return 1;
        }
        QWebEnginePage* page = frame.chrmChatDisplay->chromium();
        const QString markup = "<html><body>" +
                               Eval(page, "document.getElementById('records').outerHTML").toString() +
                               "</body></html>";
        QWebEngineView other;
        other.resize(700, 500);
        other.show();

        std::vector<double> renders, plains;
        for (int round = 0; round < 5; ++round) {
            lastCount = -1;
            QElapsedTimer clock;
            clock.start();
            frame.UpdateVisitorChatDispalyImpl();
            SpinUntil([&] { return lastCount == 1000; }, 30000);
            renders.push_back(clock.nsecsElapsed() / 1e6);
            bool loaded = false;
            auto c =
                QObject::connect(other.page(), &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
            clock.restart();
            other.setHtml(markup);
            SpinUntil([&] { return loaded; }, 30000);
            plains.push_back(clock.nsecsElapsed() / 1e6);
            QObject::disconnect(c);
        }
        benchratio::Print("a 1,000-message chat rendered by the chat page", Median(renders),
                          "setHtml of the same markup", Median(plains), "ms", 2.0);

        constexpr int kItems = 200;
        std::vector<double> live, empty;
        for (int i = 0; i < kItems; ++i) {
            const int before = acks;
            QElapsedTimer clock;
            clock.start();
            Say(chat, 1000 + i);
            SpinUntil([&] { return acks > before; }, 10000);
            live.push_back(clock.nsecsElapsed() / 1e3);
            bool back = false;
            clock.restart();
            page->runJavaScript("(function(){})()", [&](const QVariant&) { back = true; });
            SpinUntil([&] { return back; }, 10000);
            empty.push_back(clock.nsecsElapsed() / 1e3);
        }
        benchratio::Print("a new item shown live (event 119 to the page's acknowledgement)", Median(live),
                          "a runJavaScript round trip of an empty function", Median(empty), "us", 3.0);
    }
    agent->CurVisitor = nullptr;
    g_BusinessAgent = nullptr;
    agent.reset();
    service.Stop();
    dispatch_set_main_window(nullptr);
    ShutdownBrowserEngine();
    return benchratio::ExitCode();
}
