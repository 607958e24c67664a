// The operator tree's refresh against its plain baseline: 2,000 operators in 50 chat groups,
// each round changes the status of 100 of them and refreshes the tree in place (membership,
// counts, sorted rows), against setting those 100 rows' texts and states in a plain
// QStandardItemModel shown in a QTreeView. The goal: within 3 times the baseline.
// The refresh finds the same operators under the same groups in one pass and touches only the
// changed rows; what remains is one sort when a changed row is out of place (each group's order
// worked out once) and the view's relayout and repaint after it. The sort and the relayout read
// what the model keeps of each row beside the items (flags, sort keys, each row's place in its
// group's name order), not the items' roles: visiting 2,000 items' roles twice a round was most
// of the time, in cache misses more than instructions. The rows' change notices wait for the
// sort, after which the view passes over them; the rows' pictures are drawn once each.
// Paired runs at a load of 8-10: 1.57-2.09x (2.0-2.8 ms against 1.2-1.6 ms); the code before
// these changes 3.09-4.37x in the same minutes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <string>
#include <vector>

#include "BenchAgentWorld.h"
#include "BenchRatio.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "session/Operator.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kOperators = 2000;
constexpr int kGroups = 50;
constexpr int kChanged = 100;

struct World : benchagent::AgentWorld {
    TOperatorChatFrame* frame = nullptr;
    std::vector<Operator*> ops;
    int round = 0;
    QStandardItemModel plain;
    QTreeView plainView;
    std::vector<QStandardItem*> plainRows;

    World() : AgentWorld("bench_operator_tree") {
        for (int i = 0; i < kOperators; ++i) {
            const std::string id = "op" + std::to_string(10000 + i);
            const std::string group = "g" + std::to_string(i % kGroups);
            auto op = std::make_shared<Operator>(id);
            op->name = (i % 3 ? "王" : "Op") + std::to_string(i);
            op->status = 1 + i % 3;
            op->skillIds.insert(group);
            agent->SkillMap[group].id = group;
            agent->SkillMap[group].name = "Group " + group;
            agent->SkillMap[group].memberIds.insert(id);
            ops.push_back(op.get());
            agent->OperatorMap[id] = std::move(op);
        }
        frame = new TOperatorChatFrame();
        frame->SetFilterRule(0);
        frame->resize(1100, 700);
        frame->show();
        frame->Init();

        for (int g = 0; g < kGroups; ++g) {
            auto* group = new QStandardItem("Group g" + QString::number(g));
            for (int i = g; i < kOperators; i += kGroups) {
                auto* row = new QStandardItem(QString::fromStdString(ops[static_cast<size_t>(i)]->name));
                row->setData(ops[static_cast<size_t>(i)]->status, Qt::UserRole + 3);
                group->appendRow(row);
                plainRows.push_back(row);
            }
            plain.appendRow(group);
        }
        plainView.setModel(&plain);
        plainView.resize(360, 700);
        plainView.expandAll();
        plainView.show();
    }
    ~World() { delete frame; }

    void Change() {
        ++round;
        for (int k = 0; k < kChanged; ++k) {
            Operator* op = ops[static_cast<size_t>((round * 37 + k * 19) % kOperators)];
            op->status = op->status == 2 ? 1 : 2;
        }
    }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

void BM_OperatorTreeRefresh(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        w.Change();
        w.frame->RefreshOperatorTree();
        QCoreApplication::processEvents();
    }
}

void BM_PlainModelRows(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        ++w.round;
        for (int k = 0; k < kChanged; ++k) {
            QStandardItem* row = w.plainRows[static_cast<size_t>((w.round * 37 + k * 19) % kOperators)];
            const int status = row->data(Qt::UserRole + 3).toInt() == 2 ? 1 : 2;
            row->setData(status, Qt::UserRole + 3);
            row->setText(row->text() + QString());
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OperatorTreeRefresh);
BENCHMARK(BM_PlainModelRows);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pane holds browser panes: the engine is set up as the program does it.
    PrepareBrowserEngineProcess(false, "zh");
    QApplication app(argc, argv);
    InitBrowserEngine("NewCef/Cache_bench");
    TheWorld();
    return benchratio::Run(
        argc, argv, "BM_OperatorTreeRefresh", "BM_PlainModelRows", "setting 100 rows of a plain item model",
        [] { return "operator tree refresh of 2,000 operators in 50 groups with 100 status changes"; }, 3.0);
}
