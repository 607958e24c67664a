// The navigation's badges: the text and the background width unit by count.

#include <gtest/gtest.h>

#include "Frame/MainFrame/UnitMainNavigationFrame.h"

using namespace Quillmead::Vostrel;

TEST(NavigationBadge, TextAndWidthByCount) {
    const struct {
        int count;
        const char* text;
        int unit;
    } cases[] = {{1, "1", 14},   {9, "9", 14},     {10, "10", 20},
                 {99, "99", 20}, {100, "99+", 28}, {5000, "99+", 28}};
    for (const auto& c : cases) {
        EXPECT_EQ(NavBadgeText(c.count).toStdString(), c.text) << c.count;
        EXPECT_EQ(NavBadgeWidthUnit(c.count), c.unit) << c.count;
    }
}
