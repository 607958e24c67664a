/*
 * Checks the defaults of a fresh ChatDetail and ChatDesc, and which fields a ChatDesc built from a
 * detail takes over.
 */
#include <gtest/gtest.h>

#include "model/ChatDesc.h"
#include "model/ChatDetail.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {
namespace {

TEST(ChatRecordSummary, DefaultsAndTheEntryMadeFromADetail) {
    const auto epoch8 = UnixMsToDateTime(0);
    ChatDetail d;
    EXPECT_EQ(d.grade, 1);
    EXPECT_EQ(d.msgid, "-1");
    EXPECT_EQ(d.dateTime1, epoch8);
    EXPECT_EQ(d.dateTime3, epoch8);
    EXPECT_EQ(ChatDesc().id, "-1");
    EXPECT_EQ(ChatDesc().time, epoch8);

    d.msgid = "m";
    d.contactid = "c";
    d.dateTime2 = UnixMsToDateTime(1000000);
    d.text1 = "t1";
    d.text2 = "t2";
    const ChatDesc e(d);
    EXPECT_EQ(e.id, "m");
    EXPECT_EQ(e.contactId, "c");
    // The entry's time comes from dateTime2; text1 and text2 land one slot later, in text2 and
    // text3.
    EXPECT_EQ(e.time, d.dateTime2);
    EXPECT_EQ(e.text1, "");
    EXPECT_EQ(e.text2, "t1");
    EXPECT_EQ(e.text3, "t2");
}

}  // namespace
}  // namespace Quillmead::Vostrel
