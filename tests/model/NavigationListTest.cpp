// The title bar's visitor lists keep an index of their ids: look-ups ignore letter case as the
// list always did, a visitor listed once stays once, and a refill starts from an empty index.

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
}  // namespace Quillmead::Vostrel
