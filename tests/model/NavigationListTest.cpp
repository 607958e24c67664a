// The title bar's visitor lists keep an index of their ids: look-ups ignore letter case as the
// list always did, a visitor listed once stays once, and a refill starts from an empty index
// and writes every line and id anew.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/NavigationList.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

TEST(NavigationList, FindsVisitorsIgnoringCaseAcrossRefills) {
    std::vector<std::unique_ptr<Visitor>> people;
    for (int i = 0; i < 3000; ++i) people.push_back(std::make_unique<Visitor>("Vis" + std::to_string(i)));
    Visitor upper("VIS7");
    Visitor stranger("nobody");
    TNavigationList list(0);
    for (int round = 0; round < 2; ++round) {
        list.ClearAll();
        for (auto& v : people) list.AddVisitor(v.get());
        list.AddVisitor(&upper);  // the same id as "Vis7" but for case: not listed again
        ASSERT_EQ(list.Count(), 3000) << round;
        EXPECT_EQ(list.IndexOfVisitor(people[2999].get()), 2999);
        EXPECT_EQ(list.IndexOfVisitor(&upper), 7);
        EXPECT_EQ(list.IndexOfVisitor(&stranger), -1);
        EXPECT_EQ(list.IndexOfVisitor(nullptr), -1);
    }
    // Ids changed from outside the list are still found, by the list's own walk.
    list.NavVisitorIds.push_back("late");
    Visitor late("LATE");
    EXPECT_EQ(list.IndexOfVisitor(&late), 3000);
    list.ClearAll();
    EXPECT_EQ(list.IndexOfVisitor(people[0].get()), -1);
}

// Refills of growing and shrinking lists with names of every length, each followed by refreshes
// of the same visitors: each line and id is the visitor's own, nothing is left of the refill
// before, and the visitors of earlier refills are no longer found.
TEST(NavigationList, EveryRefillWritesItsOwnLines) {
    const struct {
        int count;
        const char* name;
    } rounds[] = {{300, "A rather long visitor name that needs its own buffer"},
                  {5, "Bo"},
                  {0, ""},
                  {1000, "Clementine"},
                  {40, ""},
                  {1000, "张伟"}};
    std::vector<std::unique_ptr<Visitor>> people;
    TNavigationList list(0);
    for (size_t r = 0; r < std::size(rounds); ++r) {
        std::vector<std::unique_ptr<Visitor>> earlier = std::move(people);
        people.clear();
        for (int i = 0; i < rounds[r].count; ++i) {
            // Each round's ids in another letter case than the last one's.
            auto v =
                std::make_unique<Visitor>((r % 2 ? "R" : "r") + std::to_string(r) + "-" + std::to_string(i));
            v->contact.name = rounds[r].name + std::to_string(i % 7);
            people.push_back(std::move(v));
        }
        // The refill of new visitors, then the refreshes that find the same ones.
        for (int refresh = 0; refresh < 3; ++refresh) {
            list.ClearAll();
            for (auto& v : people) list.AddVisitor(v.get());
            ASSERT_EQ(list.Count(), rounds[r].count) << r;
            ASSERT_EQ(list.NavVisitorIds.size(), people.size()) << r;
            for (size_t i = 0; i < people.size(); ++i) {
                ASSERT_EQ(list.GetLineAt(static_cast<int>(i)), "访客" + people[i]->contact.name + "请求对话")
                    << r;
                ASSERT_EQ(list.NavVisitorIds[i], people[i]->id) << r;
                Visitor otherCase(r % 2 ? "r" + people[i]->id.substr(1) : "R" + people[i]->id.substr(1));
                ASSERT_EQ(list.IndexOfVisitor(&otherCase), static_cast<int>(i)) << r;
            }
            for (auto& v : earlier) ASSERT_EQ(list.IndexOfVisitor(v.get()), -1) << r;
        }
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
