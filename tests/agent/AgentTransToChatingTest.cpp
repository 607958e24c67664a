// History records into chat items: authors by person type and WeCom flags, payloads by message
// type, visitor text made safe.

#include "AgentServiceWorld.h"
#include "Common/PageJson.h"
#include "XvDownMessage/Chat/HistoryMsgContent.h"
#include "model/MsgImage.h"
#include "model/MsgItemBase.h"

namespace agenttest {
namespace {

// Runs hand-made history records through the agent's TransToChating and inspects the chat items
// that come back. Record supplies a complete text record, and each test changes just the fields it
// is about. The person type, with the visitor's flags and the record's self flag, decides the
// author, while the message type decides the payload. Two results need telling apart: no item at
// all, and an item without a payload. The text checks read the item's JSON, the form in which
// content leaves it.
class TransToChatingTest : public AgentServiceWorld {
protected:
    HistoryMsgContent Record(int person, int msgType = 2) {
        HistoryMsgContent r;
        r.nSenderType = person;
        r.nMsgType = msgType;
        r.strSenderId = "op7";
        r.strSenderName = "Ann";
        r.strNickName = "Nick";
        r.strNickNameSuffix = "@corp";
        r.strText = "words";
        r.strChatMsgId = "c1";
        r.llTime = 42;
        return r;
    }
};

// The first four fields are the input, the rest the expected author. In most rows a self-sent
// record gives kind 8 with an empty id, but person 1 outside WeCom stays kind 3 with id "op7" even
// then.
struct AuthorCase {
    int person;
    bool weCom;
    bool group;
    bool isSelf;
    int kind;
    const char* id;
    const char* name;
    const char* suffix;
};

TEST_F(TransToChatingTest, AuthorByPersonTypeAndWeComFlags) {
    const AuthorCase cases[] = {
        {1, false, false, false, 3, "op7", "Ann", ""},    {1, true, false, true, 8, "", "Nick", ""},
        {1, false, false, true, 3, "op7", "Ann", ""},     {2, false, false, false, 4, "v1", "v1", ""},
        {2, true, true, false, 4, "v1", "Nick", "@corp"}, {2, true, true, true, 8, "", "Nick", ""},
        {2, true, false, false, 4, "v1", "Nick", ""},     {2, false, false, true, 8, "", "v1", ""},
        {3, false, false, false, 0, "", "Ann", ""},       {7, false, false, false, 0, "", "Ann", ""},
        {8, false, false, false, 0, "", "Ann", ""},       {10, false, false, false, 6, "", "", ""},
        {11, true, false, true, 8, "", "Nick", ""},       {12, false, false, false, 5, "", "Ann", ""},
    };
    for (const AuthorCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "person " << c.person << " wecom " << c.weCom << " self " << c.isSelf);
        // The visitor is added anew for each case and erased at the end of it, so the flags set
        // below never mix with those of the case before.
        Visitor* v = AddVisitor("v1", "wechat");
        v->imTypeFlag = c.weCom ? "weCom" : "";
        // A room id that is not empty makes the chat a group. The suffix "@corp" is expected only
        // for person 2 in a WeCom group who is not self; the same row without a room expects none.
        v->roomId = c.group ? "room" : "";
        HistoryMsgContent r = Record(c.person);
        r.bIsSelf = c.isSelf;
        auto item = agent->TransToChating(v, &r);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->authorKind, c.kind);
        EXPECT_EQ(item->authorId, c.id);
        // For person 2 outside WeCom the name is not compared, so the names in those rows of the
        // table state no rule.
        if (c.person != 2 || c.weCom) {
            EXPECT_EQ(item->authorName, c.name);
        }
        EXPECT_EQ(item->nickNameSuffix, c.suffix);
        EXPECT_EQ(item->time, 42);
        EXPECT_EQ(item->status, 1);
        agent->VisitorMap.Erase("v1");
    }
    Visitor* v = AddVisitor("v2");
    for (int person : {0, 13}) {
        HistoryMsgContent r = Record(person);
        EXPECT_FALSE(agent->TransToChating(v, &r)) << person;  // 13 has no text form
    }
    // Null for both visitor and record has to end in no item, not in a crash.
    EXPECT_FALSE(agent->TransToChating(nullptr, nullptr));
}

// A null name expects no item, as for types 0 and 17. An empty name expects an item with a payload
// whose type name is not compared, as for types 3 and 5.
struct TypeCase {
    int msgType;
    const char* typeName;  // "" for no item
};

TEST_F(TransToChatingTest, PayloadByMessageType) {
    Visitor* v = AddVisitor("v1");
    const TypeCase cases[] = {{2, "text"},          {3, ""},
                              {4, "location"},      {5, ""},
                              {6, "video"},         {7, "audio"},
                              {8, "news"},          {9, "goods"},
                              {10, "order"},        {11, "miniProgram"},
                              {12, "cardMsg"},      {14, "robotAISummary"},
                              {15, "xhsMiniOrder"}, {16, "xhsMiniProduct"},
                              {17, nullptr},        {0, nullptr}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.msgType);
        HistoryMsgContent r = Record(1, c.msgType);
        // The four news lists belong together entry by entry, so they are given the same length.
        r.vecNewsTitle = {"a", "b", "c"};
        r.vecNewsImageUrl = {"1", "2", "3"};
        r.vecNewsLinkUrl = {"", "", ""};
        r.vecNewsDesc = {"", "", ""};
        auto item = agent->TransToChating(v, &r);
        // The null check has to come first, because the test for an empty name below reads the
        // first character through the pointer.
        if (!c.typeName) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->payload);
        if (*c.typeName) {
            EXPECT_EQ(item->payload->GetTypeName(), c.typeName);
        }
    }
}

TEST_F(TransToChatingTest, NoticesAndFilesAndVisitorText) {
    Visitor* v = AddVisitor("v1", "wechat");
    HistoryMsgContent join = Record(3);
    // The notice for person 3 is made from the sender's name, and the record's own text must not
    // appear in it.
    join.strText = "ignored";
    auto item = agent->TransToChating(v, &join);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->payload->GetShowText(), "Ann 参与协同对话");

    HistoryMsgContent face = Record(2);
    face.strText = "a [\"face\",\"smile\"] b [\"FACE\",\"SMILE\"] <img src=x onerror=alert(1)> &amp;lt;";
    item = agent->TransToChating(v, &face);
    ASSERT_TRUE(item);
    const std::string json = item->ToJson(false);
    EXPECT_NE(json.find("[对方向您发送了一个自定义IM表情]"), std::string::npos) << json;
    // The JSON escapes quotes, so the marker is searched for with its backslashes; a search for
    // the plain form would find nothing even if the marker had stayed.
    EXPECT_EQ(json.find("[\\\"face\\\""), std::string::npos) << json;
    EXPECT_EQ(json.find("<img src=x"), std::string::npos) << json;

    agent->DownloadFileUrl = "http://f.example/dl";
    HistoryMsgContent file = Record(2, 1);
    // For message type 1 this field selects the payload: "1" gives an image, "0" a file, and "2"
    // an item without a payload.
    file.strFileAct = "1";
    file.nWidth = 640;
    file.nHeight = 480;
    file.strFileId = "9";
    file.strFileName = "a b.png";
    item = agent->TransToChating(v, &file);
    ASSERT_TRUE(item);
    EXPECT_NE(dynamic_cast<MsgImage*>(item->payload.get()), nullptr);
    file.strFileAct = "0";
    // A size that is not a number must not stop the conversion; the file item still comes.
    file.strFileSize = "big";
    item = agent->TransToChating(v, &file);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->payload->GetTypeName(), "file");
    file.strFileAct = "2";
    item = agent->TransToChating(v, &file);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->payload);
}

// JSON messages of history whose own type is "text" carry chat HTML that the page shows.
TEST_F(TransToChatingTest, JsonRecordsOfTypeTextGoThroughTheSanitiser) {
    Visitor* v = AddVisitor("v1", "wechat");
    // Both persons are tried because the filter has to apply to person 1's text as well as to the
    // visitor's.
    for (int person : {1, 2}) {
        HistoryMsgContent r = Record(person, 13);
        r.strText = R"({"jsonMsgType":"text","text":"<img src=x onerror=top.pwned++><b>hi</b>"})";
        auto item = agent->TransToChating(v, &r);
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->payload);
        EXPECT_EQ(item->payload->GetTypeName(), "text");
        Json::Value record;
        // Parsed back first, so the checks see the content as the reader of the JSON gets it,
        // without escapes that could hide a tag.
        ASSERT_TRUE(PageJson::Parse(item->ToJson(true), &record));
        const std::string content = record["content"].asString();
        // The event handler has to go while the bold markup stays, so the text is filtered and not
        // escaped as a whole.
        EXPECT_EQ(content.find("onerror"), std::string::npos) << content;
        EXPECT_NE(content.find("<b>hi</b>"), std::string::npos) << content;
    }
}

}  // namespace
}  // namespace agenttest
