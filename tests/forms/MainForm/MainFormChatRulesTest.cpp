// The chat side's rules that need no window: typing text, preview per visitor, hot keys, read
// receipts, tool panels by rights, text routes, pushed links, file and material texts, the font
// settings text.

#include <gtest/gtest.h>

#include "forms/MainForm/MainFormChatRules.h"
#include "model/ChatItem.h"
#include "model/ChatItems.h"
#include "model/CreatJson.h"
#include "model/Visitor.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"

// Inside the namespace, not with a using at file scope: the test programs build in merged
// batches, where a using would reach the next file.
namespace Quillmead::Vostrel {
namespace {
using namespace MainFormChat;

// The payload runs from the end of the opening tag, attributes included, to the first closing tag,
// so a later "</msg>" and its tail are dropped. A missing opening or closing tag gives an empty
// text, not a partial one. Entities are decoded one level: "&amp;lt;" ends as "&lt;", not "<".
// Line breaks and non-breaking blanks become blanks in either case, also when they only appear
// after that decoding, as in "a&amp;nbsp;b&lt;br/&gt;c".
TEST(MainFormChatRules, TypingTextUnwrap) {
    struct Case {
        const char* wrapped;
        const char* text;
    } cases[] = {
        {"<msg>hello</msg>", "hello"},
        {"<msg a=\"1\">one<br/>two&nbsp;three</msg>", "one two three"},
        {"<msg>A<BR/>B&NBSP;C</msg>", "A B C"},
        {"<msg>x &amp;lt; y &lt;b&gt;</msg>", "x &lt; y <b>"},
        {"<msg>a&amp;nbsp;b&lt;br/&gt;c</msg>", "a b c"},
        {"<msg>no end", ""},
        {"</msg>", ""},
        {"<msg></msg>", ""},
        {"plain</msg>", ""},
        {"<msg>好的</msg>tail</msg>", "好的"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnwrapTypingText(c.wrapped), c.text) << c.wrapped;
}

// The channel and the state must both allow the preview. For web, states 2, 4 and 19 pass, while
// 18 and 9 do not. For sdkchat the version counts too: at state 2, version 18 is refused and 19
// accepted, but 19 does not help at state 18.
TEST(MainFormChatRules, PreviewOfferedByChannelAndState) {
    struct Case {
        const char* channel;
        int sdkVersion;
        int state;
        bool offered;
    } cases[] = {
        {"web", 0, 2, true},       {"web", 0, 4, true},      {"web", 0, 19, true},
        {"web", 0, 18, false},     {"web", 0, 9, false},     {"wechat", 0, 2, false},
        {"line", 0, 2, false},     {"douyin", 0, 2, false},  {"xiaohongshu", 0, 2, false},
        {"sdkchat", 18, 2, false}, {"sdkchat", 19, 2, true}, {"sdkchat", 19, 18, false},
    };
    for (const auto& c : cases) {
        // A fresh visitor for each row, so no state or version carries over from the row before.
        Visitor v("v1");
        v.SetImType(c.channel);
        v.channelType = c.channel;
        v.sdkVersion = c.sdkVersion;
        v.state = c.state;
        EXPECT_EQ(CanViewInstantMessage(&v), c.offered)
            << c.channel << " sdk " << c.sdkVersion << " state " << c.state;
    }
    // No visitor at all is a valid question with the answer no, so a caller may ask without
    // checking for null first.
    EXPECT_FALSE(CanViewInstantMessage(nullptr));
}

// Both numbers of a pair have to match: 4, 65 shares its second number with the next-chat pair and
// still gives None. Escape, passed as 0, 27, is recognised without being stored in either pair.
TEST(MainFormChatRules, HotKeysMatchStoredPairsThenEscape) {
    const HotKeyPair next{2, 65}, capture{2, 66};
    EXPECT_EQ(MatchHotKey(2, 65, next, capture), HotKeyAction::NextChat);
    EXPECT_EQ(MatchHotKey(2, 66, next, capture), HotKeyAction::Capture);
    EXPECT_EQ(MatchHotKey(0, 27, next, capture), HotKeyAction::HidePreview);
    EXPECT_EQ(MatchHotKey(4, 65, next, capture), HotKeyAction::None);
    // The same pair for both: the next chat wins.
    EXPECT_EQ(MatchHotKey(2, 65, next, next), HotKeyAction::NextChat);
}

// Marking covers the named item and those stored before it. With m3 named, m1 to m3 become read
// and m4, which came later, stays unread, hence "1110".
TEST(MainFormChatRules, ReadReceiptMarksFromIdDownwards) {
    ChatItems chat;
    for (const char* id : {"m1", "m2", "m3", "m4"}) {
        SendInfo info;
        info.chatMsgId = id;
        chat.items.push_back(std::make_unique<ChatItem>(info, "", false));
        // Set explicitly, so the result does not depend on what the constructor leaves in the
        // flag.
        chat.items.back()->readed = false;
    }
    EXPECT_TRUE(MarkReadFrom(chat, "m3"));
    std::string read;
    for (const auto& item : chat.items) read += item->readed ? "1" : "0";
    EXPECT_EQ(read, "1110");
    // The call above left three items marked; without this reset the check that an unknown id
    // marks nothing would fail on those old marks.
    for (auto& item : chat.items) item->readed = false;
    EXPECT_FALSE(MarkReadFrom(chat, "nope"));
    for (const auto& item : chat.items) EXPECT_FALSE(item->readed);
}

namespace {

// Switch codes and right codes are kept apart because they feed two different objects, and a panel
// may depend on one, the other or both.
struct Grants {
    std::vector<std::string> switches;
    std::vector<std::string> rights;
};

// Takes the same route from codes to panels for every combination: the switches go into a new
// FunctionControl, the rights into a new OperatorRights, and both are read at once. Nothing
// granted in one call is still there in the next.
ToolPanels PanelsFor(bool admin, const Grants& g) {
    FunctionControl fc;
    fc.ApplyCodes(g.switches, {});
    OperatorRights rights;
    ApplyOperatorRightsCodes(rights, g.rights);
    return ToolPanelVisibility(admin, rights, &fc);
}

// The panel's enum value is its index in the result, so the enum and the order in which
// ToolPanelVisibility fills its result have to stay in step.
bool Shown(const ToolPanels& p, ToolPanel panel) {
    return p[static_cast<size_t>(panel)];
}

}  // namespace

// Each row names the codes a panel depends on, and the expected visibility is worked out from
// which of the two are present. A panel with a new dependency needs only a new row.
TEST(MainFormChatRules, ToolPanelsBySwitchAndRight) {
    struct Case {
        ToolPanel panel;
        const char* sw;     // "" for a panel without a switch
        const char* right;  // "" for a panel without a right
    } cases[] = {
        {ToolPanel::AddKnowledge, "102_2", "103_3"},
        {ToolPanel::MakeScreenshot, "", "2_9"},
        {ToolPanel::MessageLogging, "", "103_6"},
        {ToolPanel::SendFile, "", "2_8"},
        {ToolPanel::TransferLogin, "5_7", "103_4"},
        {ToolPanel::VideoChat, "11_9", "1_8"},
        {ToolPanel::AiBeautify, "149_3", "149_8"},
        {ToolPanel::XhsCard, "12_15", "101_7"},
        {ToolPanel::SatisfactionSurvey, "", "103_1"},
        {ToolPanel::SendSurveyForm, "", "103_2"},
        {ToolPanel::IM, "12_4", ""},
        {ToolPanel::VoiceChat, "11_27", "2_14"},
    };
    for (const auto& c : cases) {
        // The checks below print no panel of their own; this adds its number to any failure in
        // this pass.
        SCOPED_TRACE(static_cast<int>(c.panel));
        std::vector<std::string> sw, right;
        // An empty code is left out, not passed on as an empty string, so a panel without a switch
        // is tested with an empty switch list.
        if (*c.sw) sw.push_back(c.sw);
        if (*c.right) right.push_back(c.right);
        // These drive the expectations. TransferLogin has both codes, so either one alone leaves
        // it hidden; MakeScreenshot has no switch, so its right alone shows it; IM has no right,
        // so its switch alone shows it.
        const bool needsSwitch = *c.sw != 0, needsRight = *c.right != 0;
        // Nothing granted: only a panel that needs neither... none does.
        EXPECT_FALSE(Shown(PanelsFor(false, {}), c.panel));
        // Both granted.
        EXPECT_TRUE(Shown(PanelsFor(false, {sw, right}), c.panel));
        // The right alone, the switch alone.
        EXPECT_EQ(Shown(PanelsFor(false, {{}, right}), c.panel), !needsSwitch);
        EXPECT_EQ(Shown(PanelsFor(false, {sw, {}}), c.panel), !needsRight);
        // An administrator holds every right but still needs the company switch.
        EXPECT_EQ(Shown(PanelsFor(true, {}), c.panel), !needsSwitch);
        EXPECT_TRUE(Shown(PanelsFor(true, {sw, {}}), c.panel));
    }
    // Without a FunctionControl no switch counts as granted. Even an administrator then loses IM,
    // which needs one, but keeps MakeScreenshot, which depends on a right only.
    OperatorRights none;
    EXPECT_FALSE(Shown(ToolPanelVisibility(true, none, nullptr), ToolPanel::IM));
    EXPECT_TRUE(Shown(ToolPanelVisibility(true, none, nullptr), ToolPanel::MakeScreenshot));
}

// The im flag is decided before the state: states 0 and 16 route to ImMessage with it and to None
// without it. For other visitors, 2 and 4 give Message, 14, 18 and 19 give JoinMessage, and the
// remaining states listed give None.
TEST(MainFormChatRules, TextRouteByChannelAndState) {
    struct Case {
        bool im;
        int state;
        TextRoute route;
    } cases[] = {
        {true, 0, TextRoute::ImMessage},     {true, 16, TextRoute::ImMessage},
        {true, 2, TextRoute::ImMessage},     {false, 2, TextRoute::Message},
        {false, 4, TextRoute::Message},      {false, 18, TextRoute::JoinMessage},
        {false, 19, TextRoute::JoinMessage}, {false, 14, TextRoute::JoinMessage},
        {false, 9, TextRoute::None},         {false, 16, TextRoute::None},
        {false, 0, TextRoute::None},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteText(c.im, c.state), c.route) << c.im << " " << c.state;
}

// A link has to begin with http, https, ftp or mailto, in either case, and have something after
// the prefix. The match is tied to the start of the text, so a web address behind other words or
// behind "view-source:" does not make the whole text pushable.
TEST(MainFormChatRules, PushableLinks) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTP://EXAMPLE.COM/x", true},
        {"ftp://files.example.com/f.zip", true},
        {"mailto:someone@example.com", true},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"see http://example.com", false},
        {"javascript:alert(1)", false},
        {"view-source:https://example.com", false},
        {"res://x.dll/y", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPushableUrl(c.url), c.ok) << c.url;
}

// The text holds exactly nine fields split by "|": id, name, size, address, type, width, height,
// thumbnail address and media time. A blank inside the name is kept.
TEST(MainFormChatRules, FrequentFileText) {
    FileInfo f;
    std::string error;
    ASSERT_TRUE(ParseFrequentFile("F1|a b.png|1234|http://h/f|1|640|480|http://h/t|7", f, error)) << error;
    EXPECT_EQ(f.fileId, "F1");
    EXPECT_EQ(f.name, "a b.png");
    EXPECT_EQ(f.size, 1234);
    EXPECT_EQ(f.fileUrl, "http://h/f");
    EXPECT_EQ(f.fileType, "1");
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 480);
    EXPECT_EQ(f.thumbUrl, "http://h/t");
    EXPECT_EQ(f.mediaTime, "7");
    // This value is not in the text; the parser supplies it.
    EXPECT_EQ(f.sourceType, "01");
    // Type 1 receives an image id of its own, while the type 4 file parsed next must end without
    // one.
    EXPECT_FALSE(f.imageId.empty());

    // The same object is filled again on purpose: the size 1234 and the image id of the first file
    // must not survive. An empty size reads as 0 and an empty thumbnail address is accepted, while
    // the media time "007" loses its leading zeros.
    ASSERT_TRUE(ParseFrequentFile("F2|doc.pdf||http://h/d|4|0|0||007", f, error)) << error;
    EXPECT_EQ(f.size, 0);
    EXPECT_EQ(f.mediaTime, "7");
    EXPECT_TRUE(f.imageId.empty());

    // Unlike the size, an empty width or media time is an error. The field count has to be exact,
    // and a number too large for an int is refused, not cut down.
    struct Bad {
        const char* text;
    } bad[] = {
        {"F|n|1|u|1|2|3|t"},              // eight fields
        {"F|n|1|u|1|2|3|t|4|5"},          // ten
        {"F|n|big|u|1|2|3|t|4"},          // size
        {"F|n|1|u|1||3|t|4"},             // empty width
        {"F|n|1|u|1|2|x|t|4"},            // height
        {"F|n|1|u|1|2|3|t|"},             // empty media time
        {"F|n|1|u|1|99999999999|3|t|4"},  // width out of range
    };
    for (const auto& b : bad) {
        // Starts with a known name so that a parser which writes fields before it has checked them
        // all would be noticed.
        FileInfo untouched;
        untouched.name = "kept";
        EXPECT_FALSE(ParseFrequentFile(b.text, untouched, error)) << b.text;
        EXPECT_EQ(untouched.name, "kept");
    }
}

// The first field is the kind; the rest are dealt out in groups of five, one to each column, so
// entry n of every column belongs to article n. In the first text d1 and d2 are the fifth and
// tenth values after the kind and both land in m.c[4].
TEST(MainFormChatRules, MaterialColumns) {
    // Reused by all the calls below, so each one must replace the columns: appending would leave
    // t1 and t2 in front of the wechat result.
    MaterialColumns m;
    // Two complete articles.
    ASSERT_TRUE(SplitMaterial("1|a1|t1|p1|u1|d1|a2|t2|p2|u2|d2", false, m));
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(m.c[1], (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(m.c[4], (std::vector<std::string>{"d1", "d2"}));
    // A wechat visitor takes the first group only.
    ASSERT_TRUE(SplitMaterial("1|a1|t1|p1|u1|d1|a2|t2|p2|u2|d2|a3|t3|p3|u3|d3", true, m));
    EXPECT_EQ(m.c[1], (std::vector<std::string>{"t1"}));
    EXPECT_EQ(m.c[3], (std::vector<std::string>{"u1"}));
    // Seven fields: the second group stops after c2; c3..c5 are padded to c2's length, so the
    // article action never reads past a column.
    ASSERT_TRUE(SplitMaterial("1|a1|t1|p1|u1|d1|a2|t2", false, m));
    // Here a2 and t2 fill second places in m.c[0] and m.c[1], while the other three columns hold
    // one value each and gain one empty string.
    for (size_t col = 0; col < 5; ++col) EXPECT_EQ(m.c[col].size(), 2u) << col;
    EXPECT_EQ(m.c[2][1], "");
    // Kind empty or not a number reads as 0.
    ASSERT_TRUE(SplitMaterial("|x", false, m));
    EXPECT_EQ(m.kind, 0);
    ASSERT_TRUE(SplitMaterial("abc", false, m));
    EXPECT_EQ(m.kind, 0);
    EXPECT_TRUE(m.c[1].empty());
    // A wholly empty text is refused, although an empty kind followed by a separator was accepted
    // above.
    EXPECT_FALSE(SplitMaterial("", false, m));
}

// Names are matched in either case, hexadecimal may start with "$" or "0x", and plain digits are
// decimal: 4539717 is 0x454545. Red is 0x0000FF, so the red part sits in the lowest byte.
TEST(MainFormChatRules, ColourTexts) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t color;
    } cases[] = {
        {"clBlack", true, 0},     {"clred", true, 0x0000FF},  {"$00454545", true, 0x454545},
        {"0x000000", true, 0},    {"4539717", true, 4539717}, {"", false, 0},
        {"purple-ish", false, 0}, {"0xZZ", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a parse that reports success without storing a colour is caught
        // even where black, 0, is expected.
        uint32_t color = 99;
        EXPECT_EQ(ParseColorText(c.text, color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
    // Black is written by name and another colour as "$" with eight hexadecimal digits;
    // ParseColorText reads both forms.
    EXPECT_EQ(ColorText(0), "clBlack");
    EXPECT_EQ(ColorText(0x454545), "$00454545");
}

// The stored height is free of the screen scale and is multiplied on reading: -14 at 1.5 becomes
// -21. An empty text is valid and yields the default face at -13.
TEST(MainFormChatRules, FontTextReadAndWrite) {
    struct Case {
        const char* text;
        double scale;
        const char* name;
        int height;
        bool underline, bold;
    } cases[] = {
        {"", 1.0, "微软雅黑", -13, false, false},
        {"Charset=134,Color=0x454545,Name=微软雅黑,Height=-13", 1.0, "微软雅黑", -13, false, false},
        {"Charset=1,Color=clRed,Name=Microsoft YaHei UI,Height=-14,fsUnderline=1,", 1.0, "Microsoft YaHei UI",
         -14, true, false},
        {"Color=clBlack,Name=Arial,Height=-14,fsBold=1", 1.5, "Arial", -21, false, true},
        // A bare style name without "=" sets nothing; a missing colour reads as black.
        {"Name=Arial,Height=-12,fsBold", 1.0, "Arial", -12, false, false},
    };
    for (const auto& c : cases) {
        FontSpec f;
        // Starts away from black, so the check below proves that the colour is really set, also
        // for texts that ask for red or grey.
        f.color = 0x123456;
        std::string error;
        ASSERT_TRUE(ApplyFontText(c.text, c.scale, f, error)) << c.text << ": " << error;
        EXPECT_EQ(f.name, c.name) << c.text;
        EXPECT_EQ(f.height, c.height) << c.text;
        EXPECT_EQ(f.underline, c.underline) << c.text;
        EXPECT_EQ(f.bold, c.bold) << c.text;
        EXPECT_EQ(f.color, 0u) << "the chat font is always black";
    }

    // Round trip: a face name with blanks and underline survive; bold is never written.
    FontSpec f;
    f.name = "Microsoft YaHei UI";
    f.height = -21;
    f.underline = true;
    f.bold = true;
    // Writing divides the scale out again, -21 / 1.5 = -14, so a text saved at one scale can be
    // read at another.
    const std::string text = BuildFontText(134, f, 1.5);
    EXPECT_EQ(text, "Charset=134,Color=clBlack,Name=Microsoft YaHei UI,Height=-14,fsUnderline=1,");
    FontSpec back;
    std::string error;
    // Read with the scale it was written with; only then does -14 return to -21.
    ASSERT_TRUE(ApplyFontText(text, 1.5, back, error)) << error;
    EXPECT_EQ(back.name, f.name);
    EXPECT_EQ(back.height, -21);
    EXPECT_TRUE(back.underline);
    EXPECT_FALSE(back.bold);
}

// The colour is handled first, then the name, then the height, and nothing is rolled back: a bad
// height leaves the new name in place. A caller that wants the old font after a failure has to
// keep a copy. A missing height is an error here, though an empty text is not.
TEST(MainFormChatRules, FontTextThatDoesNotParseKeepsEarlierSteps) {
    struct Case {
        const char* text;
        const char* name;  // after the failure
        int height;
    } cases[] = {
        {"Color=nonsense,Name=Arial,Height=-14", "Old", -10},   // stops at the colour
        {"Color=clBlack,Name=Arial,Height=big", "Arial", -10},  // stops at the height
        {"Color=clBlack,Name=Arial", "Arial", -10},             // no height
        {"Color=clBlack,Name=Arial,Height=-99999999999", "Arial", -10},
    };
    for (const auto& c : cases) {
        FontSpec f;
        f.name = "Old";
        f.height = -10;
        std::string error;
        EXPECT_FALSE(ApplyFontText(c.text, 1.0, f, error)) << c.text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(f.name, c.name) << c.text;
        EXPECT_EQ(f.height, c.height) << c.text;
    }
}

// The scale is divided out and the sign dropped, so -21 at 1.5 gives "14". Sizes such as 30 and 11
// have no entry of their own and fall back to "13".
TEST(MainFormChatRules, FontSizeEntry) {
    EXPECT_EQ(FontSizeEntry(-13, 1.0), "13");
    EXPECT_EQ(FontSizeEntry(-30, 1.0), "13");
    EXPECT_EQ(FontSizeEntry(-21, 1.5), "14");
    EXPECT_EQ(FontSizeEntry(22, 1.0), "22");
    EXPECT_EQ(FontSizeEntry(-11, 1.0), "13");
}

// Among the events listed, only a refused invitation carries id 1; the others carry 2. The notice
// type is the event's own number, and the title holds the visitor's id, while the name appears in
// the content.
TEST(MainFormChatRules, VisitorNoticeTexts) {
    struct Case {
        VisitorEvent event;
        const char* content;
        int id;
    } cases[] = {
        {VisitorEvent::TransferToMe, "客服-Op%s传送访客-V%d的对话给你。", 2},
        {VisitorEvent::TransferRefused, "传送访客 V%d 被拒绝。\r\n原因:", 2},
        {VisitorEvent::InviteRefused, "访客 V%d 拒绝了你的邀请。", 1},
        {VisitorEvent::VisitingWeb, "访客 V%d 进入了网站。", 2},
        {VisitorEvent::ChattingWithMe, "访客 V%d 开始与我对话", 2},
        {VisitorEvent::ChattingWithOthers, "访客 V%d 开始与客服 Op%s 对话。", 2},
        {VisitorEvent::Offline, "访客 V%d 离开了。", 2},
    };
    for (const auto& c : cases) {
        // Names holding format marks are inserted as they are.
        const VisitorNotice n = MakeVisitorNotice(c.event, "vid-1", "V%d", "Op%s", "");
        EXPECT_EQ(n.type, static_cast<int>(c.event));
        EXPECT_EQ(n.title, "vid-1");
        EXPECT_EQ(n.content, c.content);
        EXPECT_EQ(n.id, c.id);
    }
    // The reason is put after the colon; with an empty one, as in the table above, the text simply
    // ends there.
    EXPECT_EQ(MakeVisitorNotice(VisitorEvent::TransferRefused, "v", "A", "", "busy").content,
              "传送访客 A 被拒绝。\r\n原因:busy");
    // A mark without a value becomes empty, surplus values are ignored, and a lone percent sign
    // stays as it is.
    EXPECT_EQ(FillText("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(FillText("100%", {"x"}), "100%");
}

// The id is written as a double-quoted JSON string, so single quotes and brackets inside it are
// plain characters and pass unchanged.
TEST(MainFormChatRules, ReadReceiptCallCarriesTheIdAsJson) {
    EXPECT_EQ(ChangeMsgReadedCall("m-1"), "window.messageHandler.changeMsgReaded(\"m-1\");");
    // An id from the server cannot leave its string.
    EXPECT_EQ(ChangeMsgReadedCall("x');alert(1);('"),
              "window.messageHandler.changeMsgReaded(\"x');alert(1);('\");");
    EXPECT_EQ(ChangeMsgReadedCall("a\"b\\c\n"),
              "window.messageHandler.changeMsgReaded(\"a\\\"b\\\\c\\u000a\");");
}

}  // namespace
}  // namespace Quillmead::Vostrel
