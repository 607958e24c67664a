// The stand-in's operator day: played a step at a time up to a mark, it brings the site and
// channel visitors, a chat's texts only once the operator picked the visitor, and ends.

#include <gtest/gtest.h>

#include "DayScript.h"
#include "TestService.h"

namespace {

using testservice::DayScript;
using testservice::VisitorState;

TEST(DayScript, PlaysToEachMarkAndEndsWithTheScript) {
    testservice::TestServiceOptions options;
    options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
    testservice::TestService service(options);
    testservice::World& world = service.GetWorld();
    DayScript::Install(world);

    ASSERT_TRUE(DayScript::PlayUntil(world, "wait", DayScript::kSecondVisitor));
    for (const char* id : {DayScript::kSiteVisitor, DayScript::kSecondVisitor}) {
        const auto v = world.Visitors().Find(id);
        ASSERT_TRUE(v) << id;
        EXPECT_EQ(v->state, VisitorState::Waiting) << id;
    }
    EXPECT_EQ(world.Visitors().Find(DayScript::kBrowsingVisitor)->state, VisitorState::Browsing);
    for (const char* id : {DayScript::kWeChatVisitor, DayScript::kLineVisitor})
        EXPECT_TRUE(world.Channels().Find(id)) << id;
    EXPECT_EQ(world.Channels().Find(DayScript::kLineVisitor)->profile.channelType, "line");

    // Anna's texts need her chat: the signed-in operator picks her first.
    const auto alice = world.Accounts().Find("demo", "alice");
    ASSERT_TRUE(alice);
    ASSERT_FALSE(world.OpenSession(*alice, 1).empty());
    ASSERT_TRUE(world.Visitors().StartChat(DayScript::kSiteVisitor, "op-alice", ""));
    ASSERT_TRUE(DayScript::PlayUntil(world, "say", "It was sent <last week> & paid."));
    EXPECT_EQ(world.Visitors().Find(DayScript::kSiteVisitor)->transcript.size(), 2u);
    EXPECT_TRUE(world.VisitorAnswers());

    EXPECT_FALSE(DayScript::PlayUntil(world, "say", "a mark the day does not have"));
    EXPECT_FALSE(DayScript::PlayUntil(world, "leave", DayScript::kBrowsingVisitor)) << "the day has ended";
}

}  // namespace
