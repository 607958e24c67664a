// Caption cutting against the toolkit's own elision: FitTextToWidth over 10,000 captions of
// mixed Chinese and English, 5 to 60 characters, cut to 120 pixels with "...", against one
// QFontMetrics::elidedText per caption. The goal: within 2 times the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "Controls/TCControls.h"

namespace {

constexpr int kCaptions = 10000;
constexpr int kWidth = 120;

std::vector<QString> MakeCaptions() {
    const QString zh = QString::fromUtf8("客服对话访客常用语设置通知队列排序智能化文件链接素材收藏");
    const char* en[] = {"visitor", "chat", "queue", "reply", "operator", "settings", "file", "link"};
    std::mt19937 random(7);
    std::vector<QString> out;
    for (int i = 0; i < kCaptions; ++i) {
        const int length = 5 + static_cast<int>(random() % 56);
        QString s;
        while (s.size() < length) {
            if (random() % 2)
                s += zh[static_cast<int>(random() % zh.size())];
            else
                s += QString::fromLatin1(en[random() % 8]) + ' ';
        }
        out.push_back(s.left(length));
    }
    return out;
}

struct World {
    QFont font{"DejaVu Sans"};
    std::vector<QString> captions = MakeCaptions();
    World() { font.setPixelSize(13); }
};

World& TheWorld() {
    static World w;
    return w;
}

void Fit(const World& w) {
    QString r;
    for (const QString& c : w.captions) {
        TCControls::FitTextToWidth(&w.font, c, kWidth, r, 0);
        benchmark::DoNotOptimize(r);
    }
}

void Elide(const World& w) {
    const QFontMetrics fm(w.font);
    for (const QString& c : w.captions) {
        QString r = fm.elidedText(c, Qt::ElideRight, kWidth);
        benchmark::DoNotOptimize(r);
    }
}

void BM_FitTextToWidth(benchmark::State& state) {
    for (auto _ : state) Fit(TheWorld());
}
void BM_ElidedText(benchmark::State& state) {
    for (auto _ : state) Elide(TheWorld());
}
BENCHMARK(BM_FitTextToWidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElidedText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const World& w = TheWorld();
    Fit(w);
    Elide(w);
    // In pairs, each fit with an elision right before or after it, by the thread's processor time
    // (the medians of nine of each, one after the other, read 1.46-1.71 from one run to the next).
    const benchratio::PairedFigures paired =
        benchratio::PairedMedians([&] { Fit(w); }, [&] { Elide(w); }, 1, 31);
    benchratio::PrintRatio("FitTextToWidth over " + std::to_string(kCaptions) + " captions",
                           paired.value / 1e6, "QFontMetrics::elidedText", paired.baseline / 1e6, "ms", 2,
                           paired.ratio);
    return benchratio::ExitCode();
}
