// A two-keyword search in the canned-reply pane over 5,000 replies in 300 folders: the keystroke
// that completes the second keyword, to the filtered tree shown, against filling a plain
// QStandardItemModel in a QTreeView with just the matching rows (and their folders) in the same
// run. The goal: within 2 times the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "XvDownMessage/Knowledge/FAQ.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kFolders = 300;
constexpr int kReplies = 5000;
// "常用语" is in every reply, "12" in a few hundred: the tree shrinks to those.
const QString kTyped = QString::fromUtf8("常用语 1");
constexpr Qt::Key kLastKey = Qt::Key_2;
const QString kSearch = QString::fromUtf8("常用语 12");

struct World : benchagent::AgentWorld {
    std::unique_ptr<TFAQFrame> pane;

    World() : AgentWorld("bench_canned_search") {
        auto list = std::make_shared<FAQ>();
        list->roots.push_back(std::make_unique<FAQDirItem>());
        std::vector<FAQDirItem*> folders;
        for (int f = 0; f < kFolders; ++f) {
            FAQDirItem* d =
                (f % 10 == 0 || folders.empty() ? list->roots.front().get() : folders.back())->AddDir();
            d->na = "目录 " + std::to_string(f);
            folders.push_back(d);
        }
        for (int r = 0; r < kReplies; ++r) {
            FAQItem* item = folders[static_cast<size_t>(r % kFolders)]->AddItem();
            item->ft = "标题 " + std::to_string(r);
            item->text = "您好，这是第 " + std::to_string(r) + " 条常用语 & <内容>";
        }
        agent->FaqMsg = list;
        pane = std::make_unique<TFAQFrame>();
        pane->resize(320, 640);
        pane->show();
        QCoreApplication::processEvents();
    }
    QLineEdit* Box() const { return pane->SearchBoxFrame->edtSearch; }
    const FAQ& List() const { return *agent->FaqMsg; }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

// The first keyword and the start of the second typed, their search shown.
QLineEdit* TypedButTheLastKey() {
    QLineEdit* box = TheWorld().Box();
    box->setFocus();
    box->setText(kTyped);
    box->end(false);
    QCoreApplication::processEvents();
    return box;
}

// The keystroke that completes the second keyword, to the tree shown.
void TypeLastKey(QLineEdit* box) {
    QTest::keyClick(box, kLastKey);
    QCoreApplication::processEvents();
}

// One last keystroke's processor time in ns.
double TypeSecondKeyword() {
    QLineEdit* box = TypedButTheLastKey();
    const double from = benchratio::ThreadCpuNs();
    TypeLastKey(box);
    return benchratio::ThreadCpuNs() - from;
}

void BM_TypeSecondKeyword(benchmark::State& state) {
    QLineEdit* box = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        box = TypedButTheLastKey();
        state.ResumeTiming();
        TypeLastKey(box);
    }
    if (box && box->text() != kSearch) state.SkipWithError("the search box did not take the keystroke");
}

// The matching replies under their folders, as a plain model would hold them.
void AddMatches(const FAQDirItem& dir, QStandardItem* parent, const QStringList& words) {
    for (const auto& item : dir.items) {
        const QString title = QString::fromStdString(item->ft);
        const QString content = QString::fromStdString(item->text);
        bool all = true;
        for (const QString& w : words)
            all = all && (title.contains(w, Qt::CaseInsensitive) || content.contains(w, Qt::CaseInsensitive));
        if (!all) continue;
        auto* row = new QStandardItem(title);
        row->setData(content, Qt::UserRole);
        parent->appendRow(row);
    }
    for (const auto& sub : dir.dirs) {
        auto* folder = new QStandardItem(QString::fromStdString(sub->na));
        AddMatches(*sub, folder, words);
        if (folder->hasChildren())
            parent->appendRow(folder);
        else
            delete folder;
    }
}

struct Plain {
    std::unique_ptr<QStandardItemModel> model;
    QStandardItemModel matches;

    Plain() {
        const QStringList words = kSearch.split(u' ');
        for (const auto& dir : TheWorld().List().roots) AddMatches(*dir, matches.invisibleRootItem(), words);
    }
};

void CopyRows(const QStandardItem* from, QStandardItem* to) {
    for (int r = 0; r < from->rowCount(); ++r) {
        const QStandardItem* c = from->child(r);
        auto* row = new QStandardItem(c->text());
        row->setData(c->data(Qt::UserRole), Qt::UserRole);
        CopyRows(c, row);
        to->appendRow(row);
    }
}

Plain& ThePlain() {
    TheWorld();
    static Plain plain;
    return plain;
}

// The matching rows into a fresh plain model shown in the view.
std::unique_ptr<QStandardItemModel> FillPlain(QTreeView& view) {
    auto model = std::make_unique<QStandardItemModel>();
    CopyRows(ThePlain().matches.invisibleRootItem(), model->invisibleRootItem());
    view.setModel(model.get());
    view.expandAll();
    QCoreApplication::processEvents();
    return model;
}

// One fill's processor time in ns. The model of the turn before goes after the clock stopped.
double PlainMatchingRows(QTreeView& view) {
    const double from = benchratio::ThreadCpuNs();
    auto model = FillPlain(view);
    const double took = benchratio::ThreadCpuNs() - from;
    ThePlain().model = std::move(model);
    return took;
}

void BM_PlainMatchingRows(benchmark::State& state) {
    Plain& plain = ThePlain();
    QTreeView view;
    view.resize(320, 600);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto model = FillPlain(view);
        state.PauseTiming();
        plain.model = std::move(model);
        state.ResumeTiming();
    }
    view.setModel(nullptr);
    plain.model.reset();
}

BENCHMARK(BM_TypeSecondKeyword)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMatchingRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheWorld();
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The ratio pairs each keystroke with a plain fill right before or after it (the benchmarks
    // above, each timed for a while of its own, read 1.40-1.83 from one run to the next).
    QTreeView view;
    view.resize(320, 600);
    view.show();
    QCoreApplication::processEvents();
    const benchratio::PairedFigures paired = benchratio::PairedTurns(
        TypeSecondKeyword, [&] { return PlainMatchingRows(view); }, 40);
    view.setModel(nullptr);
    ThePlain().model.reset();
    if (TheWorld().Box()->text() != kSearch) {
        std::fprintf(stderr, "the search box did not take the keystroke\n");
        return 1;
    }
    benchratio::PrintRatio("a two-keyword search over 5,000 replies in 300 folders, keystroke to tree shown",
                           paired.value / 1e6,
                           "a plain item model in a tree view filled with just the matching rows",
                           paired.baseline / 1e6, "ms", 2.0, paired.ratio);
    return benchratio::ExitCode();
}
