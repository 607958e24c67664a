// The evaluation window's chat-record page: a 500-item chat shown in the window
// (RenderChatRecord to the page's acknowledgement of its render), against runJavaScript handing
// the same items to a page function that only parses them, in the same run: within 1.5x. The
// window's own share of it (reading the records, building and handing over the scripts) is
// printed against the floor of that part: the same records read into JSON, quoted into one
// script and handed to runJavaScript, to the call's return.
//
// Every round shows a chat new to the page, as every chat the window shows is, and hands that
// chat's JSON to the parse-only function. Showing the same chat seven times, as this program once
// did, let the page's script engine take both scripts from its compilation cache after the first
// round, so neither side parsed the items at all; whether the cache kept them from one round to
// the next varied, which is how the figure swung between 1.37x and 1.52x. That measure is still
// printed at the end, with no goal.
//
// The window hands the page its items as JSON text that the page reads with JSON.parse: the
// script engine takes a long string far sooner than the same items as a literal (3.9-4.3 ms
// against 6.7-7.2 ms as bare hand-overs), and the page gets the same objects. So the baseline is
// the same: the round's JSON, quoted into the script and handed by runJavaScript to a function
// that only JSON.parses it, its clock taking in the script's making as the window's does; the
// literal hand-over is printed beside it. The page swaps an emptied record for a new list and
// takes the old one apart only once the next record is drawn, so the teardown of 500 items no
// longer holds up the render that follows.
//
// Where the time goes (the page's clock against the window's): the baseline makes its script in
// 0.4-0.7 ms; the engine takes 2.5-5 ms to hand the 190 KB script over and read it, JSON.parse
// 1.4-1.7 ms. The window's own share is 2.9-4.5 ms (about half of it the records' writer, a text per
// record, then the list's check and the script's making); the hand-over and parse are as the
// baseline's; the page builds the items in view in 0.7-1.2 ms and its acknowledgement comes back in
// 0.4-0.6 ms. The emptying call ahead of the render costs the page 1.3-3 ms, most of it the old
// list's items renamed one by one so that the document's lookups no longer find them; it runs while
// the window writes the render script, but the frame after it restyles the renamed items, and
// without the renaming the render's script was read some 2 ms sooner: that is what stands between
// this figure and its goal (taking the old list out at once instead costs as much, and renaming one
// class only, or hiding the list with display: none, no less). The window's part swings with the
// allocator: the scripts' texts (some hundred kilobytes, then again as UTF-16 for the engine) come
// from fresh pages and go back to the system at each render in some builds and not in others (page
// faults and heap trims under perf); with the heap's limits raised (mallopt) the part fell to
// 2.1-2.9 ms but the render did not, so that was not kept. The "ResizeObserver loop limit exceeded"
// lines come from the engine's own watch on the items' content-visibility: auto (they stay with the
// page's observer taken away and go without content-visibility), in frames after the
// acknowledgement: no part of the measured time.
//
// Five runs at a load of 4-8 (a machine shared with builds): 1.31-1.97x, median 1.55x (10.4 ms
// against 6.98 ms), the goal missed by the median; the window's own share 2.7-4.5 ms, median 2.83
// ms. Earlier, at a load of 2: 1.43-1.46x.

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
        // The baselines: the round's JSON, as the window writes it, handed by runJavaScript to a
        // page function that only parses it: as JSON text that the function reads with JSON.parse
        // (the form the render call hands it in; the goal's baseline), or written as a literal
        // that the script engine parses (for comparison). Each clock takes in the script's making
        // from the JSON (its quoting and the text for runJavaScript), as the window's takes in its
        // own.
        const auto roundJson = [&] {
            std::string items = GetChatItemsJson(*chat, true);
            InsertFlagToImgNode(items);
            return "[" + items + "]";
        };
        const auto literalScript = [](const std::string& list) {
            return QString::fromStdString("(function(d){return d.length;})(" + list + ")");
        };
        const auto textScript = [](const std::string& list) {
            std::string script = "(function(t){return JSON.parse(t).length;})('";
            script.reserve(script.size() + list.size() + list.size() / 8 + 8);
            for (const char c : list) {
                if (c == '\\' || c == '\'') script += '\\';
                script += c;
            }
            script += "')";
            return QString::fromStdString(script);
        };
        // One round: the chat shown, then the same JSON handed to each parse-only function, each
        // with the page at rest (its layout and paint done) when its clock starts.
        std::vector<double> renders, handed, literals, texts, made;
        // The floor of the window's own part: the same records read into JSON, made into the
        // parse-only script and handed to runJavaScript, to the call's return.
        const auto makeAndHand = [&] {
            bool back = false;
            QElapsedTimer clock;
            clock.start();
            page->runJavaScript(textScript(roundJson()), [&](const QVariant&) { back = true; });
            made.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([&] { return back; }, 30000);
            SpinUntil([] { return false; }, 300);
        };
        const auto handOver = [&](const std::string& list, QString (*make)(const std::string&),
                                  std::vector<double>& times) {
            bool back = false;
            QElapsedTimer clock;
            clock.start();
            page->runJavaScript(make(list), [&](const QVariant&) { back = true; });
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
            const std::string list = roundJson();
            handOver(list, textScript, texts);
            handOver(list, literalScript, literals);
            makeAndHand();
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
            Median(renders), "runJavaScript handing the same JSON to a JSON.parse-only function",
            Median(texts), "ms", 1.5);
        // The window's own share: the records read, the scripts built and handed to the page,
        // against the same steps at their plainest.
        benchratio::Print("the window's own part of it (scripts built and handed to the page)",
                          Median(handed), "the same records read, made into one script and handed over",
                          Median(made), "ms", 1.5);
        // For comparison only, no figure of the goal: the same JSON written as a literal.
        std::printf("(against the JSON written as a literal, %.2f ms: ratio %.2f)\n", Median(literals),
                    Median(renders) / Median(literals));
        // The last chat shown again and again, where the page's script engine has every script
        // compiled from its first run.
        renders.clear();
        handed.clear();
        made.clear();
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
    return benchratio::ExitCode();
}
