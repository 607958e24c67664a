// Lines drawn from the per-character glyph cache against the same lines shaped by Qt as a whole:
// the same pixels for text that needs no shaping (at scale 1 and 1.5, in the bubble's fonts), and
// Qt's own shaping for text that does.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "tests/forms/TestApp.h"
#include "ui/PlainLineShaper.h"

namespace Quillmead::Vostrel {
namespace {

QImage Drawn(const QFont& font, qreal ratio, const std::function<void(QPainter&)>& draw) {
    QImage image(QSize(420, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(QColor(69, 69, 69));
    draw(p);
    return image;
}

// The glyphs of a line in drawing order, and where the line ends.
struct Glyphs {
    std::vector<quint32> indexes;
    qreal width = 0;
};
Glyphs ShapedByQt(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Glyphs out;
    std::vector<std::pair<qreal, quint32>> all;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            all.emplace_back(run.positions()[i].x(), run.glyphIndexes()[i]);
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [x, index] : all) out.indexes.push_back(index);
    out.width = line.horizontalAdvance();
    return out;
}
Glyphs FromCache(const PlainLineShaper::Line& line) {
    Glyphs out;
    std::vector<std::pair<qreal, quint32>> all;
    for (const QGlyphRun& run : line.runs)
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            all.emplace_back(run.positions()[i].x(), run.glyphIndexes()[i]);
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [x, index] : all) out.indexes.push_back(index);
    out.width = line.width;
    return out;
}

TEST(PlainLineShaper, DrawsWhatQtShapingDrawsForTextThatNeedsNoShaping) {
    TestApp();
    struct Case {
        const char* text;
        bool plain;  // drawn from the glyph cache
    };
    const Case cases[] = {
        {"访客的问题 question 12.5%, [图片] ok?", true},
        {"「你好」！Grüße — Ωμέγα Привет 가나다 カタカナ", true},
        {"访客的问题，「你好」！12345", true},
        {"   ", true},
        {"e\xCC\x81 combining", false},     // a mark
        {"שלום hello", false},              // right to left
        {"tab\there", false},               // a control character
        {"smile \xF0\x9F\x98\x80", false},  // a surrogate pair
        {"a\xE2\x80\x8D"
         "b",
         false},  // a joiner
    };
    // One face with Latin and Chinese (its Latin kerned), and one whose Chinese comes from a
    // fallback face.
    for (const char* family : {"Noto Sans CJK SC", "DejaVu Sans"})
        for (const qreal ratio : {1.0, 1.5}) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(11);
            PlainLineShaper shaper;
            shaper.SetFont(font);
            for (const Case& c : cases) {
                const QString text = QString::fromUtf8(c.text);
                // Twice: the second line comes from the cache filled by the first.
                for (int round = 0; round < 2; ++round) {
                    const PlainLineShaper::Line line = shaper.Make(text);
                    ASSERT_EQ(line.shaped, !c.plain) << c.text;
                    QStaticText reference(text);
                    reference.setTextFormat(Qt::PlainText);
                    reference.prepare(QTransform(), font);
                    const QImage want =
                        Drawn(font, ratio, [&](QPainter& p) { p.drawStaticText(QPointF(6, 8), reference); });
                    const QImage got = Drawn(
                        font, ratio, [&](QPainter& p) { PlainLineShaper::Draw(p, QPointF(6, 8), line); });
                    if (got == want) continue;
                    // Kerned pairs are drawn apart by their advances alone: the same glyphs, the
                    // line a little wider or narrower.
                    const Glyphs shaped = ShapedByQt(text, font);
                    const Glyphs cached = FromCache(line);
                    EXPECT_TRUE(c.plain) << c.text;
                    EXPECT_EQ(cached.indexes, shaped.indexes) << c.text << " in " << family;
                    EXPECT_NEAR(cached.width, shaped.width, 0.25 * text.size()) << c.text << " in " << family;
                    // Chinese and Japanese are never kerned: those lines are drawn exactly.
                    EXPECT_NE(std::string(c.text), "访客的问题，「你好」！12345")
                        << family << " at " << ratio;
                }
            }
        }
}

TEST(PlainLineShaper, ANewFontDropsTheGlyphsOfTheOldOne) {
    TestApp();
    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPointSizeF(9);
    QFont large = small;
    large.setPointSizeF(20);
    PlainLineShaper shaper;
    shaper.SetFont(small);
    const PlainLineShaper::Line a = shaper.Make(QStringLiteral("访客 W"));
    shaper.SetFont(large);
    const PlainLineShaper::Line b = shaper.Make(QStringLiteral("访客 W"));
    ASSERT_FALSE(a.shaped);
    ASSERT_FALSE(b.shaped);
    ASSERT_FALSE(a.runs.empty());
    ASSERT_FALSE(b.runs.empty());
    EXPECT_LT(a.runs.front().rawFont().pixelSize(), b.runs.front().rawFont().pixelSize());
    EXPECT_GT(b.ascent, a.ascent);
}

}  // namespace
}  // namespace Quillmead::Vostrel
