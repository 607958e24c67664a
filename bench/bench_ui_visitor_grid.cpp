// A refresh of the visitor grid against the floor of the work: 5,000 listed visitors of whom 50
// changed since the last refresh; each round runs the list's refresh (the listed visitors, their
// cells, the changed cells told to the view) and paints the view into an image, against a
// QTableView over a plain table of the same cell strings in which only the 50 changed cells are
// rewritten and told to the view, painted the same way (the minimal model update). The goal:
// within 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchAgentWorld.h"
#include "BenchMedian.h"
#include "BenchRatio.h"
#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "agent/BusinessAgentTestAccess.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kVisitors = 5000;
constexpr int kChanged = 50;
// The server time given to the agent. Enter times are this value less a random amount under
// 3,600,000, so no visitor enters after it.
constexpr int64_t kNow = 1'800'000'000'000;

// A table of strings that is reset as a whole.
class PlainModel : public QAbstractTableModel {
public:
    std::vector<std::vector<QString>> cells;
    // Swaps in a whole table between the begin and end calls, so that an attached view drops what
    // it knew of the old rows. Rows must all be of one length, since columnCount reads only the
    // first.
    void Reset(std::vector<std::vector<QString>> next) {
        beginResetModel();
        cells = std::move(next);
        endResetModel();
    }
    // Rewrites one cell and tells the view about that cell alone; equal text returns early and
    // causes no signal. Row and column must lie within the table, as nothing checks them.
    void Set(int row, int column, QString text) {
        QString& cell = cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
        if (cell == text) return;
        cell = std::move(text);
        emit dataChanged(index(row, column), index(row, column));
    }
    // A valid parent gets 0 here and in columnCount, because a flat table has no children under
    // its cells.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(cells.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || cells.empty() ? 0 : static_cast<int>(cells.front().size());
    }
    // Answers the display role only, so font, colour and alignment requests get an empty QVariant
    // and the view uses its defaults.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return cells[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    }
};

struct World : benchagent::AgentWorld {
    std::vector<Visitor*> visitors;
    TVisitorListFrame* list = nullptr;
    QTableView* plain = nullptr;
    PlainModel* plainModel = nullptr;
    QImage listImage, plainImage;
    int round = 0;

    World() : AgentWorld("bench_visitor_grid") {
        // Ticks stay at 0 for the whole run, set before the server timestamp so that no elapsed
        // ticks are added to it.
        BusinessAgentTestAccess::SetTickSource(*agent, [] { return int64_t{0}; });
        agent->InitServerTimestamp(kNow);
        AppConfig::GetGeneralConfig()->MinFormGridCol =
            "空白=26,访客ID=90,状态=56,姓名=150,访客IP=110,访客来源=120,地区=90,语种=60,进入时间=80";
        AppConfig::GetFilterConfig()->ViewSurfer = true;
        // The fixed seed gives the same names, addresses and enter times on every run.
        std::mt19937 random(11);
        for (int i = 0; i < kVisitors; ++i) {
            Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v" + std::to_string(100000 + i)));
            v->contact.name = "访客 visitor " + std::to_string(random() % 100000);
            v->ip = "10." + std::to_string(i % 250) + ".0." + std::to_string(random() % 250);
            v->area = "上海";
            v->language = "zh";
            v->enterTime = kNow - static_cast<int64_t>(random() % 3'600'000);
            v->SetState(0);
            visitors.push_back(v);
        }
        list = new TVisitorListFrame();
        // With the timer stopped, the list is not refreshed by it between the timed calls.
        list->VisitorListFrameTimer->stop();
        list->resize(1000, 600);
        list->show();
        list->Init();
        plain = new QTableView;
        plainModel = new PlainModel;
        plain->setModel(plainModel);
        plain->verticalHeader()->hide();
        // Both views get the same size, so each paints an image of equal area.
        plain->resize(list->size());
        plain->show();
        listImage = QImage(list->size(), QImage::Format_ARGB32_Premultiplied);
        plainImage = QImage(plain->size(), QImage::Format_ARGB32_Premultiplied);
        // The grid has to be filled once before FillPlain, which copies its strings and row order.
        list->UpdateVisitorInfoToUI();
        FillPlain();
    }
    // The widgets go first, then the model: setModel gives the view no ownership of it, so it is
    // deleted here by hand.
    ~World() {
        delete list;
        delete plain;
        delete plainModel;
        VisitorManager::GetInstance()->Clear();
    }
    void Change() {
        ++round;
        for (int i = 0; i < kChanged; ++i)
            visitors[static_cast<size_t>((i * 97 + round) % kVisitors)]->ip =
                "10.9." + std::to_string(round % 250) + ".1";
    }
    void RefreshGrid() {
        Change();
        list->UpdateVisitorInfoToUI();
        // Clears the last frame, since render paints over what the image already holds.
        // RefreshPlain does the same, so the cost falls on both sides.
        listImage.fill(Qt::transparent);
        list->render(&listImage);
    }
    // The plain table starts as the grid's strings, with each visitor's row.
    void FillPlain() {
        auto* model = static_cast<VisitorGrid::VisitorGridModel*>(list->Grid->model());
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        std::vector<std::vector<QString>> cells(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            cells[static_cast<size_t>(r)].reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c)
                cells[static_cast<size_t>(r)].push_back(QString::fromStdString(model->CellAt(r, c)));
            // The grid's row order need not be the order of the visitors vector, so rows are found
            // by id.
            plainRows[model->IdAt(r)] = r;
        }
        plainModel->Reset(std::move(cells));
        // Found by caption, so the column may move within the configured list; the caption must
        // match the one set in the constructor.
        for (int c = 0; c < columns; ++c)
            if (model->Columns()[static_cast<size_t>(c)].caption == "访客IP") ipColumn = c;
    }
    void RefreshPlain() {
        Change();
        // Only the changed visitors' cells rewritten and told to the view.
        for (int i = 0; i < kChanged; ++i) {
            const Visitor* v = visitors[static_cast<size_t>((i * 97 + round) % kVisitors)];
            // Relies on FillPlain having recorded a row for the id. The plain table is never
            // reordered, so that row stays right.
            plainModel->Set(plainRows[v->id], ipColumn, QString::fromStdString(v->ip));
        }
        plainImage.fill(Qt::transparent);
        plain->render(&plainImage);
    }
    std::unordered_map<std::string, int> plainRows;
    int ipColumn = 0;
};

// Made on first use, freed before the application object.
std::unique_ptr<World> g_world;
// The first call must come after the QApplication exists, because World creates widgets.
World& TheWorld() {
    if (!g_world) g_world = std::make_unique<World>();
    return *g_world;
}

void BM_VisitorGridRefresh(benchmark::State& state) {
    for (auto _ : state) TheWorld().RefreshGrid();
}
void BM_PlainTableChangedCells(benchmark::State& state) {
    for (auto _ : state) TheWorld().RefreshPlain();
}
BENCHMARK(BM_VisitorGridRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTableChangedCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Built before the medians are taken, so that its construction is not timed even when a filter
    // left no benchmark to run.
    World& w = TheWorld();
    const double grid = MedianMillis([&] { w.RefreshGrid(); }, 7);
    const double plain = MedianMillis([&] { w.RefreshPlain(); }, 7);
    benchratio::Print("grid refresh of " + std::to_string(kVisitors) + " visitors (" +
                          std::to_string(kChanged) + " changed) with its repaint",
                      grid, "QTableView over a plain table, the changed cells rewritten", plain, "ms", 1.5);
    // Left to static destruction, the widgets would outlive app, which is local to main.
    g_world.reset();
    return benchratio::ExitCode();
}
