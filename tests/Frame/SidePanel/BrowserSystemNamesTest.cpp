/*
 * Checks the lookups that turn browser and system texts into icon positions, then the picture
 * lists those positions index. A changed key order or a moved picture would show a wrong icon
 * without any error, so both sides are pinned by number.
 */
#include <gtest/gtest.h>

#include <set>

#include "Frame/SidePanel/BrowserSystemNames.h"
#include "forms/TestApp.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {
namespace {

TEST(BrowserSystemNames, LookupsFollowTheKeyOrder) {
    struct Case {
        const char* text;
        int browser;
        int system;
    };
    // 19 and 10 are the answers when no key matches, as the last two rows show. The keys' order
    // decides, not the place in the text: "Edge chrome" gives 16, though "Edge" stands first and
    // alone gives 31.
    const Case cases[] = {
        {"Chrome 120.0.1", 16, 10}, {"IE 11", 4, 10},
        {"FireFox", 2, 10},         {"360EE browser", 26, 10},
        {"360se 13", 0, 10},        {"chrome qq", 16, 10},  // "chrome" is tried before "qq"
        {"Edge chrome", 16, 10},    {"baidu_pc", 23, 10},   // "baidu" comes first, so baidu_pc never wins
        {"MyIE2", 4, 10},                                   // "ie" is tried before "myie"
        {"cheer", 29, 10},          {"Edge", 31, 10},
        {"Mac OS X 10.15", 19, 3},  {"iPhone OS", 19, 1},
        {"Ubuntu Linux", 19, 2},  // "linux" comes before "ubuntu"
        {"Android Linux", 28, 5},   {"Windows 10", 19, 0},
        {"unheard of", 19, 10},     {"", 19, 10},
    };
    // Each text goes through both lookups, so a row naming only a browser also proves that the
    // system lookup falls back to 10.
    for (const Case& c : cases) {
        EXPECT_EQ(GetBrowserIndexByName(c.text), c.browser) << c.text;
        EXPECT_EQ(GetSystemIndexByName(c.text), c.system) << c.text;
    }
}

TEST(BrowserSystemNames, EveryIconPositionHasOneOfOurPictures) {
    TestApp();
    const auto& browsers = BrowserIconPictures();
    const auto& systems = SystemIconPictures();
    // The sizes are asserted, not expected: the fixed positions read below, up to 31, would run
    // past the end of a shorter list.
    ASSERT_EQ(browsers.size(), size_t{kBrowserIconCount});
    ASSERT_EQ(systems.size(), size_t{kSystemIconCount});
    for (const auto& name : browsers) EXPECT_TRUE(Pictures::Exists(QString::fromStdString(name))) << name;
    for (const auto& name : systems) EXPECT_TRUE(Pictures::Exists(QString::fromStdString(name))) << name;
    // The positions the table names hold the table's browsers; 11 repeats edge's picture.
    EXPECT_EQ(browsers[16], "browser-chrome");
    EXPECT_EQ(browsers[29], "browser-qingning2");
    EXPECT_EQ(browsers[11], browsers[31]);
    EXPECT_EQ(browsers[25], "browser-taobao");
    EXPECT_EQ(systems[0], "system-win");
    // The set folds repeated names, so positions 11 and 31 count once; a new picture name or
    // another shared one changes the 51.
    EXPECT_EQ(std::set<std::string>(browsers.begin(), browsers.end()).size(), size_t{51});
}

}  // namespace
}  // namespace Quillmead::Vostrel
