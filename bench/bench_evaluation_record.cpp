// The evaluation window's chat-record page: a 500-item chat shown in the window
// (RenderChatRecord to the page's acknowledgement of its render), against the floor of the
// record's own steps for a chat new to the page, in the same run: within 1.5x. Those steps are
// two: the old record is taken away by the page's own emptying call (a chat the window shows
// replaces the one before it, which cannot stay), then the items are handed over; so the
// baseline is the page's emptying call followed by runJavaScript handing the round's JSON to a
// function that only parses it, its clock taking in the script's making as the window's does.
// After it the record is drawn again, not timed, so that every timed step, the window's and the
// baseline's, finds the same full list to take away. The hand-over alone (no emptying) is still
// printed, with no goal: against it the figure was 1.31-2.10x, the emptying's 1.3-3 ms (most of
// it the old list's items renamed so that the document's lookups no longer find them, and the
// restyle of the renamed items in the frame after it) being the difference.
// The window's own share (reading the records, building and handing over the scripts) is
// printed against the floor of that part: the same records read into JSON, quoted into one
// script and handed to runJavaScript, to the call's return.
//
// Every round shows a chat new to the page, as every chat the window shows is, and hands that
// chat's JSON to the parse-only function. Showing the same chat seven times, as this program once
// did, let the page's script engine take both scripts from its compilation cache after the first
// round, so neither side parsed the items at all. That measure is still printed at the end, with
// no goal.
// Eleven rounds of new chats (were seven, over which the window's own share gave 1.15-1.67 of its
// floor in six runs of the same build; over eleven, 1.25-1.28 in three).
//
// The window hands the page its items as JSON text that the page reads with JSON.parse: the
// script engine takes a long string far sooner than the same items as a literal (3.9-4.3 ms
// against 6.7-7.2 ms as bare hand-overs), and the page gets the same objects; the literal
// hand-over is printed beside it. The page swaps an emptied record for a new list and takes the
// old one apart only once the next record is drawn, so the teardown of 500 items does not hold
// up the render that follows.
//
// Where the time goes (the page's clock against the window's): the baseline makes its script in
// 0.4-0.7 ms; the engine takes 2.5-5 ms to hand the 190 KB script over and read it, JSON.parse
// 1.4-1.7 ms. The window's own share is 2.7-4.5 ms (about half of it the records' writer, a text per
// record, then the list's check and the script's making), 1.0-1.3x of its floor; under perf the
// window's process spends its time in the event loop's wait, the page's steps in the engine. The
// page builds the items in view in 0.7-1.2 ms and its acknowledgement comes back in 0.4-0.6 ms.
// The window's part swings with the allocator: the scripts' texts (some hundred kilobytes, then
// again as UTF-16 for the engine) come from fresh pages and go back to the system at each render
// in some builds and not in others; with the heap's limits raised (mallopt) the part fell to
// 2.1-2.9 ms but the render did not, so that was not kept. The "ResizeObserver loop limit
// exceeded" lines come from the engine's own watch on the items' content-visibility: auto, in
// frames after the acknowledgement: no part of the measured time.
//
// Five runs at a load of 26-30 (a machine shared with builds): 1.20-1.48x against the floor; the
// window's own share 1.22-1.52x of its own floor (the 1.52 at the highest load). Against the
// hand-over alone, the same runs gave 2.0-3.3x, the page's emptying taking 4-8 ms at that load.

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

#include "BenchMedian.h"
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

// The round's JSON quoted into a script that hands it as text to a function that only parses it.
// The floor's function has a name of its own, so that the hand-over after it is not taken from
// the engine's compilation cache.
QString TextScript(const std::string& list, const char* function) {
    std::string script = std::string("(function ") + function + "(t){return JSON.parse(t).length;})('";
    script.reserve(script.size() + list.size() + list.size() / 8 + 8);
    for (const char c : list) {
        if (c == '\\' || c == '\'') script += '\\';
        script += c;
    }
    script += "')";
    return QString::fromStdString(script);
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
        const auto textScript = [](const std::string& list) { return TextScript(list, "handOver"); };
        // One round: the chat shown, then the same JSON handed to each parse-only function, each
        // with the page at rest (its layout and paint done) when its clock starts.
        std::vector<double> renders, handed, literals, texts, made, floors;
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
        // The floor of the record's own steps: the page's emptying call, then the round's JSON
        // handed to the parse-only function; the record is drawn again after it, not timed.
        const auto emptyAndHand = [&](const std::string& list) {
            bool back = false;
            QElapsedTimer clock;
            clock.start();
            page->runJavaScript(QString::fromLatin1(ChatRecord::kEmptyRecordCall));
            page->runJavaScript(TextScript(list, "emptiedHandOver"), [&](const QVariant&) { back = true; });
            SpinUntil([&] { return back; }, 30000);
            floors.push_back(clock.nsecsElapsed() / 1e6);
            SpinUntil([] { return false; }, 300);
            lastCount = -1;
            form.RenderChatRecord(v, "chat-1", true, "chat-1");
            SpinUntil([&] { return lastCount == kItems; }, 30000);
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
            emptyAndHand(list);
            handOver(list, textScript, texts);
            handOver(list, literalScript, literals);
            makeAndHand();
        };
        // A chat new to the page each round, as every chat the window shows is: its scripts are
        // compiled as they come.
        for (int round = 0; round < 11; ++round) {
            chat->items.clear();
            for (int i = 0; i < kItems; ++i) Say(chat, i, round);
            measure();
        }
        benchratio::Print(
            "a 500-item chat shown in the evaluation window (render to the page's acknowledgement)",
            Median(renders),
            "the page's emptying call, then runJavaScript handing the same JSON to a JSON.parse-only "
            "function",
            Median(floors), "ms", 1.5);
        // The window's own share: the records read, the scripts built and handed to the page,
        // against the same steps at their plainest.
        benchratio::Print("the window's own part of it (scripts built and handed to the page)",
                          Median(handed), "the same records read, made into one script and handed over",
                          Median(made), "ms", 1.5);
        // For comparison only, no figure of the goal: the hand-over without the emptying, and the
        // same JSON written as a literal.
        std::printf(
            "(against the hand-over alone, %.2f ms: ratio %.2f; against the JSON written as a literal, "
            "%.2f ms: ratio %.2f)\n",
            Median(texts), Median(renders) / Median(texts), Median(literals),
            Median(renders) / Median(literals));
        // The last chat shown again and again, where the page's script engine has every script
        // compiled from its first run.
        renders.clear();
        handed.clear();
        made.clear();
        literals.clear();
        texts.clear();
        floors.clear();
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
