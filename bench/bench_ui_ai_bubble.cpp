// Painting an AI attention bubble with its soft shadow at screen scale 2, the shadow coming from
// the card cache and the text new each time, against filling the same rounded card rectangle
// with its gradient and no shadow into the same image in the same run. The goal: within 3 times
// the baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "AI/AiCardPainter.h"
#include "AI/UnitAiAttentionBubble.h"
#include "BenchRatio.h"

namespace {

struct World {
    TAiAttentionBubble bubble{nullptr, 1.0};
    QImage image;
    int n = 0;
    World() {
        bubble.SetMessage(QString::fromUtf8("访客情绪激动，请尽快安抚"));
        image = QImage(bubble.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        bubble.render(&image);  // the shadow is in the cache before the timing
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void PaintBubble(World& w) {
    w.bubble.SetMessage(QString::fromUtf8("访客提到了退款 %1").arg(++w.n % 1000));
    w.image.fill(Qt::transparent);
    w.bubble.render(&w.image);
}

void PlainCard(World& w) {
    w.image.fill(Qt::transparent);
    const AiCard::Look look = TAiAttentionBubble::CardLook(w.bubble.size(), 1.0);
    QPainter p(&w.image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(look.fillFrom, look.fillTo);
    fill.setColorAt(0, look.fillStart);
    fill.setColorAt(1, look.fillEnd);
    QPainterPath path;
    path.addRoundedRect(look.card, look.radius, look.radius);
    p.fillPath(path, fill);
}

void BM_BubbleWithCachedShadow(benchmark::State& state) {
    for (auto _ : state) PaintBubble(TheWorld());
}
void BM_PlainRoundedCard(benchmark::State& state) {
    for (auto _ : state) PlainCard(TheWorld());
}
BENCHMARK(BM_BubbleWithCachedShadow);
BENCHMARK(BM_PlainRoundedCard);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TheWorld();
    return benchratio::Run(
        argc, argv, "BM_BubbleWithCachedShadow", "BM_PlainRoundedCard",
        "the rounded card filled without shadow",
        [] { return std::string("attention bubble painted at scale 2 (cached shadow, new text)"); }, 3);
}
