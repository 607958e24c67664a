// Painting the owner-drawn drop-down list against the toolkit's list: 5,000 items scrolled from
// the first row to the last, one row per step, each step laid out and painted into an image of
// the window's size, against a QListWidget with the same items, rows and visible height scrolled
// and painted the same way. The goal: within 1.5 times the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "Controls/UnitZCustomListBoxEx.h"

namespace {

constexpr int kItems = 5000;

struct World {
    TZCustomListBox* list;
    QListWidget* plain;
    QImage listImage, plainImage;
    World() {
        list = new TZCustomListBox(nullptr, 1.0);
        list->SetFontName("DejaVu Sans");
        for (int i = 0; i < kItems; ++i)
            list->AddItem(QString("访客 visitor %1 等待中").arg(i), i, false, nullptr);
        list->DrawList();
        plain = new QListWidget;
        plain->setFont(QFont("DejaVu Sans", 10));
        for (int i = 0; i < kItems; ++i) plain->addItem(QString("访客 visitor %1 等待中").arg(i));
        for (int i = 0; i < kItems; ++i) plain->item(i)->setSizeHint(QSize(0, list->ItemHeight));
        plain->setUniformItemSizes(true);
        plain->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        plain->resize(list->width(), list->height());
        plain->setCurrentRow(3);
        list->SetItemIndex(3);
        listImage = QImage(list->size(), QImage::Format_ARGB32_Premultiplied);
        plainImage = QImage(plain->size(), QImage::Format_ARGB32_Premultiplied);
    }
    int Steps() const { return kItems - list->MaxVisibleCount; }
};

World& TheWorld() {
    static World w;
    return w;
}

void ScrollOwnList(World& w) {
    const int steps = w.Steps();
    const double freeSpace = w.list->height() - 2 * w.list->ShadowMargin - w.list->ThumbLength;
    for (int top = 0; top <= steps; ++top) {
        w.list->ThumbPos = static_cast<int>(freeSpace * top / steps);
        w.list->DrawList();
        w.listImage.fill(Qt::transparent);
        w.list->render(&w.listImage);
    }
}

void ScrollPlainList(World& w) {
    const int steps = w.Steps();
    for (int top = 0; top <= steps; ++top) {
        w.plain->verticalScrollBar()->setValue(top);
        w.plainImage.fill(Qt::transparent);
        w.plain->render(&w.plainImage);
    }
}

void BM_OwnerDrawnList(benchmark::State& state) {
    for (auto _ : state) ScrollOwnList(TheWorld());
}
void BM_QListWidget(benchmark::State& state) {
    for (auto _ : state) ScrollPlainList(TheWorld());
}
BENCHMARK(BM_OwnerDrawnList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    World& w = TheWorld();
    const double own = MedianMillis([&] { ScrollOwnList(w); }, 5);
    const double plain = MedianMillis([&] { ScrollPlainList(w); }, 5);
    benchratio::Print("drop-down list of " + std::to_string(kItems) + " items scrolled end to end", own,
                      "QListWidget", plain, "ms", 1.5);
    return benchratio::ExitCode();
}
