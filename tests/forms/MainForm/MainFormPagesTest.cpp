/*
 * Compares whole address tails, so a missing, extra or unescaped character fails the case. The
 * suffix functions turn ids and parameters into text that is empty or starts with &, and WithTick
 * puts that text and a tick after a base address.
 */
#include <gtest/gtest.h>

#include "forms/MainForm/MainFormPages.h"

namespace Quillmead::Vostrel {
namespace {

TEST(MainFormPages, AddressTailsCannotAddParameters) {
    // A non-empty id wins over the parameters: W1 with a=1 gives only workOrderId. An & inside an
    // id must become %26, or what follows would read as another parameter.
    const struct {
        const char* what;
        std::string tail;
        const char* expected;
    } cases[] = {
        {"work order by id", WorkSheetSuffix("W1", "a=1"), "&workOrderId=W1"},
        {"work order id with an ampersand", WorkSheetSuffix("W1&Operator=x", ""),
         "&workOrderId=W1%26Operator%3Dx"},
        {"work orders by parameters", WorkSheetSuffix("", "a=1&b=2"), "&a=1&b=2"},
        {"no parameters", PageParamsSuffix(""), ""},
        {"quality parameters", PageParamsSuffix(QualityInspectionParams("n1", "a 1", "u", "chat", "c#1")),
         "&notifyId=n1&notifyAccepterId=a%201&uniqueId=u&prplType=chat&checkId=c%231"},
        {"call-back reminder", WorkBenchNoticeSuffix("r&x=1", "ignored", true),
         "&callBackRemindId=r%26x%3D1"},
        {"workbench notice", WorkBenchNoticeSuffix("n1", "op2", false), "&notifyId=n1&notifyAccepterId=op2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.tail, c.expected) << c.what;
    EXPECT_EQ(WithTick("http://s/p?cmd=1", "", 42), "http://s/p?cmd=1&tm=42");
    EXPECT_EQ(WithTick("http://s/p?cmd=1", "&a=1", 7), "http://s/p?cmd=1&a=1&tm=7");
}

}  // namespace
}  // namespace Quillmead::Vostrel
