#include <gtest/gtest.h>

#include <random>

#include "Common/config/AppConfig.h"
#include "model/VisitorSort.h"
#include "model/VisitorTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using VisitorTesting::VisitorTestWorld;

// Visitors built by a table, sorted with the settings given, compared by id order.
class VisitorSortTest : public ::testing::Test {
protected:
    void TearDown() override {
        VisitorSortAscending = true;
        VisitorSortColumns.clear();
    }

    Visitor* Add(const std::string& id) {
        m_visitors.push_back(std::make_unique<Visitor>(id));
        return m_visitors.back().get();
    }

    std::vector<std::string> Sorted(const std::vector<std::string>& columns, bool ascending) {
        VisitorSortColumns = columns;
        VisitorSortAscending = ascending;
        std::vector<Visitor*> list;
        for (auto& v : m_visitors) list.push_back(v.get());
        SortVisitors(list);
        std::vector<std::string> ids;
        for (Visitor* v : list) ids.push_back(v->id);
        return ids;
    }

    using Ids = std::vector<std::string>;
    VisitorTestWorld world;
    std::vector<std::unique_ptr<Visitor>> m_visitors;
};

TEST_F(VisitorSortTest, NoColumnsOrdersByIdText) {
    Add("9");
    Add("10");
    Add("100");
    EXPECT_EQ(Sorted({}, true), (Ids{"10", "100", "9"}));
    EXPECT_EQ(Sorted({}, false), (Ids{"9", "100", "10"}));
}

TEST_F(VisitorSortTest, StateRanks) {
    const std::pair<const char*, int> states[] = {{"a2", 2},   {"b0", 0}, {"c15", 15}, {"d9", 9},
                                                  {"e21", 21}, {"f4", 4}, {"g19", 19}, {"h18", 18}};
    for (const auto& [id, s] : states) Add(id)->state = s;
    // 15 and 21 (outside the table, like -1) rank 0, then 0, ... 18, 19, 4, then 2 and 9 by id.
    EXPECT_EQ(Sorted({VISITOR_COL_STATE()}, true), (Ids{"c15", "e21", "b0", "h18", "g19", "f4", "a2", "d9"}));
    EXPECT_EQ(Sorted({VISITOR_COL_STATE()}, false),
              (Ids{"d9", "a2", "f4", "g19", "h18", "b0", "e21", "c15"}));
}

// The rank of every code of the table by the service's numbers; codes outside it rank 0.
TEST(VisitorStateRanks, EveryCodeHasItsRank) {
    // Indexed by code + 1.
    const int rankOf[] = {
        0,                // -1
        1, 7, 12, 3, 11,  // 0..4
        8, 5, 1,  7, 12,  // 5..9
        8, 8, 3,  6, 6,   // 10..14
        0, 4, 5,  9, 10,  // 15..19
        2, 0,             // 20, 21
    };
    for (int code = -1; code <= 21; ++code) EXPECT_EQ(VisitorStateSortRank(code), rankOf[code + 1]) << code;
    EXPECT_EQ(VisitorStateSortRank(-2), 0);
    EXPECT_EQ(VisitorStateSortRank(1000), 0);
}

TEST_F(VisitorSortTest, StarredFirstInBothDirections) {
    Add("plain1");
    Visitor* old = Add("old");
    old->starred = true;
    old->starTime = 100;
    Visitor* recent = Add("recent");
    recent->starred = true;
    recent->starTime = 200;
    Visitor* server = Add("server");  // starred by a server message: no star time
    server->starred = true;
    Add("plain0");
    EXPECT_EQ(Sorted({}, true), (Ids{"recent", "old", "server", "plain0", "plain1"}));
    EXPECT_EQ(Sorted({}, false), (Ids{"recent", "old", "server", "plain1", "plain0"}));
    recent->starred = false;
    recent->starTime = 0;
    EXPECT_EQ(Sorted({}, true), (Ids{"old", "server", "plain0", "plain1", "recent"}));
}

TEST_F(VisitorSortTest, EqualStarTimesAreEquivalentUnderEitherPredicate) {
    Visitor* a = Add("a");
    Visitor* b = Add("b");
    a->starred = b->starred = true;
    a->starTime = b->starTime = 5;
    for (bool asc : {true, false}) {
        VisitorSorter sorter({}, asc, false);
        const VisitorSortKey* ka = &sorter.KeyOf(a);
        const VisitorSortKey* kb = &sorter.KeyOf(b);
        auto pred = asc ? VisitorSortLess : VisitorSortGreater;
        EXPECT_FALSE(pred(ka, kb));
        EXPECT_FALSE(pred(kb, ka));
        EXPECT_FALSE(pred(ka, ka));
    }
}

TEST_F(VisitorSortTest, ColumnRules) {
    struct Case {
        const char* name;
        std::function<void(Visitor&, int)> fill;  // visitor and its row in the table
        std::vector<std::string> columns;
        Ids expected;  // ascending
    };
    auto col = [](VisitorColumn c) { return VisitorColumnCaption(c); };
    const Case cases[] = {
        {"window",
         [](Visitor& v, int i) {
             v.windowStatus = std::vector<std::string>{"1", "0", "-1", "x"}[i];
         },
         {col(VisitorColumn::Window)},
         {"r2", "r3", "r1", "r0"}},
        {"chat source",
         [](Visitor& v, int i) {
             const char* urls[] = {"https://b.example", "plainword", "https://a.example", "aaa"};
             const char* aliases[] = {"Zed", "Alpha", "", "Beta"};
             v.SetEnterUrl(urls[i]);
             v.SetAlias(aliases[i]);
         },
         {col(VisitorColumn::ChatSource)},
         // "Zed" (alias of an https entry) < "aaa" < "https://a.example" (no alias) <
         // "plainword" (no http: the address, although it has an alias); capitals sort first.
         {"r0", "r3", "r2", "r1"}},
        {"name: VIP last",
         [](Visitor& v, int i) {
             v.contact.name = std::vector<std::string>{"Bea", "Al", "Cy", "Ann"}[i];
             v.vip = i >= 2;
         },
         {col(VisitorColumn::Name)},
         {"r1", "r0", "r3", "r2"}},
        {"unknown caption has no effect",
         [](Visitor& v, int i) { v.ip = std::to_string(9 - i); },
         {"no such column", col(VisitorColumn::Ip)},
         {"r3", "r2", "r1", "r0"}},
        {"attention ignores ended chats",
         [](Visitor& v, int i) {
             v.monitorHint = i % 2;
             v.state = i == 3 ? 16 : 0;
         },
         {col(VisitorColumn::Attention)},
         {"r0", "r2", "r3", "r1"}},
        {"recent page",
         [](Visitor& v, int i) {
             if (i == 0) v.SetPageTitle("d");
             if (i == 1) v.SetAlias("c");
             if (i == 2) v.SetEnterUrl("b");
             if (i == 3) {
                 v.SetPageTitle("a");
                 v.SetAlias("z");
             }
         },
         {col(VisitorColumn::RecentPage)},
         {"r3", "r2", "r1", "r0"}},
    };
    for (const Case& c : cases) {
        m_visitors.clear();
        for (int i = 0; i < 4; ++i) c.fill(*Add("r" + std::to_string(i)), i);
        EXPECT_EQ(Sorted(c.columns, true), c.expected) << c.name;
    }
}

TEST_F(VisitorSortTest, OperatorColumnThenIp) {
    Visitor* none2 = Add("n2");
    none2->ip = "2.2.2.2";
    Visitor* none1 = Add("n1");
    none1->ip = "1.1.1.1";
    Visitor* byAdmin = Add("admin");
    VisitorTestWorld::GiveChat(*byAdmin, &world.admin, true);
    Visitor* byColleague = Add("colleague");
    VisitorTestWorld::GiveChat(*byColleague, &world.colleague, true);
    Visitor* byMe = Add("me");
    VisitorTestWorld::GiveChat(*byMe, &world.me, true);
    // No operator first (by IP), then ordinary operators by name, administrators last.
    EXPECT_EQ(Sorted({VISITOR_COL_OPERATOR(), VISITOR_COL_IP()}, true),
              (Ids{"n1", "n2", "colleague", "me", "admin"}));
}

TEST_F(VisitorSortTest, ServiceDurationByTheDurationItself) {
    const std::pair<const char*, int64_t> durations[] = {
        {"none", -1}, {"day", 25 * 3600 * 1000LL}, {"min", 60000}, {"five", 5000}};
    for (const auto& [id, ms] : durations) Add(id)->chatDuration = ms;
    GetVisitorAgentHooks().GetChatDuration = [](Visitor* v) {
        return v->chatDuration > 0 ? std::string("hh:mm:ss") : std::string();
    };
    // A chat of more than a day no longer wraps to its remainder.
    EXPECT_EQ(Sorted({VISITOR_COL_SERVICE_DURATION()}, true), (Ids{"none", "five", "min", "day"}));
}

TEST_F(VisitorSortTest, ManyVisitorsWithLiveDurationsComputeEachKeyOnce) {
    // The duration moves on at every call, as the server clock does. The sort must read it
    // once per visitor and then order by those values.
    int calls = 0;
    std::mt19937 random(7);
    GetVisitorAgentHooks().GetChatDuration = [&](Visitor* v) {
        ++calls;
        v->chatDuration = static_cast<int64_t>(random() % 1000) * 1000;
        return std::string("00:00:01");
    };
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        Visitor* v = Add("v" + std::to_string(i));
        v->state = i % 21;
        v->starred = i % 97 == 0;
        v->starTime = i % 3;
    }
    std::vector<Visitor*> list;
    for (auto& v : m_visitors) list.push_back(v.get());
    for (bool asc : {true, false}) {
        calls = 0;
        VisitorSorter sorter(
            VisitorSorter::ResolveColumns({VISITOR_COL_SERVICE_DURATION(), VISITOR_COL_STATE()}), asc, true);
        sorter.Sort(list);
        EXPECT_EQ(calls, n - (n + 96) / 97);  // starred visitors need no column values
        ASSERT_EQ(list.size(), static_cast<size_t>(n));
        auto pred = asc ? VisitorSortLess : VisitorSortGreater;
        for (size_t i = 1; i < list.size(); ++i) {
            ASSERT_FALSE(pred(&sorter.KeyOf(list[i]), &sorter.KeyOf(list[i - 1]))) << i;
        }
        EXPECT_TRUE(list.front()->starred);
    }
}

TEST_F(VisitorSortTest, NullVisitors) {
    Visitor v("v");
    EXPECT_EQ(CompareVisitor(nullptr, nullptr), 0);
    EXPECT_EQ(CompareVisitor(nullptr, &v), -1);
    EXPECT_EQ(CompareVisitor(&v, nullptr), 1);
}

TEST(VisitorSortText, ChineseInterfaceUsesCodePage936) {
    const int configured = AppConfig::GetGeneralConfig()->iLanguage;
    const std::string zhang = "张三", li = "李四";  // pinyin: li before zhang; code points the other way
    struct Case {
        int language;
        int expected;  // CompareSortText(zhang, li)
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, -1}, {3, -1}, {4, -1}};
    for (const Case& c : cases) {
        AppConfig::GetGeneralConfig()->iLanguage = c.language;
        EXPECT_EQ(CompareSortText(zhang, li), c.expected) << c.language;
        EXPECT_EQ(CompareSortText(li, zhang), -c.expected) << c.language;
        EXPECT_EQ(CompareSortText(li, li), 0);
    }
    AppConfig::GetGeneralConfig()->iLanguage = 2;
    // UTF-16 units: a character above U+FFFF (a surrogate pair) sorts before U+FF01.
    EXPECT_EQ(CompareSortText("\xF0\x9F\x98\x80", "\xEF\xBC\x81"), -1);
    EXPECT_EQ(CompareSortText("ab", "abc"), -1);
    EXPECT_EQ(CompareSortText("B", "a"), -1);
    AppConfig::GetGeneralConfig()->iLanguage = 0;
    // Characters code page 936 lacks, and broken bytes, still give a key.
    EXPECT_EQ(CompareSortText("\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"), 0);  // both "?"
    EXPECT_EQ(CompareSortText("\xFF", "?"), 0);
    AppConfig::GetGeneralConfig()->iLanguage = configured;
}

}  // namespace
}  // namespace Quillmead::Vostrel
