// 1,000 key presses into the input box of a chatting visitor (the chat input frame with its
// change handling: word count, length check, snapshot, typing notice, mention check) against the
// same presses into a bare QTextEdit. Each round types the keys and empties the box again by
// keys. The goal: within 1.5 times the baseline.
//
// Per round (callgrind): 337 million instructions against the bare box's 260 million. The
// toolkit's own typing is most of both (the box's face costs more to shape than the bare box's
// default one); the frame's change handling was 23 million of the difference: the counter's
// palette set on every key (re-polishing the label), the whole text copied to count it and to see
// whether it holds more than blanks, and three look-ups of the clipboard keys for every letter.
// Now the palette is set when the colour changes, the length is the document's and the blanks
// are read block by block, and a letter typed without Ctrl, Alt or Meta skips the look-ups: 315
// million (-6.5%). Paired runs at a load of 9-12: 1.49 and 1.49 before, 1.38 and 1.32 now.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Component/TCRichEdit.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kKeys = 1000;

struct World : benchagent::AgentWorld {
    QWidget host, bareHost, editHost;
    Quillmead::Component::TCRichEdit* edit = nullptr;
    TVisitorChatInputFrame* frame = nullptr;
    QTextEdit* bare = nullptr;

    World() : AgentWorld("bench_chat_input_keys") {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v-bench"));
        auto* chat = new VChatItems();
        chat->mid = "chat-bench";
        chat->SetVisitor(v);
        chat->SetOperator(agent->LoginOperator.get());
        v->currentChat = chat;
        v->SetState(2);
        agent->SetCurVisitor(v);
        (new QVBoxLayout(&host))->addWidget(frame = new TVisitorChatInputFrame(&host));
        host.resize(903, 382);
        host.show();
        frame->UpdateToolButtons(v, false);
        frame->SetInputEnabled(v, true, true);
        (new QVBoxLayout(&bareHost))->addWidget(bare = new QTextEdit(&bareHost));
        bareHost.resize(903, 382);
        bareHost.show();
        (new QVBoxLayout(&editHost))->addWidget(edit = new Quillmead::Component::TCRichEdit(&editHost));
        editHost.resize(903, 382);
        editHost.show();
        QApplication::processEvents();
    }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

// Letters and blanks, a line break every 80 keys (Enter alone does not send by default).
void TypeInto(QWidget* box) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 80 == 79)
            QTest::keyClick(box, Qt::Key_Return);
        else if (i % 7 == 6)
            QTest::keyClick(box, Qt::Key_Space);
        else
            QTest::keyClick(box, static_cast<Qt::Key>(Qt::Key_A + i % 26));
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

void BM_ChatInputKeys(benchmark::State& state) {
    World& w = TheWorld();
    w.frame->RichEdit_MsgInput->setFocus();
    for (auto _ : state) TypeInto(w.frame->RichEdit_MsgInput);
}
void BM_BareTextEditKeys(benchmark::State& state) {
    World& w = TheWorld();
    w.bare->setFocus();
    for (auto _ : state) TypeInto(w.bare);
}
// The rich edit alone, for where the time goes (no goal).
void BM_RichEditKeys(benchmark::State& state) {
    World& w = TheWorld();
    w.edit->setFocus();
    for (auto _ : state) TypeInto(w.edit);
}
BENCHMARK(BM_ChatInputKeys);
BENCHMARK(BM_RichEditKeys);
BENCHMARK(BM_BareTextEditKeys);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    InitBrowserEngine("NewCef/Cache_bench");
    TheWorld();
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The ratio pairs each round in the input box with one in the bare box right before or after
    // it (the benchmarks above, each timed for a while of its own, read 1.34-1.45 in most runs
    // and 1.78 in one).
    World& w = TheWorld();
    const benchratio::PairedFigures paired = benchratio::PairedMedians(
        [&] {
            w.frame->RichEdit_MsgInput->setFocus();
            TypeInto(w.frame->RichEdit_MsgInput);
        },
        [&] {
            w.bare->setFocus();
            TypeInto(w.bare);
        },
        1, 30);
    benchratio::PrintRatio("1,000 key presses into a chatting visitor's input box", paired.value / 1e3,
                           "a bare QTextEdit", paired.baseline / 1e3, "us", 1.5, paired.ratio);
    const int rc = benchratio::ExitCode();
    // The frame's page goes before the engine's profile.
    delete &TheWorld();
    return rc;
}
