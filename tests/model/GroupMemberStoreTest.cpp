// The group-chat member store: rooms by exact id, whole-list replacement, copies to readers.

#include <gtest/gtest.h>

#include "model/GroupMemberManage.h"

namespace Quillmead::Vostrel {
namespace {

stGroupMember Member(const std::string& id, const std::string& name) {
    stGroupMember m;
    m.wxid = id;
    m.nickName = name;
    return m;
}

class GroupMemberStore : public ::testing::Test {
protected:
    void SetUp() override { CGroupMemberManage::GetInstance()->Clear(); }
    void TearDown() override { CGroupMemberManage::GetInstance()->Clear(); }
    CGroupMemberManage& store = *CGroupMemberManage::GetInstance();
};

TEST_F(GroupMemberStore, AnUnknownRoomLeavesTheCallersListAndAnEmptyRoomIsKnown) {
    std::vector<stGroupMember> list{Member("keep", "Kept")};
    EXPECT_FALSE(store.GetMembers("nowhere", list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].wxid, "keep");
    store.SetMembers("empty", {});
    EXPECT_TRUE(store.HasMembers("empty"));
    EXPECT_TRUE(store.GetMembers("empty", list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(store.HasMembers("EMPTY")) << "room ids are compared exactly";
}

TEST_F(GroupMemberStore, ALaterListReplacesTheRoomWholeDuplicatesAndOrderKept) {
    store.SetMembers("r", {Member("a", "A"), Member("b", "B")});
    std::vector<stGroupMember> big;
    for (int i = 0; i < 5000; ++i)
        big.push_back(Member("m" + std::to_string(i % 4000), "N" + std::to_string(i)));
    store.SetMembers("r", big);
    std::vector<stGroupMember> got;
    ASSERT_TRUE(store.GetMembers("r", got));
    ASSERT_EQ(got.size(), 5000u);
    EXPECT_EQ(got[4000].wxid, "m0") << "a repeated id stays where the reply put it";
    EXPECT_EQ(got[4999].nickName, "N4999");
    // The reader holds a copy: changing it leaves the store alone.
    got[0].nickName = "changed";
    std::vector<stGroupMember> again;
    store.GetMembers("r", again);
    EXPECT_EQ(again[0].nickName, "N0");
}

}  // namespace
}  // namespace Quillmead::Vostrel
