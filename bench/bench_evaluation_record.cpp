// The evaluation window's chat-record page: a 500-item chat shown in the window
// (RenderChatRecord to the page's acknowledgement of its render), against runJavaScript handing
// the same items to a page function that only parses them, in the same run: within 1.5x. The
// window's own share of it (reading the records, building and handing over the scripts) is
// printed against the same baseline.
//
// Every round shows a chat new to the page, as every chat the window shows is, and hands that
// chat's items to the parse-only function. Showing the same chat seven times, as this program
// once did, let the page's script engine take both scripts from its compilation cache after the
// first round, so neither side parsed the items at all (a fresh 500-item literal takes 2.5-5 ms
// to compile here); whether the cache kept them from one round to the next varied, which is how
// the figure swung between 1.37x and 1.52x. That measure is still printed at the end, with no
// goal, beside the items handed as JSON text to a function that JSON.parses them.
//
// The window hands the page its items as JSON text that the page reads with JSON.parse: the
// script engine takes a long string far sooner than the same items as a literal (3.9-4.3 ms
// against 6.7-7.2 ms as the baselines' hand-overs), and the page gets the same objects. The
// window's own part is 1.7-2.3 ms: the records' writer some 0.8 ms (a text per record, no
// allocation per member), their check 0.25 ms, the script's hand-over 0.7 ms. The page then reads
// the text, builds the items in view (0.5 ms, most of it the markup parser) and acknowledges. It
// swaps an emptied record for a new list and takes the old one apart only once the next record
// is drawn, so the teardown of 500 items (1.5-2 ms) no longer holds up the render that follows.
//
// Seven runs at a load of 4-14: 0.94-1.01x (6.4-6.9 ms against 6.7-7.2 ms); the window's own
// part 0.28-0.34x. Against the JSON text handed to JSON.parse, 1.54-1.73x: what is left between
// the two is the window's own part and the page's items in view. The same chat shown again with
// both scripts compiled before: 5.2-6.5 ms against 3.3-4.0 ms (1.4-1.75x; 6-7 ms against 3-4.4 ms
// before these changes).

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

// Item i of the chat shown in the given round: every round's chat differs in its first item, so
// that its scripts are new to the page, as a chat the window shows is.
void Say(VChatItems* chat, int i, int round) {
    SendInfo info;
    info.authorKind = i % 2 ? ChatAuthor::Operator : ChatAuthor::Visitor;
    info.authorId = i % 2 ? "12" : "v1";
    info.chatMsgId = "m" + std::to_string(i);
    info.time = 1'800'000'000'000 + i;
    info.status = 1;
    info.authorName = i % 2 ? "Alice" : "Visitor";
    const std::string shown = i == 0 ? " of chat " + std::to_string(round) : std::string();
    chat->AddTextItem(info, "message number " + std::to_string(i) + shown + " with <b>some</b> text", "", "",
                      "", "");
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
    for (int i = 0; i < kItems; ++i) Say(chat, i, -1);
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
        // The baselines: the round's items handed to a function that only takes them in, written
        // as a literal (the script engine parses them), or as JSON text that the function reads
        // with JSON.parse (the form the render call hands them in).
        const auto baselineScripts = [&] {
            std::string items = GetChatItemsJson(*chat, true);
            InsertFlagToImgNode(items);
            const std::string list = "[" + items + "]";
            std::string quoted;
            for (const char c : list) {
                if (c == '\\' || c == '\'') quoted += '\\';
                quoted += c;
            }
            return std::make_pair(
                QString::fromStdString("(function(d){return d.length;})(" + list + ")"),
                QString::fromStdString("(function(t){return JSON.parse(t).length;})('" + quoted + "')"));
        };
        // One round: the chat shown, then the same items handed to each parse-only function, each
        // with the page at rest (its layout and paint done) when its clock starts.
        std::vector<double> renders, handed, literals, texts;
        const auto handOver = [&](const QString& script, std::vector<double>& times) {
            bool back = false;
            QElapsedTimer clock;
            clock.start();
            page->runJavaScript(script, [&](const QVariant&) { back = true; });
            SpinUntil([&] { return back; }, 30000);
            times.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([] { return false; }, 300);
        };
        const auto measure = [&] {
            lastCount = -1;
            QElapsedTimer clock;
            clock.start();
            form.RenderChatRecord(v, "chat-1", true, "chat-1");
            handed.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([&] { return lastCount == kItems; }, 30000);
            renders.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([] { return false; }, 300);
            const auto [literal, text] = baselineScripts();
            handOver(literal, literals);
            handOver(text, texts);
        };
        // A chat new to the page each round, as every chat the window shows is: its scripts are
        // compiled as they come.
        for (int round = 0; round < 7; ++round) {
            chat->items.clear();
            for (int i = 0; i < kItems; ++i) Say(chat, i, round);
            measure();
        }
        benchratio::Print(
            "a 500-item chat shown in the evaluation window (render to the page's acknowledgement)",
            Median(renders), "runJavaScript handing the same items to a parse-only function",
            Median(literals), "ms", 1.5);
        // The window's own share: the records read, the scripts built and handed to the page.
        benchratio::Print("the window's own part of it (scripts built and handed to the page)",
                          Median(handed), "runJavaScript handing the same items to a parse-only function",
                          Median(literals), "ms", 1.5);
        // For comparison only, no figures of the goal. The same items handed as JSON text to a
        // function that reads them with JSON.parse, the form the render call uses:
        std::printf("(against the items' JSON text handed to JSON.parse, %.2f ms: ratio %.2f)\n",
                    Median(texts), Median(renders) / Median(texts));
        // The last chat shown again and again, where the page's script engine has every script
        // compiled from its first run.
        renders.clear();
        handed.clear();
        literals.clear();
        texts.clear();
        for (int round = 0; round < 7; ++round) measure();
        std::printf(
            "(the same chat shown again, its scripts compiled before: %.2f ms; the literal hand-over "
            "run again %.2f ms, the JSON text %.2f ms)\n",
            Median(renders), Median(literals), Median(texts));
    }
    g_BusinessAgent = nullptr;
    agent.reset();
    service.Stop();
    dispatch_set_main_window(nullptr);
    ShutdownBrowserEngine();
    return 0;
}
