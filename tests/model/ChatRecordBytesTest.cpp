// The chat records' exact bytes for items of every kind: outside text that needs escapes,
// non-ASCII and invalid UTF-8, empty fields, every author kind and send status, recalled items,
// findings, the font-span rule. The expected texts were written by the earlier record builder,
// which sorted the members at run time; the pages and the stored transcripts rely on them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ChatItem.h"
#include "model/ChatItems.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "tests/model/ChatTestWorld.h"

namespace Quillmead::Vostrel {
namespace {

using ChatTesting::ParseJson;
using Payload = std::function<std::unique_ptr<MsgItemBase>()>;

struct Head {
    int kind = ChatAuthor::Operator;
    const char* authorId = "me";
    const char* name = "Me";
    const char* id = "M1";
    int status = SendStatus::Success;
    const char* nick = "";
    const char* err = "";
};

struct Extra {
    bool fullDate = false;
    bool recalled = false;
    const char* recallName = "";
    const char* recallTime = "";
    const char* vChannel = "";
    const char* callDirc = "";
    bool mass = false;
    bool readed = false;
    const char* attention = nullptr;  // a finding's text
};

struct Case {
    const char* name;
    Head head;
    Payload payload;
    Extra extra{};
};

Payload Text(std::string content, std::string position = "left", std::string colour = "#333",
             std::string reply = "", std::string quote = "") {
    return [=] { return std::make_unique<MsgText>(content, position, colour, reply, quote); };
}

const std::string kSpan = "<span style='font-family:Arial'>hi</span> there";
const std::string kBad = "bad \xff\xfe byte, cut \xe4\xb8 and \xed\xa0\x80 surrogate";
const std::string kNonAscii = "日本語 ünïcödé 😀 — «quote»";
const std::string kEscapes = "quote \" backslash \\ tab \t bell \x07 cr\rlf\ncrlf\r\nend </script>";

std::vector<Case> Cases() {
    std::vector<Case> c;
    c.push_back({"operator-text", {}, Text("hello \"you\"")});
    c.push_back({"visitor-text", {ChatAuthor::Visitor, "v1", "Guest", "M2"}, Text("hi", "right", "")});
    c.push_back({"escapes", {}, Text(kEscapes, "left", "#333", " auto\t", R"({"q":"a<b>c"})")});
    c.push_back({"non-ascii", {ChatAuthor::Visitor, "v1", kNonAscii.c_str()}, Text(kNonAscii)});
    c.push_back({"invalid-utf8", {ChatAuthor::Visitor, "v1", kBad.c_str()}, Text(kBad, kBad, kBad, kBad)});
    c.push_back({"empty-fields", {ChatAuthor::System, "", "", "", SendStatus::Sending}, Text("", "", "")});
    c.push_back({"bad-forms",
                 {ChatAuthor::Operator, "me<x>", "A&B 'q'", "id with blank", SendStatus::Fail, "<i>n</i>",
                  "err \"x\""},
                 Text("t", "left;x", "red;background:url(x)", "a b", "{broken"),
                 {false, false, "", "", "", "dirc<x>"}});
    c.push_back({"welcome-full-date",
                 {ChatAuthor::Welcome, "colleague", "", "M3", SendStatus::FailResend, "(vip)", "timeout"},
                 Text("welcome"),
                 {true}});
    c.push_back({"second-welcome", {ChatAuthor::SecondWelcome, "me", "Me", "M4", 7}, Text("again")});
    c.push_back({"im-company", {ChatAuthor::ImCompanySide, "admin", "", "M5", -1}, Text("im")});
    c.push_back({"im-visitor", {ChatAuthor::ImVisitor, "v2", "", "M6"}, Text("im visitor")});
    c.push_back({"robot-spans", {ChatAuthor::Robot, "", "Bot", "M7"}, Text(kSpan)});
    c.push_back({"ai-spans", {ChatAuthor::AI, "", "Assistant", "M8"}, Text(kSpan)});
    c.push_back({"operator-spans", {}, Text(kSpan)});
    c.push_back({"mass-spans", {}, Text(kSpan), {false, false, "", "", "", "", true}});
    c.push_back({"name-robot-spans", {ChatAuthor::Visitor, "v1", "robot"}, Text(kSpan)});
    c.push_back(
        {"recalled", {}, Text("gone"), {false, true, "Me <b>", "1700000000000", "web", "in", false, true}});
    c.push_back({"recalled-bad", {}, Text("gone"), {true, true, "", "yesterday!", "we b", "", false, false}});
    c.push_back({"attention",
                 {},
                 Text("calm down"),
                 {false, false, "", "", "", "", false, false, "Sharp <b>tone</b><br/>line \"two\""}});
    c.push_back({"notice", {ChatAuthor::System, "", "", "M9"}, [] {
                     return std::make_unique<MsgText>(MsgText::OwnNotice{},
                                                      "Take it? <a href='#accept'>yes</a> \"now\"");
                 }});
    c.push_back(
        {"image", {}, [] { return std::make_unique<MsgImage>("http://u/a.png", "7", "10x20", "", ""); }});
    c.push_back({"image-hostile", {ChatAuthor::Visitor, "v1", "V"}, [] {
                     return std::make_unique<MsgImage>(
                         "javascript:alert(1)' x='", "1\"", "1\r\n2", "http://t/\xff",
                         R"({"chatMsgId":"Q","content":"<img src=x onerror=y>"})");
                 }});
    c.push_back(
        {"file", {}, [] { return std::make_unique<MsgFile>("a \"b\".txt", "http://u/f", 12, 3, 4, ""); }});
    c.push_back({"file-empty", {}, [] { return std::make_unique<MsgFile>("", "", 0, 0, 0, ""); }});
    c.push_back({"location", {}, [] {
                     auto m = std::make_unique<MsgLocation>("http://u/m.png", "Here <b>", "[1]");
                     m->address = "Road 1 & 2";
                     m->jumpUrl = "http://j/?a=1&b=2";
                     return m;
                 }});
    c.push_back({"link", {}, [] { return std::make_unique<MsgLink>("http://x.y/?a=1", "Site \"x\"", ""); }});
    c.push_back(
        {"link-bad", {}, [] { return std::make_unique<MsgLink>("javascript:x", "<script>x</script>", ""); }});
    c.push_back(
        {"video", {}, [] { return std::make_unique<MsgVideo>("http://v", "http://p", "T 日本", ""); }});
    c.push_back({"video-no-poster", {}, [] { return std::make_unique<MsgVideo>("", "", "", ""); }});
    c.push_back({"voice", {ChatAuthor::Visitor, "v1", "V"}, [] {
                     return std::make_unique<MsgVoice>("http://s.mp3", "words \"w\"", 5, "T", true,
                                                       R"({"q":1})");
                 }});
    c.push_back({"voice-unread", {}, [] { return std::make_unique<MsgVoice>("", "", -3, "", false, ""); }});
    c.push_back({"news", {}, [] {
                     std::vector<STR_IMAGE_ATTRIBUTE> items{{"t1 <b>", "http://p1", "http://l1", "d1 \"x\""},
                                                            {"", "", STR_IMAGE_ATTRIBUTE::kNoLink, ""}};
                     return std::make_unique<MsgTextImage>(items, "News & more", "");
                 }});
    c.push_back({"news-empty", {}, [] {
                     return std::make_unique<MsgTextImage>(std::vector<STR_IMAGE_ATTRIBUTE>{}, "", "");
                 }});
    c.push_back({"news-attention",
                 {},
                 [] { return std::make_unique<MsgTextImage>(std::vector<STR_IMAGE_ATTRIBUTE>{}, "N", ""); },
                 {false, false, "", "", "", "", false, false, "x"}});
    c.push_back({"p4", {}, [] { return std::make_unique<MsgP4>("http://p4", "txt <i>", "ttl", ""); }});
    c.push_back({"json-rich", {}, [] {
                     return std::make_unique<MsgJson>(
                         "richText", "{\n  \"k\": 1,\n  \"img\": \"javascript:x\"\n}", "", "");
                 }});
    c.push_back({"json-text", {}, [] { return std::make_unique<MsgJson>("text", "a\"b <script>", "", ""); }});
    c.push_back({"json-text-spans", {}, [] { return std::make_unique<MsgJson>("text", kSpan, "", ""); }});
    c.push_back({"json-raw-spans", {}, [] {
                     return std::make_unique<MsgJson>(
                         "card", "{\"h\":\"<span style='font-family:x'>a</span>\"}", "", "");
                 }});
    c.push_back({"json-broken", {}, [] { return std::make_unique<MsgJson>("card", "{oops \xff", "", ""); }});
    c.push_back({"json-empty", {}, [] { return std::make_unique<MsgJson>("", "", "", ""); }});
    c.push_back({"applet", {}, [] {
                     auto m = std::make_unique<MsgApplet>("Prog \"1\"", "http://p.png", "");
                     m->operatorLink = "https://ol/";
                     return m;
                 }});
    c.push_back({"summary", {ChatAuthor::AI, "", "AI"}, [] {
                     return std::make_unique<MsgAISummary>("history", "success", R"({"s":"x <b>"})", "");
                 }});
    c.push_back({"summary-bad", {ChatAuthor::AI, "", ""}, [] {
                     return std::make_unique<MsgAISummary>("nope", "??", "not json", "[1,2]");
                 }});
    return c;
}

SendInfo InfoOf(const Head& head) {
    SendInfo info;
    info.authorKind = head.kind;
    info.authorId = head.authorId;
    info.authorName = head.name;
    info.chatMsgId = head.id;
    info.time = 1700000000000;
    info.status = head.status;
    info.nickNameSuffix = head.nick;
    info.errMsg = head.err;
    return info;
}

std::string Record(const Case& c) {
    ChatItem item(InfoOf(c.head), "", c.extra.mass);
    item.payload = c.payload();
    item.recalled = c.extra.recalled;
    item.recallName = c.extra.recallName;
    item.recallTime = c.extra.recallTime;
    item.VChannelType = c.extra.vChannel;
    item.callDircType = c.extra.callDirc;
    item.readed = c.extra.readed;
    if (c.extra.attention) item.AddAttention({Attention::CustomerAbuse, c.extra.attention});
    return item.ToJson(c.extra.fullDate);
}

struct Golden {
    const char* name;
    const char* record;
};

// clang-format off
const Golden kGolden[] = {
    {"operator-text",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "hello \"you\""})~"},
    {"visitor-text",
     R"~({"anchor" : false,"author" : "Guest","callDircType" : "","colour" : "","dateTime" : "06:13:20","history" : "false","id" : "M2","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "right","quoteData" : "","readed" : "0","role" : "visitor","content" : "hi"})~"},
    {"escapes",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","autoReplyType" : "auto","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : {"q":"a<b>c</b>"},"readed" : "0","role" : "operator","content" : "quote \" backslash \\ tab \u0009 bell \u0007 cr<br/>lf<br/>crlf<br/>end &lt;/script&gt;"})~"},
    {"non-ascii",
     R"~({"anchor" : false,"author" : "日本語 ünïcödé 😀 — «quote»","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "visitor","content" : "日本語 ünïcödé 😀 — «quote»"})~"},
    {"invalid-utf8",
     R"~({"anchor" : false,"author" : "bad �� byte, cut �� and ��� surrogate","callDircType" : "","colour" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "","quoteData" : "","readed" : "0","role" : "visitor","content" : "bad �� byte, cut �� and ��� surrogate"})~"},
    {"empty-fields",
     R"~({"anchor" : false,"author" : "","callDircType" : "","colour" : "","dateTime" : "06:13:20","history" : "false","id" : "M_gen_1","massMessage" : "0","msgStatus" : "sending","msgType" : "text","position" : "","quoteData" : "","readed" : "0","role" : "system","content" : ""})~"},
    {"bad-forms",
     R"~({"anchor" : false,"author" : "A&amp;B &#39;q&#39;","authorId" : "","callDircType" : "","colour" : "","dateTime" : "06:13:20","errMsg" : "err &quot;x&quot;","history" : "false","id" : "","massMessage" : "0","msgStatus" : "fail","msgType" : "text","nickNameSuffix" : "&lt;i&gt;n&lt;/i&gt;","position" : "","quoteData" : "{broken","readed" : "0","role" : "operator","content" : "t"})~"},
    {"welcome-full-date",
     R"~({"anchor" : false,"author" : "Colleague","authorId" : "colleague","callDircType" : "","colour" : "#333","dateTime" : "2023-11-15 06:13:20","errMsg" : "timeout","history" : "true","id" : "M3","massMessage" : "0","msgStatus" : "fail_resend","msgType" : "text","nickNameSuffix" : "(vip)","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "welcome"})~"},
    {"second-welcome",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M4","massMessage" : "0","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "again"})~"},
    {"im-company",
     R"~({"anchor" : false,"author" : "","authorId" : "admin","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M5","massMessage" : "0","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "im"})~"},
    {"im-visitor",
     R"~({"anchor" : false,"author" : "","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M6","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "visitor","content" : "im visitor"})~"},
    {"robot-spans",
     R"~({"anchor" : false,"author" : "Bot","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M7","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "robot","content" : "<span style=\"font-family:Arial\">hi</span> there"})~"},
    {"ai-spans",
     R"~({"anchor" : false,"author" : "Assistant","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M8","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "AI","content" : "<span style=\"font-family:Arial\">hi</span> there"})~"},
    {"operator-spans",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "hi there"})~"},
    {"mass-spans",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "1","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "<span style=\"font-family:Arial\">hi</span> there"})~"},
    {"name-robot-spans",
     R"~({"anchor" : false,"author" : "robot","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "left","quoteData" : "","readed" : "0","role" : "visitor","content" : "<span style=\"font-family:Arial\">hi</span> there"})~"},
    {"recalled",
     R"~({"VChannelType" : "web","anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "in","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "1","recallName" : "Me &lt;b&gt;","recallTime" : "1700000000000","role" : "operator","content" : "gone"})~"},
    {"recalled-bad",
     R"~({"VChannelType" : "","anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "2023-11-15 06:13:20","history" : "true","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","recallName" : "","recallTime" : "","role" : "operator","content" : "gone"})~"},
    {"attention",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","colour" : "#333","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","position" : "left","quoteData" : "","readed" : "0","role" : "operator","content" : "calm down","attention":{"content":"Sharp &lt;b&gt;tone&lt;/b&gt;<br/>line &quot;two&quot;","type":["customerAbuse"], "hideRetractButton":true}})~"},
    {"notice",
     R"~({"anchor" : false,"author" : "","callDircType" : "","colour" : "","dateTime" : "06:13:20","history" : "false","id" : "M9","massMessage" : "0","msgStatus" : "success","msgType" : "text","position" : "","quoteData" : "","readed" : "0","role" : "system","content" : "Take it? <a href=\"#accept\">yes</a> \"now\""})~"},
    {"image",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "<img id='7' src='http://u/a.png' actualsize='10x20' data-src='http://u/a.png'/>"})~"},
    {"image-hostile",
     R"~({"anchor" : false,"author" : "V","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","quoteData" : {"chatMsgId":"Q","content":"<img src=\"x\"/>"},"readed" : "0","role" : "visitor","content" : "<img id='' src='http://t/�' actualsize='1&#13;&#10;2' data-src=''/>"})~"},
    {"file",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "file","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"fileName" : "a &quot;b&quot;.txt","fileSize" : "12","height" : "4","url" : "http://u/f","width" : "3"}})~"},
    {"file-empty",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "file","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"fileName" : "","fileSize" : "0","height" : "0","url" : "","width" : "0"}})~"},
    {"location",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "location","operatorMe" : "true","quoteData" : [1],"readed" : "0","role" : "operator","content": {"address" : "Road 1 &amp; 2","image" : "<img id='' name='jietu' src='http://u/m.png' data-src='http://u/m.png' />","jumpUrl" : "http://j/?a=1&b=2","label" : "Here &lt;b&gt;","url" : "http://u/m.png"}})~"},
    {"link",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "<a href='http://x.y/?a=1' target='_blank'>Site \"x\"</a>"})~"},
    {"link-bad",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "<a href='' target='_blank'>&lt;script&gt;x&lt;/script&gt;</a>"})~"},
    {"video",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "video","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"fileName" : "","fileSize" : "0","poster" : "http://p","title" : "T 日本","url" : "http://v"}})~"},
    {"video-no-poster",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "video","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"fileName" : "","fileSize" : "0","poster" : "/chatClient/images/thumb.jpg","title" : "","url" : ""}})~"},
    {"voice",
     R"~({"anchor" : false,"author" : "V","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "audio","readed" : "0","role" : "visitor","content": {"duration" : "5","fileName" : "","fileSize" : "0","text" : "words &quot;w&quot;","title" : "T","unread" : "false","url" : "http://s.mp3"}})~"},
    {"voice-unread",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "audio","operatorMe" : "true","readed" : "0","role" : "operator","content": {"duration" : "-3","fileName" : "","fileSize" : "0","text" : "","title" : "","unread" : "true","url" : ""}})~"},
    {"news",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "news","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","text" : "News &amp; more", "content" : [{"description" : "d1 &quot;x&quot;","link" : "http://l1","picUrl" : "http://p1","title" : "t1 &lt;b&gt;"},{"description" : "","link" : "javascript:void(0)","picUrl" : "","title" : ""}]})~"},
    {"news-empty",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "news","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","text" : "", "content" : []})~"},
    {"news-attention",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "news","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","text" : "N", "content" : [],"attention":{"content":"x","type":["customerAbuse"], "hideRetractButton":true}})~"},
    {"p4",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "p4","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"text" : "txt &lt;i&gt;","title" : "ttl","url" : "http://p4","urlText" : "http://p4"}})~"},
    {"json-rich",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "richText","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : {
  "k": 1,
  "img": ""
}})~"},
    {"json-text",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "a\"b &lt;script&gt;"})~"},
    {"json-text-spans",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "text","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "hi there"})~"},
    {"json-raw-spans",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "card","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : {"h":"a"}})~"},
    {"json-broken",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "card","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : "{oops �"})~"},
    {"json-empty",
     R"~({"anchor" : false,"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content" : ""})~"},
    {"applet",
     R"~({"author" : "Me","authorId" : "me","callDircType" : "","dateTime" : "06:13:20","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "miniProgram","operatorMe" : "true","quoteData" : "","readed" : "0","role" : "operator","content": {"fileName" : "Prog &quot;1&quot;","operatorLink" : "https://ol/","pic" : "http://p.png"}})~"},
    {"summary",
     R"~({"anchor" : false,"author" : "AI","callDircType" : "","dateTime" : "06:13:20","des" : {"s":"x <b></b>"},"history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "robotAISummary","quoteData" : "","readed" : "0","role" : "AI","summaryStatus" : "success","type" : "history"})~"},
    {"summary-bad",
     R"~({"anchor" : false,"author" : "","callDircType" : "","dateTime" : "06:13:20","des" : "not json","history" : "false","id" : "M1","massMessage" : "0","msgStatus" : "success","msgType" : "robotAISummary","quoteData" : [1,2],"readed" : "0","role" : "AI","summaryStatus" : "","type" : ""})~"},
};
// clang-format on

class ChatRecordBytes : public ChatTesting::ChatWorld {};

TEST_F(ChatRecordBytes, EveryKindIsWrittenByteForByteAsBefore) {
    const std::vector<Case> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(kGolden));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_STREQ(cases[i].name, kGolden[i].name);
        const std::string text = Record(cases[i]);
        EXPECT_EQ(text, kGolden[i].record);
        EXPECT_TRUE(ParseJson(text)) << text;
    }
}

TEST_F(ChatRecordBytes, AChatsRecordsAreItsItemsRecordsJoinedByCommas) {
    ChatItems chat;
    std::string want;
    for (const Case& c : Cases()) {
        const SendInfo info = InfoOf(c.head);
        auto item = std::make_unique<ChatItem>(info, "", false);
        item->payload = c.payload();
        if (!want.empty()) want += ',';
        want += item->ToJson(true);
        chat.items.push_back(std::move(item));
        // An item without a payload writes nothing, not even its comma.
        chat.items.push_back(std::make_unique<ChatItem>(info, "", false));
    }
    const std::string text = GetChatItemsJson(chat, true);
    EXPECT_EQ(text, want);
    EXPECT_TRUE(ParseJson("[" + text + "]"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
