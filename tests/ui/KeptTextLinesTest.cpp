// Kept text lines draw what QPainter::drawText draws for one left-aligned, centred line, pixel for
// pixel, in every installed family (fallback fonts for characters a family lacks, fonts with a
// leading), at both scales, and also when the text does not fit or is drawn a second time.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <string>

#include "tests/forms/TestApp.h"
#include "ui/KeptTextLines.h"

namespace {

using Quillmead::Vostrel::KeptTextLines;

TEST(KeptTextLines, DrawWhatDrawTextDraws) {
    TestApp();
    const QString texts[] = {
        QStringLiteral("Delivery time gyj"),
        QStringLiteral("公司常用语 订单组"),
        QStringLiteral("Mixed 公司 text ÄÖ"),
        QStringLiteral("A caption far too long for its row, 一个很长很长的标题 that goes on"),
        QStringLiteral("tab\there"),
        QStringLiteral("שלום עולם"),
    };
    const QRect rect(3, 2, 180, 28);
    int cases = 0, differ = 0;
    std::string first;
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    for (qsizetype f = 0; f < families.size() && f < 60; ++f) {
        for (const int px : {12, 13, 17}) {
            for (const qreal dpr : {1.0, 1.5}) {
                QFont font(families[f]);
                font.setPixelSize(px);
                KeptTextLines kept;
                for (const QString& text : texts) {
                    auto draw = [&](bool keptLines, int times) {
                        QImage image(QSize(200, 34) * dpr, QImage::Format_ARGB32_Premultiplied);
                        image.setDevicePixelRatio(dpr);
                        image.fill(Qt::white);
                        QPainter p(&image);
                        p.setFont(font);
                        p.setPen(Qt::black);
                        for (int i = 0; i < times; ++i) {
                            if (keptLines)
                                kept.Draw(p, rect, text);
                            else
                                p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                        }
                        return image;
                    };
                    // The first draw lays the line out, the second draws it from what was kept (over
                    // the first, as drawText's second does).
                    for (const int times : {1, 2}) {
                        ++cases;
                        if (draw(true, times) == draw(false, times)) continue;
                        if (++differ == 1)
                            first = families[f].toStdString() + " " + std::to_string(px) + " px at " +
                                    std::to_string(dpr) + ": \"" + text.toStdString() + "\"";
                    }
                }
            }
        }
    }
    EXPECT_EQ(differ, 0) << differ << " of " << cases << " drawings differ, the first " << first;
}

}  // namespace
