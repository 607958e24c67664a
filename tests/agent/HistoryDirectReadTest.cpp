// XML history replies read straight from their text: the shapes the direct reader takes and those
// it leaves to the document, each restored both ways with the same chats.

#include "AgentServiceWorld.h"
#include "HistorySeed.h"
#include "model/ChatItems.h"
#include "model/ChatModelHooks.h"
#include "platform/xml/PlainXml.h"

namespace agenttest {
namespace {

// The reply with these records in one chat.
std::string Reply(const std::string& records,
                  const std::string& history = "nextHistory=\"1\" hasHistory=\"1\"") {
    // The records go in unescaped, so a case can put malformed markup exactly where a real record
    // would stand. `history` is the whole attribute list of the history element; by default it
    // announces both a history and a next page.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><msg><history " + history +
           ">\n<chat mid=\"A\" oid=\"12\" ona=\"Alice\">\n" + records + "\n</chat>\n</history></msg></r>\n";
}

// Picture tags of a text are numbered by the clock's second.
std::string WithoutClock(std::string json) {
    // The digits after each tag are cut, so "HISTORYIMAGE1700" becomes "HISTORYIMAGE". Without
    // this, two restores that fall in different seconds would differ although they read the same
    // reply.
    const std::string tag = "HISTORYIMAGE";
    for (size_t at = json.find(tag); at != std::string::npos; at = json.find(tag, at + tag.size())) {
        size_t end = at + tag.size();
        while (end < json.size() && json[end] >= '0' && json[end] <= '9') ++end;
        // The count is zero when no digit follows the tag. After the erase, the next search starts
        // at the first character behind the removed digits, so a tag standing directly there is
        // still found.
        json.erase(at + tag.size(), end - at - tag.size());
    }
    return json;
}

// Compares the two ways of reading with each other instead of with a stored result, so a new case
// needs only a reply and whether the direct reader takes it.
class HistoryDirectReadTest : public AgentServiceWorld {
protected:
    // What the restore of `reply` leaves: the result, the visitor's flag and every chat as a page
    // gets it.
    std::string Restored(const std::string& reply, bool direct) {
        agent->readHistoryDirectly = direct;
        // Each restore starts from a fresh visitor; chats left by the previous one would otherwise
        // be counted in this result.
        agent->VisitorMap.Erase("v1");
        Visitor* v = AddVisitor("v1");
        // Taken before the restore, so a time given to a record during it is never below `now`,
        // while the small times written in the cases (1, 2, 3) stay below and are compared as they
        // are.
        const int64_t now = ModelServerTimestamp();
        std::string chatId;
        agent->RestoreHistory(v, reply, "xml", chatId);
        agent->readHistoryDirectly = true;
        std::string out = chatId + (v->hasMoreHistory ? " more\n" : "\n");
        for (VChatItems* chat : v->pastChats) {
            // A record without an id or a time gets a new one each time.
            for (auto& item : chat->items) {
                // Only an id that begins with this prefix is replaced; ids given by a case, such
                // as "a" or "m&1", must come out the same both ways.
                if (item->chatMsgId.rfind("M_8001_", 0) == 0) item->chatMsgId = "new";
                if (item->time >= now) item->time = 0;
            }
            // A header line with the chat's ids, operator name and item count precedes its JSON,
            // so a lost record or a wrong operator shows up in the comparison as well.
            out += chat->mid + "|" + chat->operatorId + "|" + chat->operatorName + "|" +
                   std::to_string(chat->items.size()) + "\n[" + WithoutClock(GetChatItemsJson(*chat, true)) +
                   "]\n";
        }
        return out;
    }

    // The reader is first asked by itself whether it takes the reply. Equal restores alone would
    // not tell, since a refused reply is read through the document in both runs.
    void ExpectSameBothWays(const std::string& reply, bool direct, const std::string& what) {
        Quillmead::Xml::PlainXml plain;
        EXPECT_EQ(BusinessAgent::ReadHistoryDirectly(reply, plain), direct) << what;
        const std::string read = Restored(reply, true);
        EXPECT_EQ(read, Restored(reply, false)) << what;
        if (direct) {
            // "0\n" is a chat id of "0" with no further history and no chats. Two restores that
            // both came out empty would be equal and prove nothing.
            EXPECT_NE(read, "0\n") << what;  // each such case restores something
        }
    }
};

TEST_F(HistoryDirectReadTest, PlainRepliesAreReadDirectlyAsTheDocumentReadsThem) {
    // The store is shared by the whole process: the reply is copied out as text and the store
    // emptied again before any case runs.
    auto& store = testservice::AgentHistoryStore::Instance();
    store.Set("v9", GoldenHistory(), true);
    const std::string golden = store.XmlReply("v9");
    store.Clear();
    // Each reply here must be accepted whole. Some check that two spellings give one character:
    // &#20013; and &#x4e2D; are the same code point, as 0x4E2D is 20013. Others hold ampersands
    // that start no complete reference and must stay in the text as written.
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"the stand-in's reply", golden},
        {"no declaration, single quotes, blanks in tags",
         "<r>\n <msg>\t<history hasHistory='1'  nextHistory=\"0\" >\n<chat mid='A' oid='12'\n ona='Al'>"
         "<he tm='1' chatMsgId='a' ><![CDATA[x]]></he >"
         "</chat></history></msg></r>"},
        {"references in values and text",
         Reply("<he tm=\"1\" chatMsgId=\"m&amp;1\" nickName=\"&lt;&#20013;&#x4e2D;&quot;&apos;&gt;\">"
               "a &lt;b&gt; &#65;&#x1F600; c</he>")},
        {"stray ampersands read as themselves",
         Reply("<he tm=\"1\" chatMsgId=\"&gtp &foo; &#12a; &#x; &\">x &l &amp &#; y&</he>"
               "<I tm=\"2\" chatMsgId=\"&l\"/>")},
        {"text runs, blanks and character data mixed",
         Reply("<he tm=\"1\" chatMsgId=\"a\">  lead <![CDATA[cd]]> tail </he>\n"
               "<he tm=\"2\" chatMsgId=\"b\">one<![CDATA[two]]>three</he>\n"
               "<I tm=\"3\" chatMsgId=\"c\">  \n\t</I><I tm=\"4\" chatMsgId=\"d\"></I><I tm=\"5\" "
               "chatMsgId=\"e\"/>\n"
               "<he tm=\"6\" chatMsgId=\"f\"> <![CDATA[]]>]]&gt; > </he>")},
        {"content elements",
         Reply(
             "<he tm=\"1\" chatMsgId=\"a\"> <image url=\"http%3A%2F%2Fx%2Fp.png\" actualsize=\"1,2\"/> </he>"
             "<I tm=\"2\" chatMsgId=\"b\"><voice url=\"http://x/v.amr?a=1&amp;b=2\" vt=\"3\" "
             "text=\"hi%20there\"/></I>"
             "<j oid=\"13\" na=\"Bob\" tm=\"3\" chatMsgId=\"c\"><video url=\"http%3A%2F%2Fx%2Fv\" "
             "thumbUrl=\"t\"></video></j>"
             "<he tm=\"4\" chatMsgId=\"d\"><location url=\"u\" label=\"L\" jumpUrl=\"j\" address=\"A\"/></he>"
             "<he tm=\"5\" chatMsgId=\"e\"><link linkUrl=\"http%3A%2F%2Fx\" title=\"T\" desc=\"D\"/></he>"
             "<I tm=\"6\" chatMsgId=\"f\"><miniprogram title=\"M\" url=\"u\" operatorLink=\"o\"/></I>"
             "<I tm=\"7\" chatMsgId=\"g\"><articles><a title=\"t1\" imageUrl=\"i\" clickUrl=\"c\" "
             "desc=\"d\"/>"
             "<a title=\"t2\"/></articles></I>"
             "<he tm=\"8\" chatMsgId=\"h\"><order>{\"id\":\"o&amp;1\"}</order></he>"
             "<he tm=\"9\" chatMsgId=\"i\"><cardMsg><![CDATA[{\"c\":1}]]></cardMsg></he>")},
        {"event, file and unknown records",
         Reply(
             "<join oid=\"13\" na=\"Bob\" tm=\"1\" chatMsgId=\"a\"/><mass opId=\"1\" opName=\"M\" "
             "tm=\"2\">m</mass>"
             "<file sender=\"j\" opId=\"13\" opna=\"Bob\" tm=\"3\" chatMsgId=\"b\" fid=\"f\" fna=\"n.pdf\" "
             "fsz=\"9\""
             " width=\"x\" thumbImgUrl=\"t%20u\"><b>ignored</b></file>"
             "<wat tm=\"4\"><b/></wat><revoke chatMsgId=\"a\" revokeTime=\"t\" revokeOpName=\"n\" tm=\"5\"/>"
             "<I tm=\"bad\" chatMsgId=\"c\" quoteData=\"aGk%3D\" isSelf=\"1\">q</I>")},
        {"text between records, which no one reads",
         Reply("<he tm=\"1\" chatMsgId=\"a\">x</he> stray &amp; ")},
        {"a reply without history", Reply("<he tm=\"1\">x</he>", "nextHistory=\"1\" hasHistory=\"0\"")},
    };
    // The checks do not stop the loop, so one run reports every failing case, each by its `what`.
    for (const auto& c : cases) ExpectSameBothWays(c.reply, true, c.what);
}

TEST_F(HistoryDirectReadTest, AnythingElseIsLeftToTheDocument) {
    // A plain record the direct reader accepts on its own, so where a case adds something to it,
    // the refusal comes from the addition.
    const std::string he = "<he tm=\"1\" chatMsgId=\"a\">x</he>";
    // One unsupported construct is enough to hand over the entire reply, not just the record
    // holding it. Several cases sit right at a limit: 0x110000 is one past the last Unicode code
    // point, 0xD800 is the first surrogate, and 0xC4 opens a two-byte UTF-8 sequence that 0xE3
    // cannot continue.
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"a comment", Reply(he + "<!-- note -->")},
        {"a processing instruction", Reply(he + "<?pi x?>")},
        {"a document type",
         "<!DOCTYPE r [<!ENTITY nbsp \"&#160;\">]>" + Reply(he + "<he tm=\"2\">&nbsp;</he>")},
        {"a carriage return", Reply(he + "\r\n<he tm=\"2\">a\r\nb</he>")},
        {"a control byte", Reply("<he tm=\"1\">a\x01</he>")},
        {"a byte order mark", "\xEF\xBB\xBF" + Reply(he)},
        {"not UTF-8", Reply("<he tm=\"1\">\xC4\xE3\xBA\xC3</he>")},
        {"a NUL reference", Reply("<he tm=\"1\">a&#0;b</he>")},
        {"a surrogate reference", Reply("<he tm=\"1\">a&#xD800;b</he>")},
        {"an upper-case hexadecimal reference", Reply("<he tm=\"1\">&#X41;</he>")},
        {"a reference beyond Unicode", Reply("<he tm=\"1\">&#x110000;</he>")},
        {"a twice-given attribute", Reply("<he tm=\"1\" tm=\"2\">x</he>" + he)},
        {"blanks around '='", Reply("<he tm = \"1\">x</he>")},
        {"attributes without a blank between", Reply("<he tm=\"1\"chatMsgId=\"a\">x</he>")},
        {"'<' in a value", Reply("<he tm=\"1\" nickName=\"a<b\">x</he>")},
        {"a text record's markup", Reply("<he tm=\"1\" chatMsgId=\"a\">see <b>this</b></he>")},
        {"a name outside ASCII", Reply(he + "<h\xC3\xA9 tm=\"2\"/>")},
        {"a prefixed name", Reply(he + "<x:he tm=\"2\"/>")},
        {"a mismatched end tag", Reply("<he tm=\"1\">x</hex></he>")},
        {"something after the root", Reply(he) + "<r/>"},
    };
    for (const auto& c : cases) ExpectSameBothWays(c.reply, false, c.what);
    // Nesting past the reader's depth.
    std::string deep;
    for (int i = 0; i < 20; ++i) deep = "<d>" + deep + "</d>";
    ExpectSameBothWays(Reply("<I tm=\"1\"><articles>" + deep + "</articles></I>" + he), false, "depth");
}

}  // namespace
}  // namespace agenttest
