// The evaluation window's chat-record page: a 500-item chat shown in the window
// (RenderChatRecord to the page's acknowledgement of its render), against runJavaScript handing
// the same items to a page function that only parses them, in the same run: within 1.5x. The
// window's own share of it (reading the records, building and handing over the scripts) is
// printed against the same baseline.
//
// The 1.5x goal is met on a quiet machine only, and not on a loaded one: 1.23-1.78x before
// (5.7-7.2 ms against 3.3-4.4 ms), 1.8-3.5x with the shared machine at a load of 20-27 (9-11 ms
// against 3.2-4.4 ms), which stretches the page's process more than the one hand-over of the
// baseline. The baseline is one hand-over of ready JSON; the render must also write the 500
// records' JSON from the chat and check it before the page can start on it, hand over the calls
// around the render, and the page builds the items in view before it acknowledges. The window
// hands the page its emptyRecord before it writes the records, so the old record goes
// meanwhile; records without picture or file tags skip the picture passes (0.5 ms of 500
// records); the page lays out only what is in view and builds the older items after its
// acknowledgement. The window's own part is 2.3 ms now (2.9-3.1 ms before, at the same load):
// the records' writer 1.0 ms, the check of the list 0.4 ms, the hand-over of the script 0.7 ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/ChatItems.h"
#include "model/ImgNodeFlags.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "session/FastServerDetector.h"
#include "session/SessionContext.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kItems = 500;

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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    auto* chat = new VChatItems();
    chat->mid = "chat-1";
    chat->SetVisitor(v);
    for (int i = 0; i < kItems; ++i) Say(chat, i);
    v->pastChats.push_back(chat);
    TWaitForEvalue* entry = agent->WaitForEvalueList->AddWaitForEvalue("v1", "chat-1", "ck", "v1", "", 0, "",
                                                                       "", "", "web", 0, "", "");
    SpinUntil([] { return false; }, 200);

    int lastCount = -1;
    {
        TChatEvaluateForm form(nullptr, 0);
        form.OnPageRendered = [&](const std::string& detail) {
            const auto at = detail.find("\"count\":");
            if (detail.find("\"call\":\"render\"") != std::string::npos && at != std::string::npos)
                lastCount = std::atoi(detail.c_str() + at + 8);
        };
        form.ShowDialog(entry, nullptr);
        if (!SpinUntil([&] { return form.PageReady() && lastCount == kItems; }, 30000)) {
            std::fprintf(stderr, "the chat-record page did not render\n");
            return 1;
        }
        QWebEnginePage* page = form.chromeChat->chromium();
        std::string items = GetChatItemsJson(*chat, true);
        InsertFlagToImgNode(items);
        const QString parseOnly = QString::fromStdString("(function(d){return d.length;})([" + items + "])");

        std::vector<double> renders, handed, parses;
        for (int round = 0; round < 7; ++round) {
            lastCount = -1;
            QElapsedTimer clock;
            clock.start();
            form.RenderChatRecord(v, "chat-1", true, "chat-1");
            handed.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([&] { return lastCount == kItems; }, 30000);
            renders.push_back(clock.nsecsElapsed() / 1e6);
            // Each figure starts with the page at rest (its layout and paint done).
            SpinUntil([] { return false; }, 300);
            bool back = false;
            clock.restart();
            page->runJavaScript(parseOnly, [&](const QVariant&) { back = true; });
            SpinUntil([&] { return back; }, 30000);
            parses.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([] { return false; }, 300);
        }
        benchratio::Print(
            "a 500-item chat shown in the evaluation window (render to the page's acknowledgement)",
            Median(renders), "runJavaScript handing the same items to a parse-only function", Median(parses),
            "ms", 1.5);
        // The window's own share: the records read, the scripts built and handed to the page.
        benchratio::Print("the window's own part of it (scripts built and handed to the page)",
                          Median(handed), "runJavaScript handing the same items to a parse-only function",
                          Median(parses), "ms", 1.5);
    }
    g_BusinessAgent = nullptr;
    agent.reset();
    service.Stop();
    dispatch_set_main_window(nullptr);
    ShutdownBrowserEngine();
    return 0;
}
