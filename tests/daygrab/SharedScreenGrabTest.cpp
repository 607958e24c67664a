// The day's grab of the whole screen through the X server's shared memory, on a private Xvfb of
// the day's size (and an odd one): the same picture as grabWindow's, pixel for pixel, and grabWindow's own
// where the server has no shared-memory extension.

#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "day/SharedScreenGrab.h"

namespace Quillmead::Vostrel::Day {
namespace {

// A window of every hue across and light to dark down, so that a swapped channel or a shifted
// row shows.
class Rainbow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient across(0, 0, width(), 0);
        for (int i = 0; i <= 6; ++i) across.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
        p.fillRect(rect(), across);
        QLinearGradient down(0, 0, 0, height());
        down.setColorAt(0, QColor(0, 0, 0, 0));
        down.setColorAt(1, QColor(0, 0, 0, 220));
        p.fillRect(rect(), down);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("grab 0123456789"));
    }
};

struct Server {
    const char* name;
    const char* screen;  // WxHxD
    QSize size;
    std::vector<std::string> options;
    bool shared;  // the grab goes through the segment
};

void PrintTo(const Server& server, std::ostream* out) {
    *out << server.name;
}

class SharedScreenGrabTest : public ::testing::TestWithParam<Server> {};

// The first pixel whose bits differ between the two pictures (of one 32-bit format), or "" when
// they agree.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.depth() != 32 || b.depth() != 32)
        return "not two 32-bit pictures of a size";
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (p[x] != q[x])
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(p[x], 16).toStdString() + " against " +
                       QString::number(q[x], 16).toStdString();
    }
    return "";
}

TEST_P(SharedScreenGrabTest, TakesTheScreenAsGrabWindowDoes) {
    TestX::XvfbServer x(GetParam().screen, GetParam().options);
    if (x.Display().empty()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", x.Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "test_daygrab";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // One window across the screen's right edge, one beneath it.
    Rainbow wide, small;
    wide.setGeometry(1100, 600, 600, 300);
    small.setGeometry(40, 30, 333, 217);
    for (QWidget* w : {&wide, &small}) {
        w->setWindowFlag(Qt::FramelessWindowHint);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->repaint();
    }
    QGuiApplication::sync();

    ::testing::internal::CaptureStderr();
    int segment = -1;
    {
        SharedScreenGrab grab;
        segment = grab.SegmentId();
        EXPECT_EQ(grab.Shared(), GetParam().shared);
        QImage shot = grab.Take();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_EQ(shot.size(), GetParam().size);
        EXPECT_EQ(shot.format(), shown.format());
        EXPECT_EQ(FirstDifference(shot, shown), "");
        // The windows are in it: the hues start red at the left and the right edge cuts one.
        EXPECT_GT(qRed(shot.pixel(41, 31)), 240);
        EXPECT_LT(qGreen(shot.pixel(41, 31)) + qBlue(shot.pixel(41, 31)), 20);
        EXPECT_NE(shot.pixel(1599, 700), shot.pixel(1100, 700));
        EXPECT_EQ(QColor(shot.pixel(1000, 10)), QColor(Qt::black));

        // Taken again after the windows changed, it follows them; the first picture is its own.
        const QImage before = shot.copy();
        small.hide();
        QGuiApplication::sync();
        const QImage again = grab.Take();
        EXPECT_EQ(QColor(again.pixel(41, 31)), QColor(Qt::black));
        EXPECT_EQ(FirstDifference(again, QGuiApplication::primaryScreen()->grabWindow(0).toImage()), "");
        EXPECT_EQ(FirstDifference(shot, before), "");
        if (GetParam().shared) {
            // Already marked for removal while held: a killed process leaves nothing behind.
            shmid_ds state{};
            ASSERT_EQ(::shmctl(segment, IPC_STAT, &state), 0);
            EXPECT_TRUE(state.shm_perm.mode & SHM_DEST);
        }
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string fallback = "the screen's grabs go through grabWindow";
    EXPECT_EQ(said.find(fallback) != std::string::npos, !GetParam().shared) << said;
    EXPECT_EQ(said.find(fallback), said.rfind(fallback)) << "said more than once: " << said;
    // Gone with the grab.
    if (GetParam().shared) {
        shmid_ds state{};
        EXPECT_NE(::shmctl(segment, IPC_STAT, &state), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SharedScreenGrabTest,
    ::testing::Values(
        Server{"Shared", "1600x1000x24", {1600, 1000}, {}, true},
        // Rows whose ends are not whole steps of the copy.
        Server{"SharedOddWidth", "1603x999x24", {1603, 999}, {}, true},
        Server{"WithoutSharedMemory", "1600x1000x24", {1600, 1000}, {"-extension", "MIT-SHM"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quillmead::Vostrel::Day
