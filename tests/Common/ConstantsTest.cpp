/*
 * Compares whole output strings from the helpers that build JavaScript calls: first the escaping
 * of text for a string literal, then the filling of call templates. The template decides the form
 * of an argument: a placeholder inside quotes gets escaped text, one outside quotes takes a
 * literal or a number. Missing or unreadable arguments still give a complete call and are logged.
 */
#include <gtest/gtest.h>

#include "Common/Constants.h"
#include "Common/StringUtil.h"
#include "LogCapture.h"

namespace {

TEST(JsString, EscapesEverythingThatEndsOrBreaksALiteral) {
    // A less-than sign is escaped where it begins a closing script tag or a comment; the opening
    // script tag in the sixth row stays as typed, as does "a<b". A byte that is not UTF-8 comes
    // out as U+FFFD.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"it's \"x\"", "it\\'s \\\"x\\\""},
        {"a\\b", "a\\\\b"},
        {"l1\r\nl2\tend", "l1\\r\\nl2\\tend"},
        {"\x01\x1f\x7f", "\\x01\\x1F\\x7F"},
        {"a\u2028b\u2029c", "a\\u2028b\\u2029c"},
        {"</script><script>alert(1)</script>", "\\x3C/script><script>alert(1)\\x3C/script>"},
        {"<!-- x", "\\x3C!-- x"},
        {"a<b", "a<b"},
        {"中文😀", "中文😀"},
        {"bad\xff", "bad\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeJsString(c.in), c.out) << c.in;
}

TEST(FormatJsCall, QuotedPlaceholdersAreEscaped) {
    EXPECT_EQ(FormatJsCall(PcApi::kSetToken, {"t'); alert(1); //"}),
              "window.PcApi.setToken && window.PcApi.setToken('Bearer t\\'); alert(1); //')");
    // The backslash ending the third argument must be doubled, or it would escape the closing
    // quote of its literal.
    EXPECT_EQ(FormatJsCall(PcApi::kUpdateUserName, {"a", "b\nc", "d\\"}),
              "window.PcApi.updateUserName('a', 'b\\nc', 'd\\\\')");
    EXPECT_EQ(FormatJsCall(PcApi::kUpdateFaq, {}), "window.PcApi.updateFaq()");
}

TEST(FormatJsCall, UnquotedPlaceholdersTakeOnlyLiterals) {
    EXPECT_EQ(FormatJsCall(PcApi::kLogOut, {JsArg::Bool(true)}), "window.PcApi.logOut(true)");
    EXPECT_EQ(FormatJsCall(PcApi::kSetOutCallTaskRedPoint, {JsArg::Int(1)}),
              "window.PcApi.setOutCallTaskRedPoint(1)");
    EXPECT_EQ(FormatJsCall(PcApi::kSetOutCallTaskRedPoint, {"0"}), "window.PcApi.setOutCallTaskRedPoint(0)");
    EXPECT_EQ(FormatJsCall(PcApi::kAutoLogin, {"cid", "no", "2", "tel", "p'd", "op", "1"}),
              "window.PcApi.autoLogin('cid','no',2,'tel','p\\'d','op','1')");
    // a server value where a number belongs must not become script
    EXPECT_EQ(FormatJsCall(PcApi::kAutoLogin, {"c", "n", "2);alert(1", "t", "p", "o", "s"}),
              "window.PcApi.autoLogin('c','n','2);alert(1','t','p','o','s')");
    // The ten flags are filled in first and the finished object goes in as a literal, so it gets
    // no quotes and the template's own tabs and spaces show up in the expected text.
    const std::string privileges = StringUtil::Format(PcApi::kPrivilegesObject, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0);
    EXPECT_EQ(FormatJsCall(PcApi::kSetPrivileges, {JsArg::TrustedLiteral(privileges)}),
              "window.PcApi.setPrivileges({canCall: 1, canChat: 0, canCallAddBlackList: 1, canCallTask: 0, "
              "canCallCollaborate: 1, \t\t\tcanPushSatisfactionSurvey : 0, canViewSensitive: 1, "
              "canViewWaitForWorkOrder: 0, showWorkOrder: 1, canVoiceToText: 0})");
    EXPECT_EQ(FormatJsCall(PcApi::kUpdateWorkBenchVisibilityState, {JsArg::Bool(false)}),
              "window.PcApi.updateWorkBenchVisibilityState(false);");
}

TEST(FormatJsCall, MissingArgumentsAndBadNumbersAreLogged) {
    LogCapture log;
    EXPECT_EQ(FormatJsCall(PcApi::kPreviewOutcallClick, {"1"}),
              "window.PcApi.previewOutcallClick('1', '', '')");
    EXPECT_EQ(FormatJsCall(PcApi::kSetOutCallTaskRedPoint, {"x"}), "window.PcApi.setOutCallTaskRedPoint(0)");
    // An unquoted %s given plain text adds the quotes itself, %% shrinks to one percent sign, and
    // the unknown %q is copied through.
    EXPECT_EQ(FormatJsCall("f(%s) %% %q", {"a b"}), "f('a b') % %q");
    EXPECT_TRUE(log.Has("too few arguments"));
    EXPECT_TRUE(log.Has("no number for %d"));
}

TEST(SharedConstants, TextsTheServiceAndPagesCompare) {
    EXPECT_STREQ(SharedText::kSelectionPlaceholder, "!@#$#@!");
    EXPECT_STREQ(TaskFilter::kGetWaitForCall, "get_wait_for_call");
    EXPECT_STREQ(TaskFilter::kSupress, "supress");
    EXPECT_STREQ(TaskFilter::kFreshChaterCount, "fresh_chater_count");
    EXPECT_EQ(std::size(SharedText::kNonContentPictureMarkers), 8u);
}

}  // namespace
