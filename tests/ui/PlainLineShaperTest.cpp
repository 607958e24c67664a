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
#include <cstdlib>
#include <functional>
#include <string>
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
    for (const QGlyphRun& run : line.Runs())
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

// How far two pictures of a line lie apart: the largest difference of a channel, and the share
// of pixels that differ at all.
struct Difference {
    int most = 0;
    double share = 0;
};
Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) return {255, 1};
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int m =
                std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                          std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
            if (m) ++differing;
            d.most = std::max(d.most, m);
        }
    }
    d.share = double(differing) / (a.width() * a.height());
    return d;
}

TEST(PlainLineShaper, LinesPutTogetherFromGlyphPicturesLookAsQtDrawsThem) {
    TestApp();
    struct Case {
        const char* text;
        QPointF at;
        QPointF shift;  // the painter's translation
        QColor ink;
    };
    const Case cases[] = {
        {"访客的问题 question about the order & more", {6, 8}, {0, 0}, QColor(69, 69, 69)},
        {"访客的问题 question about the order & more", {6.3, 8.55}, {0, 0}, QColor(69, 69, 69)},
        {"「你好」！Grüße — Ωμέγα Привет 가나다 カタカナ", {10.75, 9.2}, {3, 2}, Qt::black},
        {"fijl ffi Wave AVA 1/2 [图片] 12.5%", {4.49, 7.51}, {0, 0}, QColor(200, 30, 30)},
        {"jgpqy ÅÉÎ ...", {2, 12}, {0, 0}, QColor(69, 69, 69)},
        // A fractional translation and a scaled painter are drawn by Qt, as before.
        {"访客 Anna", {6, 8}, {0.5, 0}, QColor(69, 69, 69)},
        {"tab\there", {6, 8}, {0, 0}, QColor(69, 69, 69)},
    };
    for (const char* family : {"Noto Sans CJK SC", "DejaVu Sans"})
        for (const qreal ratio : {1.0, 1.5})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.text) + " in " + family + " at " + std::to_string(ratio));
                QFont font(QString::fromLatin1(family));
                font.setPointSizeF(11);
                PlainLineShaper shaper;
                shaper.SetFont(font);
                const PlainLineShaper::Line line = shaper.Make(QString::fromUtf8(c.text));
                const auto drawn = [&](const std::function<void(QPainter&)>& draw) {
                    return Drawn(font, ratio, [&](QPainter& p) {
                        p.setPen(c.ink);
                        p.translate(c.shift);
                        draw(p);
                    });
                };
                const QImage want = drawn([&](QPainter& p) { PlainLineShaper::Draw(p, c.at, line); });
                // Twice: the second time from the pictures the first one made.
                for (int round = 0; round < 2; ++round) {
                    const QImage got = drawn([&](QPainter& p) { shaper.DrawOn(p, c.at, line, Qt::white); });
                    const Difference d = Compare(got, want);
                    // Only where two glyphs' pixels overlap may the darker one differ a little
                    // from Qt's blending of one over the other.
                    EXPECT_LE(d.most, 40);
                    EXPECT_LE(d.share, 0.0005);
                }
            }
}

TEST(PlainLineShaper, ALineOnItsBackgroundPaintsItsBoxWithTheBackground) {
    TestApp();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(11);
    PlainLineShaper shaper;
    shaper.SetFont(font);
    const PlainLineShaper::Line line = shaper.Make(QStringLiteral("访客 Anna"));
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(128, 128, 128));
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        shaper.DrawOn(p, QPointF(20, 10), line, Qt::white);
    }
    // Just before the first glyph, inside the box: the background; far off the line: untouched.
    EXPECT_EQ(image.pixel(19, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(190, 38), qRgb(128, 128, 128));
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
    ASSERT_FALSE(a.Runs().empty());
    ASSERT_FALSE(b.Runs().empty());
    EXPECT_LT(a.Runs().front().rawFont().pixelSize(), b.Runs().front().rawFont().pixelSize());
    EXPECT_GT(b.ascent, a.ascent);
    // A line of the old font still draws as its own glyph runs draw it.
    const auto drawn = [&](const std::function<void(QPainter&)>& draw) {
        return Drawn(small, 1.0, [&](QPainter& p) {
            p.setPen(Qt::black);
            draw(p);
        });
    };
    EXPECT_EQ(drawn([&](QPainter& p) { shaper.DrawOn(p, QPointF(6, 8), a, Qt::white); }),
              drawn([&](QPainter& p) { PlainLineShaper::Draw(p, QPointF(6, 8), a); }));
}

}  // namespace
}  // namespace Quillmead::Vostrel
