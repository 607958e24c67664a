#include <gtest/gtest.h>

#include <random>

#include "Common/config/AppConfig.h"
#include "model/VisitorManager.h"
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
    EXPECT_EQ(Sorted({VisitorColumnCaption(VisitorColumn::State)}, true),
              (Ids{"c15", "e21", "b0", "h18", "g19", "f4", "a2", "d9"}));
    EXPECT_EQ(Sorted({VisitorColumnCaption(VisitorColumn::State)}, false),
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
    EXPECT_EQ(Sorted({VisitorColumnCaption(VisitorColumn::Operator), VisitorColumnCaption(VisitorColumn::Ip)},
                     true),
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
    EXPECT_EQ(Sorted({VisitorColumnCaption(VisitorColumn::ServiceDuration)}, true),
              (Ids{"none", "five", "min", "day"}));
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
            VisitorSorter::ResolveColumns({VisitorColumnCaption(VisitorColumn::ServiceDuration),
                                           VisitorColumnCaption(VisitorColumn::State)}),
            asc, true);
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

// Every column of the table sorts by values of its own: its key holds more than the id.
TEST_F(VisitorSortTest, EveryColumnPutsItsValuesInTheKey) {
    Visitor v("v-key");
    VisitorSorter plain({}, true, false);
    const uint32_t idOnly = plain.KeyOf(&v).length;
    for (int i = 0; i < static_cast<int>(VisitorColumn::Count); ++i) {
        const auto column = static_cast<VisitorColumn>(i);
        VisitorSorter sorter({column}, true, false);
        EXPECT_GT(sorter.KeyOf(&v).length, idOnly) << VisitorColumnDefault(column);
    }
}

TEST_F(VisitorSortTest, NullVisitors) {
    Visitor v("v");
    EXPECT_EQ(CompareVisitor(nullptr, nullptr), 0);
    EXPECT_EQ(CompareVisitor(nullptr, &v), -1);
    EXPECT_EQ(CompareVisitor(&v, nullptr), 1);
}

// ---------------------------------------------------------------- the kept order

// A set of visitors kept in order across passes, checked against a fresh sort of the same
// visitors under the same settings after every pass.
class VisitorOrderTest : public VisitorSortTest {
protected:
    using Columns = std::vector<VisitorColumn>;

    Ids Pass(const Columns& columns, bool ascending = true, bool codePage936 = false) {
        order.Begin(columns, ascending, codePage936);
        for (auto& v : m_visitors) order.Note(v.get(), static_cast<uint8_t>(v->state & 0xFF));
        order.End();
        Ids kept;
        for (Visitor* v : order.Visitors()) kept.push_back(v->id);
        std::vector<Visitor*> fresh;
        for (auto& v : m_visitors) fresh.push_back(v.get());
        VisitorSorter sorter(columns, ascending, codePage936);
        sorter.Sort(fresh);
        Ids expected;
        for (Visitor* v : fresh) expected.push_back(v->id);
        EXPECT_EQ(kept, expected) << "the kept order differs from a fresh sort";
        return kept;
    }

    VisitorOrder order;
};

// Every sort column: a change of one visitor's value of it moves that visitor to its place, and
// only its key is made again.
TEST_F(VisitorOrderTest, AChangedValueOfEverySortColumnMovesOnlyThatVisitor) {
    struct Case {
        VisitorColumn column;
        std::function<void(Visitor&, int)> set;  // the visitor's value for a rank 0..9
    };
    const auto text = [](int rank) { return std::string(1, static_cast<char>('a' + rank)); };
    const Case cases[] = {
        {VisitorColumn::State,
         [](Visitor& v, int r) { v.state = std::vector<int>{0, 1, 2, 3, 4, 8, 9, 16, 18, 19}[r]; }},
        {VisitorColumn::ChatId, [&](Visitor& v, int r) { v.msgId = text(r); }},
        {VisitorColumn::Name, [&](Visitor& v, int r) { v.contact.name = text(r); }},
        {VisitorColumn::VisitCount, [](Visitor& v, int r) { v.visitTimes = r; }},
        {VisitorColumn::Ip, [&](Visitor& v, int r) { v.ip = text(r); }},
        {VisitorColumn::Source, [&](Visitor& v, int r) { v.referrer = text(r); }},
        {VisitorColumn::Window,
         [](Visitor& v, int r) { v.windowStatus = r % 3 == 0   ? "1"
                                                  : r % 3 == 1 ? "0"
                                                               : "-1"; }},
        {VisitorColumn::SearchWords, [&](Visitor& v, int r) { v.keyword = text(r); }},
        {VisitorColumn::Keywords, [&](Visitor& v, int r) { v.pageKeyword = text(r); }},
        {VisitorColumn::Region, [&](Visitor& v, int r) { v.area = text(r); }},
        {VisitorColumn::EntryTime, [](Visitor& v, int r) { v.enterTime = 1000 * r; }},
        {VisitorColumn::WaitDuration, [](Visitor& v, int r) { v.waitDuration = 1000 * r; }},
        {VisitorColumn::ServiceDuration, [](Visitor& v, int r) { v.chatDuration = 1000 * r; }},
        {VisitorColumn::LeaveTime, [](Visitor& v, int r) { v.leaveTime = 1000 * r; }},
        {VisitorColumn::Language, [&](Visitor& v, int r) { v.language = text(r); }},
        {VisitorColumn::Channel, [&](Visitor& v, int r) { v.channelType = text(r); }},
        {VisitorColumn::Attention, [](Visitor& v, int r) { v.monitorHint = r % 2; }},
        {VisitorColumn::Timeout, [](Visitor& v, int r) { v.visitorOverTime = r % 2 == 1; }},
        {VisitorColumn::RecentPage, [&](Visitor& v, int r) { v.SetPageTitle(text(r)); }},
        {VisitorColumn::ChatSource, [&](Visitor& v, int r) { v.SetEnterUrl(text(r)); }},
    };
    GetVisitorAgentHooks().GetChatDuration = [](Visitor* v) {
        return v->chatDuration > 0 ? std::string("00:00:01") : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VisitorColumnCaption(c.column));
        m_visitors.clear();
        order.Clear();
        for (int i = 0; i < 10; ++i) c.set(*Add("v" + std::to_string(i)), 9 - i);
        const Ids first = Pass({c.column});
        EXPECT_EQ(order.KeysMade(), 10u);
        Pass({c.column});
        EXPECT_EQ(order.KeysMade(), 0u);  // nothing changed: no key made
        // The first visitor takes the value of the last one (visitor i has rank 9 - i).
        Visitor* front = m_visitors[std::stoul(first.front().substr(1))].get();
        c.set(*front, 9 - std::stoi(first.back().substr(1)));
        const Ids moved = Pass({c.column});
        EXPECT_EQ(order.KeysMade(), 1u);
        EXPECT_NE(moved, first);
    }
}

TEST_F(VisitorOrderTest, TheOperatorColumnFollowsTheChatsOwner) {
    Visitor* a = Add("a");
    Visitor* b = Add("b");
    VisitorTestWorld::GiveChat(*a, &world.colleague, true);
    VisitorTestWorld::GiveChat(*b, &world.me, true);
    EXPECT_EQ(Pass({VisitorColumn::Operator}), (Ids{"a", "b"}));  // Colleague < Me
    b->currentChat->SetOperator(&world.admin);                    // administrators last
    EXPECT_EQ(Pass({VisitorColumn::Operator}), (Ids{"a", "b"}));
    a->currentChat->SetOperator(&world.admin);
    b->currentChat->SetOperator(&world.me);
    EXPECT_EQ(Pass({VisitorColumn::Operator}), (Ids{"b", "a"}));
    EXPECT_EQ(order.KeysMade(), 2u);
}

TEST_F(VisitorOrderTest, StarsNewVisitorsAndLeaversKeepTheOrderRight) {
    for (int i = 0; i < 8; ++i) Add("v" + std::to_string(i))->ip = std::to_string(7 - i);
    EXPECT_EQ(Pass({VisitorColumn::Ip}), (Ids{"v7", "v6", "v5", "v4", "v3", "v2", "v1", "v0"}));
    m_visitors[3]->starred = true;
    m_visitors[3]->starTime = 10;
    EXPECT_EQ(Pass({VisitorColumn::Ip}).front(), "v3");
    m_visitors[5]->starred = true;
    m_visitors[5]->starTime = 20;  // the more recent star first
    EXPECT_EQ(Pass({VisitorColumn::Ip}), (Ids{"v5", "v3", "v7", "v6", "v4", "v2", "v1", "v0"}));
    m_visitors[5]->starTime = 5;
    EXPECT_EQ(Pass({VisitorColumn::Ip}), (Ids{"v3", "v5", "v7", "v6", "v4", "v2", "v1", "v0"}));
    EXPECT_EQ(order.KeysMade(), 1u);
    m_visitors[3]->starred = false;  // back to its place by its address
    EXPECT_EQ(Pass({VisitorColumn::Ip}), (Ids{"v5", "v7", "v6", "v4", "v3", "v2", "v1", "v0"}));
    // Leavers are dropped unread (their records freed first), newcomers placed.
    m_visitors.erase(m_visitors.begin() + 6);
    m_visitors.erase(m_visitors.begin());
    Add("n")->ip = "4a";
    EXPECT_EQ(Pass({VisitorColumn::Ip}), (Ids{"v5", "v7", "v4", "v3", "n", "v2", "v1"}));
    EXPECT_EQ(order.KeysMade(), 1u);
    // Taken out before being freed: the order no longer holds it, and it comes back when noted.
    order.Remove({m_visitors[2].get()});
    EXPECT_EQ(order.Visitors().size(), 6u);
    EXPECT_EQ(Pass({VisitorColumn::Ip}).size(), 7u);
    EXPECT_EQ(order.KeysMade(), 1u);
}

TEST_F(VisitorOrderTest, AChangeOfTheSettingsMakesEveryKeyAgain) {
    const char* names[] = {"张三", "李四", "Bob", "ann"};
    for (int i = 0; i < 4; ++i) Add("v" + std::to_string(i))->contact.name = names[i];
    const Columns byName{VisitorColumn::Name};
    EXPECT_EQ(Pass(byName), (Ids{"v2", "v3", "v0", "v1"}));  // by code point: zhang before li
    EXPECT_EQ(Pass(byName, false), (Ids{"v1", "v0", "v3", "v2"}));
    EXPECT_EQ(order.KeysMade(), 4u);
    EXPECT_EQ(Pass(byName, true, true), (Ids{"v2", "v3", "v1", "v0"}));  // code page 936: li first
    EXPECT_EQ(order.KeysMade(), 4u);
    Pass({VisitorColumn::Id});
    EXPECT_EQ(order.KeysMade(), 4u);
    Pass({VisitorColumn::Id});
    EXPECT_EQ(order.KeysMade(), 0u);
}

// Many visitors with values changing at random between passes, some starred, some leaving and
// arriving: after every pass the kept order is the order of a fresh sort.
TEST_F(VisitorOrderTest, RandomChangesKeepTheOrderOfAFreshSort) {
    std::mt19937 random(11);
    int next = 0;
    int64_t starTime = 0;  // every star its own time: equal times have no order
    const auto arrive = [&] {
        Visitor* v = Add("v" + std::to_string(next++));
        v->state = static_cast<int>(random() % 21);
        v->ip = std::to_string(random() % 50);
    };
    for (int i = 0; i < 400; ++i) arrive();
    for (bool ascending : {true, false}) {
        for (int pass = 0; pass < 20; ++pass) {
            for (int k = 0; k < 30; ++k) {
                Visitor& v = *m_visitors[random() % m_visitors.size()];
                switch (random() % 4) {
                    case 0:
                        v.state = static_cast<int>(random() % 21);
                        break;
                    case 1:
                        v.ip = std::to_string(random() % 50);
                        break;
                    case 2:
                        v.starred = !v.starred;
                        v.starTime = ++starTime;
                        break;
                    default:
                        m_visitors.erase(m_visitors.begin() +
                                         static_cast<long>(random() % m_visitors.size()));
                        arrive();
                        break;
                }
            }
            Pass({VisitorColumn::State, VisitorColumn::Ip}, ascending);
            ASSERT_EQ(order.Visitors().size(), m_visitors.size());
        }
    }
}

// The buckets of a refill keep the queue order, and every visitor is filed by its state.
TEST_F(VisitorOrderTest, TheManagersBucketsAreTheOrderSplitByState) {
    VisitorManager* m = VisitorManager::GetInstance();
    m->Clear();
    VisitorSortColumns = {VisitorColumnCaption(VisitorColumn::Ip)};
    for (int i = 0; i < 6; ++i) {
        Visitor* v = Add("v" + std::to_string(i));
        v->ip = std::to_string(9 - i);
        v->state = i % 2 ? VisitorState::Waiting : VisitorState::Browsing;
    }
    const auto refill = [&] {
        m->StartRefill();
        for (auto& v : m_visitors) m->Refile(v.get());
        m->FinishRefill();
    };
    refill();
    const auto ids = [](const std::vector<Visitor*>& list) {
        Ids out;
        for (Visitor* v : list) out.push_back(v->id);
        return out;
    };
    EXPECT_EQ(ids(m->waitingVisitors), (Ids{"v5", "v3", "v1"}));
    EXPECT_EQ(ids(m->browsingVisitors), (Ids{"v4", "v2", "v0"}));
    m_visitors[4]->state = VisitorState::Waiting;  // another bucket, the same place
    m_visitors[1]->ip = "99";
    refill();
    EXPECT_EQ(ids(m->InOrder()), (Ids{"v5", "v4", "v3", "v2", "v0", "v1"}));
    EXPECT_EQ(ids(m->waitingVisitors), (Ids{"v5", "v4", "v3", "v1"}));
    EXPECT_EQ(ids(m->browsingVisitors), (Ids{"v2", "v0"}));
    EXPECT_EQ(m->KeysMade(), 1u);  // the state is no sort value here
    m->Remove({m_visitors[3].get()});
    EXPECT_EQ(ids(m->waitingVisitors), (Ids{"v5", "v4", "v1"}));
    EXPECT_EQ(ids(m->InOrder()), (Ids{"v5", "v4", "v2", "v0", "v1"}));
    m->Clear();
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
