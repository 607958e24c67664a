/*
 * Shows a tooltip for an owner widget at its default and at explicit positions, and checks where
 * its window lands, when it counts as active and that it stays on the screen.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "Controls/TToolTips.h"
#include "ControlsTestApp.h"

TEST(TToolTips, TracksWhereItsOwnerSays) {
    TestApp();
    QWidget owner;
    owner.setGeometry(100, 100, 200, 50);
    owner.show();
    TToolTips tip(&owner, "", QString::fromUtf8("删除公司ID"), 0);
    EXPECT_FALSE(tip.Active);
    EXPECT_EQ(tip.TrackPosition(), owner.mapToGlobal(QPoint(200, 50)));
    // (0, 0) is not taken as a screen point here; it selects the position TrackPosition reports.
    tip.ShowAt(0, 0);  // the last position: the owner's bottom-right corner
    EXPECT_TRUE(tip.Active);
    EXPECT_TRUE(tip.TipWindow()->isVisible());
    EXPECT_EQ(tip.TipWindow()->pos(), owner.mapToGlobal(QPoint(200, 50)));
    // SetText changes only what is shown; Text keeps the constructor's string.
    tip.SetText("");
    EXPECT_EQ(tip.ShownText(), "");
    EXPECT_EQ(tip.Text, QString::fromUtf8("删除公司ID"));
    tip.ShowAt(150, 160);
    EXPECT_EQ(tip.TipWindow()->pos(), QPoint(150, 160));
    tip.Hide();
    EXPECT_FALSE(tip.Active);
    EXPECT_FALSE(tip.TipWindow()->isVisible());
}

TEST(TToolTips, StaysInsideTheScreen) {
    TestApp();
    QWidget owner;
    TToolTips tip(&owner, "Title", "some text", 1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Two pixels from the corner, the tip has to be shifted to fit.
    tip.ShowAt(area.right() - 2, area.bottom() - 2);
    const QRect r = tip.TipWindow()->frameGeometry();
    EXPECT_LE(r.right(), area.right());
    EXPECT_LE(r.bottom(), area.bottom());
    TToolTips none(nullptr, "", "x", 0);
    // Without an owner, ShowAt leaves the tip inactive.
    none.ShowAt(5, 5);
    EXPECT_FALSE(none.Active);
}
