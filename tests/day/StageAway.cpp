// The operator leaves the desk: after the idle time the program goes away by itself, and the
// mouse moved when the operator is back makes it online again.

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <string>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "DayHands.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

namespace {

// The status dot on the operator's picture, as the operator sees it.
QImage StatusDot(Shift& s) {
    auto* dot = Find<QLabel>(s.window.get(), "imageStatus");
    return dot ? dot->pixmap().toImage() : QImage();
}

}  // namespace

void AwayAndBack(Shift& s) {
    ASSERT_NE(s.window, nullptr);
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    ASSERT_TRUE(general->IsAutoStatus) << "going away when idle is on by default";
    // The idle-away setting, shortened: one unit of 0.1 s instead of a minute, checked every
    // 20 ms from the next check on. Put back when the stage ends, however it ends.
    struct Restore {
        GeneralConfig* general;
        int time, unit, check;
        ~Restore() {
            general->AutoStatusTime = time;
            general->AutoStatusUnitMs = unit;
            general->AutoStatusCheckMs = check;
        }
    } restore{general, general->AutoStatusTime, general->AutoStatusUnitMs, general->AutoStatusCheckMs};
    general->AutoStatusTime = 1;
    general->AutoStatusUnitMs = 100;
    general->AutoStatusCheckMs = 20;
    const QImage online = StatusDot(s);
    ASSERT_FALSE(online.isNull()) << "the status dot shows";
    const size_t from = s.service.RequestCount();

    // The operator leaves the keyboard and the mouse alone.
    ASSERT_TRUE(WaitOutPeriod([&] { return s.StatusChanges(from) == "3"; }, 10000,
                              general->AutoStatusTime * general->AutoStatusUnitMs))
        << "the stand-in received the away status; it received: " << s.StatusChanges(from);
    EXPECT_TRUE(WaitFor([&] { return StatusDot(s) != online; }, 5000)) << "the status dot shows away";
    GrabWhenDrawn("8a-away");
    // Nothing ends this wait: away must not be asked again over a few of the idle checks.
    Settle(3 * general->AutoStatusCheckMs);
    EXPECT_EQ(s.StatusChanges(from), "3") << "away is asked once";

    // Back at the desk: the operator moves the mouse over the window, and goes on moving it
    // until the program has asked to be online again (the idle time is a tenth of a second).
    // Then the idle time is a minute's again: the program does not go away once more while the
    // test looks.
    const QPoint centre = s.window->rect().center();
    int moves = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            PointerTo(s.window.get(), centre + (moves++ % 2 ? QPoint(30, 20) : QPoint()));
            return s.StatusChanges(from) == "3,1";
        },
        5000))
        << "the stand-in received the online status; it received: " << s.StatusChanges(from);
    general->AutoStatusUnitMs = restore.unit;
    EXPECT_TRUE(WaitFor([&] { return StatusDot(s) == online; }, 5000)) << "the status dot shows online again";
    GrabWhenDrawn("8b-back");
}

}  // namespace Quillmead::Vostrel::Day
