/*
 * Builds the search engine table twice and looks up sample keys, checking the name and icon markup
 * of each; InitSearchEngineTable has to run before the lookups.
 */
#include <gtest/gtest.h>

#include "model/SearchEngine.h"

namespace Quillmead::Vostrel {
namespace {

TEST(SearchEngine, TableHoldsTheTwentyTwoEngines) {
    InitSearchEngineTable();
    InitSearchEngineTable();  // a second call rebuilds, it does not add
    EXPECT_EQ(GetSearchEngineTable().size(), 22u);
    struct Case {
        const char *key, *name, *icon;
    } cases[] = {
        {"baidu", "百度", "<IMG src=\"idx:26\"align=\"center\">"},
        {"qq", "搜搜", "<IMG src=\"idx:42\"align=\"center\">"},
        {"soso", "搜搜", "<IMG src=\"idx:42\"align=\"center\">"},
        {"nifty", "nifty", "<IMG src=\"idx:50\"align=\"center\">"},
        {"sm", "神马", "<IMG src=\"idx:39\"align=\"center\">"},
    };
    // Two keys may share one entry's content: "qq" and "soso" give the same name and icon.
    for (const auto& c : cases) {
        const SearchEngineItem* item = FindSearchEngine(c.key);
        ASSERT_NE(item, nullptr) << c.key;
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->icon, c.icon);
    }
    // Keys are matched with case, so "Baidu" finds nothing although "baidu" does.
    EXPECT_EQ(FindSearchEngine("Baidu"), nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
