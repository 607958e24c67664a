#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "model/OperatorChatCounts.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {
namespace {

class OperatorChatCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* id : {"A", "B", "C"}) ops[id] = std::make_shared<Operator>(id);
    }
    bool Apply(const std::string& reply) {
        return counts.Apply(reply, [this](const std::string& id) -> Operator* {
            auto it = ops.find(id);
            return it == ops.end() ? nullptr : it->second.get();
        });
    }
    std::pair<int, int> Of(const char* id) { return {ops[id]->chatCount, ops[id]->callCount}; }

    std::map<std::string, std::shared_ptr<Operator>> ops;
    OperatorChatCounts counts;
};

TEST_F(OperatorChatCountsTest, RepliesSetCountsAndResetWhoDropsOut) {
    ASSERT_TRUE(Apply(R"({"code":"200","size":2,"data":[{"operatorId":"A","chatCount":"3","callCount":"0"},)"
                      R"({"operatorId":"B","chatCount":1,"callCount":1}]})"));
    EXPECT_EQ(Of("A"), std::make_pair(3, 0));
    EXPECT_EQ(Of("B"), std::make_pair(1, 1));
    ops["C"]->chatCount = 4;  // from the chat-number message; in neither reply
    ASSERT_TRUE(
        Apply(R"({"code":200,"size":"1","data":[{"operatorId":"A","chatCount":"2","callCount":"1"}]})"));
    EXPECT_EQ(Of("A"), std::make_pair(2, 1));
    EXPECT_EQ(Of("B"), std::make_pair(0, 0));
    EXPECT_EQ(Of("C"), std::make_pair(4, 0));
}

TEST_F(OperatorChatCountsTest, RejectedRepliesChangeNothingAndKeepTheIds) {
    ASSERT_TRUE(Apply(
        R"({"code":"200","size":2,"data":[{"operatorId":"A","chatCount":5},{"operatorId":"B","chatCount":6}]})"));
    for (const char* bad : {"not json", "[1,2]", R"({"code":"500","size":1,"data":[{"operatorId":"A"}]})",
                            R"({"size":1,"data":[{"operatorId":"A","chatCount":9}]})",
                            R"({"code":"200","size":1,"data":{"operatorId":"A"}})", ""}) {
        EXPECT_FALSE(Apply(bad)) << bad;
        EXPECT_EQ(Of("A"), std::make_pair(5, 0)) << bad;
    }
    // The ids of the last accepted reply still stand: B drops out of the next one and is reset.
    ASSERT_TRUE(Apply(R"({"code":"200","size":1,"data":[{"operatorId":"A","chatCount":5}]})"));
    EXPECT_EQ(Of("B"), std::make_pair(0, 0));
}

TEST_F(OperatorChatCountsTest, SizeAndBadEntries) {
    struct Case {
        const char* reply;
        std::pair<int, int> a, b;
    };
    const Case cases[] = {
        // "size" 3 with two entries: both are read.
        {R"({"code":"200","size":3,"data":[{"operatorId":"A","chatCount":1},{"operatorId":"B","chatCount":2}]})",
         {1, 0},
         {2, 0}},
        // "size" 1 reads only the first.
        {R"({"code":"200","size":1,"data":[{"operatorId":"A","chatCount":7},{"operatorId":"B","chatCount":8}]})",
         {7, 0},
         {0, 0}},
        // A count that is no number is 0; the other is still read. Unknown ids and non-objects pass.
        {R"({"code":"200","size":4,"data":[{"operatorId":"A","chatCount":"x","callCount":"2"},7,)"
         R"({"operatorId":"Z","chatCount":1},{"operatorId":"B","chatCount":"99999999999"}]})",
         {0, 2},
         {0, 0}},
        // A negative or absurd "size" reads nothing.
        {R"({"code":"200","size":-5,"data":[{"operatorId":"A","chatCount":3}]})", {0, 0}, {0, 0}},
        {R"({"code":"200","size":"lots","data":[{"operatorId":"A","chatCount":3}]})", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        ops["A"]->chatCount = ops["A"]->callCount = ops["B"]->chatCount = ops["B"]->callCount = 0;
        OperatorChatCounts fresh;
        counts = fresh;
        EXPECT_TRUE(Apply(c.reply)) << c.reply;
        EXPECT_EQ(Of("A"), c.a) << c.reply;
        EXPECT_EQ(Of("B"), c.b) << c.reply;
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
