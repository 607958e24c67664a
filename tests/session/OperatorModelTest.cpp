#include <gtest/gtest.h>

#include <algorithm>

#include "session/FunctionControl.h"
#include "session/Operator.h"

using namespace Quillmead::Vostrel;

namespace {

std::vector<size_t> SetFlags(const OperatorRights& r) {
    std::vector<size_t> out;
    for (size_t i = 0; i < OperatorRights::kCount; ++i)
        if (r.Has(i)) out.push_back(i);
    return out;
}

std::vector<size_t> SetSwitches(const FunctionControl& f) {
    std::vector<size_t> out;
    for (size_t i = 0; i < FunctionControl::kCount; ++i)
        if (f.Get(i)) out.push_back(i);
    return out;
}

std::unique_ptr<GroupItem> Group(const std::string& id) {
    auto g = std::make_unique<GroupItem>();
    g->id = id;
    return g;
}

}  // namespace

TEST(Operator, NewOperatorIsUnknownOrdinaryAndNotCallReady) {
    Operator op("o1");
    EXPECT_EQ(-1, op.status);
    EXPECT_EQ(4, op.type);
    EXPECT_EQ(-1, op.chaterOverTime);
    EXPECT_TRUE(SetFlags(op.rights).empty());
    EXPECT_FALSE(op.IsCallReady());

    struct Case {
        int status;
        const char* ccNo;
        bool ready;
    } cases[] = {{12, "8001", true}, {13, "8001", true}, {12, "", false}, {1, "8001", false}};
    for (const auto& c : cases) {
        op.SetStatus(c.status);
        op.ccNo = c.ccNo;
        EXPECT_EQ(c.ready, op.IsCallReady()) << c.status << " " << c.ccNo;
    }
}

TEST(Operator, SkillTestIsExact) {
    Operator op("o1");
    op.skillIds = {"Sales", "s2"};
    EXPECT_TRUE(op.HasSkill("Sales"));
    EXPECT_FALSE(op.HasSkill("sales"));
    EXPECT_FALSE(op.HasSkill("s"));
}

TEST(OperatorRights, CodesSetTheirFlags) {
    struct Case {
        std::vector<std::string> codes;
        std::vector<size_t> flags;
    } cases[] = {
        {{"102_4"}, {19, 29}},
        {{"101_7"}, {11, 78}},
        {{"144_7"}, {66}},
        {{"144_12"}, {66}},
        {{"151_2"}, {81}},
        {{"1_1", "149_10"}, {0, 80}},
        {{" 1_1", "1_1 ", "144_13", ""}, {}},  // compared exactly; unknown codes set nothing
    };
    for (const auto& c : cases) {
        OperatorRights r;
        ApplyOperatorRightsCodes(r, c.codes);
        EXPECT_EQ(c.flags, SetFlags(r)) << ::testing::PrintToString(c.codes);
    }
    OperatorRights all;
    all.flags.fill(true);
    ClearOperatorRights(all);
    EXPECT_TRUE(SetFlags(all).empty());
}

TEST(FunctionControl, FunctionAndPageCodesSetTheirSwitches) {
    struct Case {
        std::vector<std::string> fun, nav;
        std::vector<size_t> on;
    } cases[] = {
        {{}, {}, {54}},
        {{"105_4", "105_5"}, {}, {54}},
        {{"105_5"}, {}, {}},
        {{"12_4"}, {}, {3, 16, 54}},
        {{"12_15"}, {}, {7, 54, 59}},
        {{}, {"1005"}, {27, 54}},
        {{}, {"1029", "1005"}, {27, 54}},
        {{"1042"}, {"1042"}, {50, 54}},
        {{" 12_7", "144_1"}, {"1100 "}, {54}},
    };
    for (const auto& c : cases) {
        FunctionControl f;
        f.ApplyCodes(c.fun, c.nav);
        EXPECT_EQ(c.on, SetSwitches(f)) << ::testing::PrintToString(c.fun) << ::testing::PrintToString(c.nav);
    }
}

TEST(FunctionControl, SwitchesWithoutCodeStayOffWhateverTheAnswerHolds) {
    std::vector<std::string> every;
    for (int a = 0; a < 160; ++a)
        for (int b = 0; b < 25; ++b) every.push_back(std::to_string(a) + "_" + std::to_string(b));
    std::vector<std::string> pages;
    for (int p = 1000; p < 1200; ++p) pages.push_back(std::to_string(p));
    FunctionControl f;
    f.ApplyCodes(every, pages);
    EXPECT_FALSE(f.Get(24));
    EXPECT_FALSE(f.Get(25));
    EXPECT_TRUE(f.Get(54)) << "105_4 is among the codes";
}

TEST(GroupItem, SearchIsDepthFirstAndRemovalKeepsOrFreesTheSubtree) {
    // a(b(c=x)), x: the grandchild comes before the later top-level department with that id.
    GroupItems top;
    auto a = Group("a");
    auto b = Group("b");
    auto inner = Group("x");
    inner->name = "inner";
    inner->children.push_back(Group("leaf"));
    b->children.push_back(std::move(inner));
    a->children.push_back(std::move(b));
    top.push_back(std::move(a));
    top.push_back(nullptr);  // null entries are skipped
    auto outer = Group("x");
    outer->name = "outer";
    top.push_back(std::move(outer));

    ASSERT_NE(nullptr, FindGroupItem(top, "x"));
    EXPECT_EQ("inner", FindGroupItem(top, "x")->name);
    EXPECT_EQ(nullptr, FindGroupItem(top, "X"));
    EXPECT_EQ("leaf", FindGroupItem(top, "leaf", &top[0]->children)->id) << "search from a start list";

    std::unique_ptr<GroupItem> moved = DetachGroupItem(top, "x");
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ("inner", moved->name);
    ASSERT_EQ(1u, moved->children.size()) << "the subtree goes along";
    EXPECT_EQ(nullptr, FindGroupItem(top, "leaf"));
    EXPECT_EQ("outer", FindGroupItem(top, "x")->name);

    EXPECT_TRUE(DeleteGroupItem(top, "x"));
    EXPECT_EQ(nullptr, FindGroupItem(top, "x"));
    EXPECT_FALSE(DeleteGroupItem(top, "x"));
    EXPECT_EQ(nullptr, DetachGroupItem(top, "nothing"));
}
