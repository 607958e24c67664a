/*
 * Renders pictures by name and judges the result by its pixels. Count boils an image down to a
 * Census, and the tests check that for the right ink, opacity and amount of drawing; where exact
 * output matters, whole images are compared instead. The same pictures are reached by several
 * paths (a pixmap, a QIcon's modes and states, QIcon::paint, spinner frames), at ratios 1 and 1.5.
 * Each test calls TestApp() before it touches a pixmap or widget. The last test lays every picture
 * out in a window and grabs it.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "tests/forms/TestApp.h"
#include "ui/LayoutCheck.h"
#include "ui/Pictures.h"

namespace {

// The pictures the windows and controls use by name.
const char* const kUsed[] = {
    "close",          "minimise",        "maximise",       "restore",    "settings", "back",
    "eye-open",       "eye-closed",      "delete",         "warning",    "error",    "information",
    "question",       "success",         "spinner",        "arrow-down", "arrow-up", "arrow-left",
    "arrow-right",    "check",           "search",         "folder",     "plus",     "emoticon",
    "star",           "rectangle",       "ellipse",        "line",       "arrow",    "pen",
    "text",           "mosaic",          "undo",           "save",       "cancel",   "done",
    "pen-size-small", "pen-size-medium", "pen-size-large", "copy",       "typing",
};

// For a blank image both counts stay 0 and strongest stays an invalid QColor, which reads as
// opaque black, so a test for low alpha fails on it too.
struct Census {
    int drawn = 0;     // pixels with any opacity
    int inkLike = 0;   // drawn pixels of the ink's hue
    QColor strongest;  // the most opaque pixel
};

Census Count(const QImage& image, const QColor& ink) {
    Census c;
    // Starts below any alpha, so the first drawn pixel is always taken. Among equally opaque
    // pixels the first in row order wins.
    int best = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.alpha() == 0) continue;
            ++c.drawn;
            if (p.alpha() > best) {
                best = p.alpha();
                c.strongest = p;
            }
            // The slack is for soft edges: premultiplied storage rounds faint colours. A channel
            // of 221 at alpha 20 is stored as 17 and reads back as about 217, still within 8.
            if (qAbs(p.red() - ink.red()) < 8 && qAbs(p.green() - ink.green()) < 8 &&
                qAbs(p.blue() - ink.blue()) < 8)
                ++c.inkLike;
        }
    return c;
}

}  // namespace

TEST(Pictures, EveryUsedPictureDrawsAtBothScales) {
    TestApp();
    const QStringList names = Pictures::Names();
    for (const char* name : kUsed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.contains(QString::fromLatin1(name)));
        for (const qreal ratio : {1.0, 1.5}) {
            const QPixmap p = Pictures::Pixmap(name, QSize(16, 16), ratio);
            ASSERT_FALSE(p.isNull());
            // A size is asked for in logical pixels and comes back in device pixels: 16 at ratio
            // 1.5 gives 24.
            EXPECT_EQ(p.size(), QSize(qCeil(16 * ratio), qCeil(16 * ratio)));
            EXPECT_DOUBLE_EQ(p.devicePixelRatio(), ratio);
            const Census c = Count(p.toImage(), Pictures::kInk);
            EXPECT_GT(c.drawn, 4);
            EXPECT_LT(c.drawn, p.width() * p.height());  // a picture, not a filled square
        }
    }
}

TEST(Pictures, LineIconsTakeTheInkStatusPicturesKeepTheirColours) {
    TestApp();
    const QColor white(Qt::white);
    for (const char* name : {"close", "undo", "rectangle", "pen", "settings"}) {
        SCOPED_TRACE(name);
        const Census c = Count(Pictures::Pixmap(name, QSize(24, 24), 1.0, white).toImage(), white);
        EXPECT_EQ(c.strongest.rgb(), white.rgb());
        // Integer division: with 90 drawn pixels the bound is 30, so at least 31 must match the
        // ink.
        EXPECT_GT(c.inkLike, c.drawn / 3);
    }
    // Each status picture is known by its own colour, whatever ink is asked for.
    struct Status {
        const char* name;
        // Degrees, both ends included. QColor hues run from 0 to 359, so the red range does not
        // wrap: a red of hue 2 would fail.
        int hueLow, hueHigh;
    } const statuses[] = {{"information", 200, 230},
                          {"question", 200, 230},
                          {"error", 350, 360},
                          {"success", 130, 160},
                          {"warning", 30, 45}};
    for (const Status& s : statuses) {
        SCOPED_TRACE(s.name);
        // A white or fully transparent pixel has hue -1, below each range, so a status picture
        // that took the white ink, or left this spot empty, fails.
        const QColor c = Pictures::Pixmap(s.name, QSize(24, 24), 1.0, white).toImage().pixelColor(12, 19);
        EXPECT_GE(c.hue(), s.hueLow);
        EXPECT_LE(c.hue(), s.hueHigh);
    }
    // These two share a hue range, so only comparing the images tells them apart.
    EXPECT_NE(Pictures::Pixmap("question", QSize(32, 32), 1.0).toImage(),
              Pictures::Pixmap("information", QSize(32, 32), 1.0).toImage());
}

TEST(Pictures, IconsDrawEachStateInItsInkAtTheAskedRatio) {
    TestApp();
    Pictures::Inks inks;
    inks.normal = QColor("#DDDDDD");
    inks.active = QColor("#FFFFFF");
    inks.checked = QColor("#FF9902");
    const QIcon icon = Pictures::Icon("rectangle", inks);
    auto strongest = [&](QIcon::Mode mode, QIcon::State state) {
        // The ratio is given outright so that the result does not hang on the screen. Black is
        // only a filler for Count, since inkLike is not read here.
        return Count(icon.pixmap(QSize(20, 20), 1.0, mode, state).toImage(), Qt::black).strongest;
    };
    EXPECT_EQ(strongest(QIcon::Normal, QIcon::Off).rgb(), inks.normal.rgb());
    EXPECT_EQ(strongest(QIcon::Active, QIcon::Off).rgb(), inks.active.rgb());
    EXPECT_EQ(strongest(QIcon::Normal, QIcon::On).rgb(), inks.checked.rgb());
    // Disabled is told by its fading, to less than half opacity, not by a colour.
    EXPECT_LT(strongest(QIcon::Disabled, QIcon::Off).alpha(), 120);

    const QPixmap sharp = icon.pixmap(QSize(20, 20), 1.5);
    EXPECT_EQ(sharp.size(), QSize(30, 30));
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 1.5);
}

// Views paint their rows' icons through QIcon::paint: at the device's ratio (1 and 1.5) the
// painted icon is the sharp picture in the mode's ink; under a turned painter it still draws.
TEST(Pictures, IconsPaintedIntoAViewAreTheSharpPictureInTheModesInk) {
    TestApp();
    Pictures::Inks inks;
    inks.normal = QColor("#DDDDDD");
    inks.active = QColor("#FF9902");
    const QIcon icon = Pictures::Icon("settings", inks);
    // A transparent canvas of 40 logical pixels, 60 device pixels at ratio 1.5. Both sides of the
    // comparison start from it, so format and size cannot cause a difference.
    const auto sheet = [](qreal ratio) {
        QImage image(qCeil(40 * ratio), qCeil(40 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    for (const qreal ratio : {1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
            QImage painted = sheet(ratio);
            {
                // The inner block ends the painter before the image is read.
                QPainter p(&painted);
                icon.paint(&p, QRect(10, 10, 20, 20), Qt::AlignCenter, mode);
            }
            const QColor ink = mode == QIcon::Active ? inks.active : inks.normal;
            QImage expected = sheet(ratio);
            {
                QPainter p(&expected);
                p.drawPixmap(QPoint(10, 10), Pictures::Pixmap("settings", QSize(20, 20), ratio, ink));
            }
            // Exact equality: an icon scaled up from ratio 1, or placed a pixel off, would fail.
            EXPECT_EQ(painted, expected);
            EXPECT_EQ(Count(painted, ink).strongest.rgb(), ink.rgb());
            // Painted again, the same picture.
            QImage again = sheet(ratio);
            {
                QPainter p(&again);
                icon.paint(&p, QRect(10, 10, 20, 20), Qt::AlignCenter, mode);
            }
            EXPECT_EQ(again, painted);
        }
    }
    QImage turned = sheet(1.0);
    {
        QPainter p(&turned);
        // With the origin at the sheet's centre, the icon turns about its own middle. Its corners
        // reach about 14 from there, inside the 20 available.
        p.translate(20, 20);
        p.rotate(30);
        icon.paint(&p, QRect(-10, -10, 20, 20), Qt::AlignCenter, QIcon::Active);
    }
    // Turning resamples the pixels, so only loose bounds are checked.
    const Census c = Count(turned, inks.active);
    EXPECT_GT(c.drawn, 20);
    EXPECT_GT(c.inkLike, 0);
}

TEST(Pictures, UnknownNamesAndEmptySizesGiveNothing) {
    TestApp();
    EXPECT_FALSE(Pictures::Exists("no-such-picture"));
    EXPECT_TRUE(Pictures::Pixmap("no-such-picture", QSize(16, 16), 1.0).isNull());
    // One empty side is enough for a null pixmap, even for a known name.
    EXPECT_TRUE(Pictures::Pixmap("close", QSize(0, 16), 1.0).isNull());
    EXPECT_TRUE(Pictures::Icon("no-such-picture").isNull());
    EXPECT_TRUE(Pictures::Icon("no-such-picture").pixmap(16, 16).isNull());
}

TEST(Pictures, SpinnerFramesTurn) {
    TestApp();
    const QImage first = Pictures::SpinnerFrame(0, 8, QSize(16, 16), 1.0).toImage();
    const QImage second = Pictures::SpinnerFrame(2, 8, QSize(16, 16), 1.0).toImage();
    EXPECT_NE(first, second);
    EXPECT_EQ(Pictures::SpinnerFrame(8, 8, QSize(16, 16), 1.0).toImage(), first);
    // Frame numbers wrap both ways: 8 of 8 is frame 0, and -6 is frame 2 (-6 + 8). A bare % would
    // leave -6 negative.
    EXPECT_EQ(Pictures::SpinnerFrame(-6, 8, QSize(16, 16), 1.0).toImage(), second);
}

// A sheet of every picture at 24 px, dark and light, written for the eye.
TEST(Pictures, SheetLayout) {
    TestApp();
    QWidget sheet;
    sheet.setObjectName("sheet");
    LayoutCheck::PartShownAlone(&sheet);  // the test's own sheet, taller than a screen
    // The grid and labels belong to the sheet and go with it at the end of the test.
    auto* grid = new QGridLayout(&sheet);
    const QStringList names = Pictures::Names();
    int i = 0;
    for (const QString& name : names) {
        for (int dark = 0; dark < 2; ++dark) {
            auto* l = new QLabel(&sheet);
            l->setObjectName(name);
            l->setFixedSize(32, 32);
            l->setAlignment(Qt::AlignCenter);
            // Without this the label would not fill itself with the palette's Window colour set
            // below.
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, dark ? QColor("#2B2B2B") : QColor("#FFFFFF"));
            l->setPalette(pal);
            l->setPixmap(
                Pictures::Pixmap(name, QSize(24, 24), &sheet, dark ? QColor("#EEEEEE") : Pictures::kInk));
            // Eight pictures to a row, each light one directly above its dark twin: picture 10
            // takes rows 2 and 3 of column 2.
            grid->addWidget(l, (i / 8) * 2 + dark, i % 8);
        }
        ++i;
    }
    sheet.show();
    // Lets the pending layout and paint events run before the sheet is checked and grabbed.
    QApplication::processEvents();
    EXPECT_EQ(LayoutCheck::Check(&sheet), QStringList());
    EXPECT_FALSE(LayoutCheck::Grab(&sheet, "pictures-sheet").isEmpty());
}
