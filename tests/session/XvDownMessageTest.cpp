// The down-message base: header reading, the repair of unreadable text, cache files, the type
// registry and the poll-period message.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "LogCapture.h"
#include "session/GetMsgPeriod.h"
#include "session/MessageRegistry.h"
#include "session/XvDownMessage.h"

using namespace Quillmead::Vostrel;
namespace fs = std::filesystem;

namespace {

class SampleMsg : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override {
        ++continued;
        name = element.ReadAttributeString("name");
    }
    std::string GetXmlText() const override { return xmlText; }
    int continued = 0;
    std::string name;
    std::string xmlText;
};

struct TempFile {
    fs::path path = fs::temp_directory_path() / ("vostrel_msg_" + std::to_string(::getpid()) + ".xml");
    ~TempFile() {
        std::error_code ec;
        fs::remove(path, ec);
    }
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
};

TEST(XvDownMessage, RestoreFromText) {
    struct Case {
        const char* what;
        std::string text;
        int tp;
        int64_t tm;
        int continued;
        std::string name;
        std::string errorCategory;  // empty: no Error line of the base
    } cases[] = {
        {"full header", "<r><msg tp=\"813\" tm=\"1700000000123\" name=\"a\"/></r>", 813, 1700000000123LL, 1,
         "a", ""},
        {"no tp", "<r><msg tm=\"5\" name=\"b\"/></r>", 0, 5, 1, "b", "XvDownMessage 1 StrToInt exception"},
        {"tm of letters", "<r><msg tp=\"8\" tm=\"abc\"/></r>", 8, 0, 1, "",
         "XvDownMessage 2 StrToInt exception"},
        {"escaped document is repaired", "&lt;r&gt;&lt;msg tp=\"9\" tm=\"10\" name=\"c\"/&gt;&lt;/r&gt;", 9,
         10, 1, "c", ""},
        {"unreadable after repair", "<r><msg tp=", -1, -1, 0, "", "XvDownMessage::Restore"},
        // Bytes that are no UTF-8 were sent in GBK: converted, not taken as they are.
        {"GBK text", "<r><msg tp=\"7\" tm=\"1\" name=\"\xC4\xE3\xBA\xC3 ok\"/></r>", 7, 1, 1, "你好 ok", ""},
        {"neither UTF-8 nor GBK", "<r><msg tp=\"7\" tm=\"1\" name=\"a\xFF\"/></r>", 7, 1, 1, "a\xEF\xBF\xBD",
         ""},
        {"UTF-8 is not re-decoded", "<r><msg tp=\"7\" tm=\"1\" name=\"浣犲ソ\"/></r>", 7, 1, 1, "浣犲ソ", ""},
        {"root without child", "<r/>", -1, -1, 0, "", ""},
    };
    for (const auto& c : cases) {
        LogCapture log;
        SampleMsg msg;
        msg.Restore(c.text);
        int tp = c.tp < 0 ? 0 : c.tp;
        int64_t tm = c.tm < 0 ? 0 : c.tm;
        EXPECT_EQ(msg.GetTp(), tp) << c.what;
        EXPECT_EQ(msg.GetTm(), tm) << c.what;
        EXPECT_EQ(msg.continued, c.continued) << c.what;
        EXPECT_EQ(msg.name, c.name) << c.what;
        EXPECT_TRUE(msg.IsSynchronous()) << c.what;
        if (c.errorCategory.empty())
            EXPECT_EQ(log.Count("Error", "XvDownMessage"), 0) << c.what;
        else
            EXPECT_TRUE(log.Has("Error", c.errorCategory)) << c.what;
        EXPECT_FALSE(log.AnyLineContains("<r><msg")) << c.what << ": message texts are logged by size";
    }
}

// One answer may carry messages of both encodings: each message's text is decided apart, so
// the GBK one is converted and the UTF-8 ones beside it are left as they are; the same holds for
// the repair of a document that does not parse.
TEST(XvDownMessage, EncodingIsDecidedForEachMessageOfAnAnswer) {
    const std::string gbk = "\xC4\xE3\xBA\xC3\xA3\xAC\xBF\xCD\xB7\xFE";  // 你好，客服
    struct Case {
        const char* what;
        std::string answer;
        std::vector<std::string> names;
    } cases[] = {
        {"GBK between UTF-8",
         "<msgs><msg tp=\"1\" name=\"客服 café\"/><msg tp=\"2\" name=\"" + gbk + "\">text " + gbk +
             "</msg><msg tp=\"3\" name=\"😀 好\"/></msgs>",
         {"客服 café", "你好，客服", "😀 好"}},
        {"GBK whose second bytes are letters",
         "<msgs><msg tp=\"1\" name=\"\xB0\x41\xB0\x61 ok\"/><msg tp=\"2\" name=\"é\"/></msgs>",
         {"癆癮 ok", "é"}},
        // An escaped document: the repair turns back only the message whose UTF-8 was once read
        // as GBK; correct UTF-8 and text the code page lacks stay.
        {"repair of one mis-decoded message",
         "&lt;msgs&gt;&lt;msg tp=\"1\" name=\"浣犲ソ\"/&gt;&lt;msg tp=\"2\" name=\"你好 x\"/&gt;"
         "&lt;msg tp=\"3\" name=\"a?b 😀\"/&gt;&lt;/msgs&gt;",
         {"你好", "你好 x", "a?b 😀"}},
    };
    for (const auto& c : cases) {
        Quillmead::Xml::NativeXml doc;
        ASSERT_TRUE(XvDownMessage::ReadServerText(doc, c.answer)) << c.what;
        std::vector<std::string> names;
        for (auto node = doc.Root().FirstElement(); node; node = node.NextSibling())
            names.push_back(node.ReadAttributeString("name"));
        EXPECT_EQ(names, c.names) << c.what;
    }
}

// Answers that make every piece of the repair: two million nested elements (the reader stops at
// its depth), and two hundred thousand messages of which one carries a GBK name. The repair
// walks each once: they are read, and repaired, to the end.
TEST(XvDownMessage, TheRepairOfALargeAnswerWalksItOnce) {
    std::string nested;
    for (int i = 0; i < 2000000; ++i) nested += "<a>";
    Quillmead::Xml::NativeXml doc;
    EXPECT_FALSE(XvDownMessage::ReadServerText(doc, nested));
    EXPECT_EQ(XvDownMessage::RepairText(nested), nested) << "ASCII comes back as it was";

    const std::string gbk = "\xC4\xE3\xBA\xC3";  // 你好
    std::string many = "<msgs>";
    for (int i = 0; i < 200000; ++i)
        many += "<msg tp=\"1\" tm=\"" + std::to_string(i) + "\" name=\"" + (i == 100000 ? gbk : "n") + "\"/>";
    many += "</msgs>";
    ASSERT_TRUE(XvDownMessage::ReadServerText(doc, many));
    int count = 0;
    for (auto node = doc.Root().FirstElement(); node; node = node.NextSibling(), ++count)
        EXPECT_EQ(node.ReadAttributeString("name"), count == 100000 ? "你好" : "n") << count;
    EXPECT_EQ(count, 200000);

    // Escaped, with one mis-decoded name: the repair of every piece, once.
    std::string escaped = "&lt;msgs&gt;";
    for (int i = 0; i < 200000; ++i)
        escaped += "&lt;msg tp=\"1\" name=\"" + std::string(i == 7 ? "浣犲ソ" : "n") + "\"/&gt;";
    escaped += "&lt;/msgs&gt;";
    ASSERT_TRUE(XvDownMessage::ReadServerText(doc, escaped));
    EXPECT_EQ(doc.Root().ElementCount(), 200000);
    EXPECT_EQ(doc.Root().FirstElement().NextSibling().ReadAttributeString("name"), "n");
    int index = 0;
    for (auto node = doc.Root().FirstElement(); node; node = node.NextSibling(), ++index)
        if (index == 7) {
            EXPECT_EQ(node.ReadAttributeString("name"), "你好");
        }
}

// A stop ends the repair and the reading on the way: asked while they run, it ends them with
// nothing read; not asked for a text that reads at once.
TEST(XvDownMessage, AStopEndsTheRepairOnTheWay) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<a>";
    std::string gbkAnswer = nested + "\xC4\xE3";
    for (const std::string* text : {&nested, &gbkAnswer}) {
        int asked = 0;
        const XvDownMessage::StopCheck stopAtTheThird = [&asked] { return ++asked >= 3; };
        EXPECT_EQ(XvDownMessage::RepairText(*text, stopAtTheThird), "");
        EXPECT_EQ(asked, 3) << "asked on the way; nothing after the stop";

        asked = 0;
        Quillmead::Xml::NativeXml doc;
        EXPECT_FALSE(XvDownMessage::ReadServerText(doc, *text, nullptr, stopAtTheThird));
        EXPECT_TRUE(doc.Root().IsNull());
        EXPECT_EQ(asked, 3);
    }
    int asked = 0;
    Quillmead::Xml::NativeXml doc;
    EXPECT_TRUE(XvDownMessage::ReadServerText(doc, "<r><msg tp=\"1\"/></r>", nullptr, [&asked] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(asked, 0);
}

// Between the whole-text steps of a reading that needs the repair (the first parse, the repair's
// steps, the second parse) the stop is looked at too: a stop at any of its looks ends the
// reading with nothing read, and a reading never stopped reads the repaired text.
TEST(XvDownMessage, AStopBetweenTheStepsOfTheRepairEndsTheReading) {
    // Escaped, with a mis-decoded name: a document only once repaired; and text in the code page.
    // Too few pieces for a look on the way.
    const std::string misread = "&lt;r&gt;&lt;msg tp=\"1\" name=\"浣犲ソ\"/&gt;&lt;/r&gt;";
    const std::string gbk = "<r><msg tp=\"1\" name=\"\xC4\xE3\xBA\xC3\"/></r>";
    for (const std::string* text : {&misread, &gbk}) {
        int looks = 0;
        Quillmead::Xml::NativeXml whole;
        XvDownMessage::ReadServerText(whole, *text, nullptr, [&looks] {
            ++looks;
            return false;
        });
        ASSERT_GE(looks, 1) << *text;
        for (int stopAt = 1; stopAt <= looks; ++stopAt) {
            int asked = 0;
            Quillmead::Xml::NativeXml doc;
            EXPECT_FALSE(
                XvDownMessage::ReadServerText(doc, *text, nullptr, [&] { return ++asked >= stopAt; }))
                << *text << ", stopped at look " << stopAt;
            EXPECT_TRUE(doc.Root().IsNull()) << *text << ", stopped at look " << stopAt;
            EXPECT_EQ(asked, stopAt) << "nothing after the stop";
        }
    }
    for (const std::string* text : {&misread, &gbk}) {
        Quillmead::Xml::NativeXml doc;
        ASSERT_TRUE(XvDownMessage::ReadServerText(doc, *text, nullptr, [] { return false; })) << *text;
        EXPECT_EQ(doc.Root().FirstElement().ReadAttributeString("name"), "你好");
    }
}

// A large answer read in pieces looks at the stop all the way through, at least once a megabyte
// and before each piece, whether it reads at once or only after the repair: a stop at any of its
// looks ends the reading with nothing read and nothing asked after it. Never stopped, it reads
// every message.
TEST(XvDownMessage, AStopEndsTheReadingOfALargeAnswerWithinAPiece) {
    constexpr size_t kBytes = 8u << 20;
    std::string readable = "<msgs>";
    int messages = 0;
    while (readable.size() < kBytes)
        readable +=
            "<msg tp=\"1\" tm=\"" + std::to_string(messages++) + "\" name=\"abcdefghijklmnopqrstuvwxyz\"/>";
    const std::string unreadable = readable;  // no end tag
    readable += "</msgs>";
    const std::string* texts[] = {&readable, &unreadable};
    for (const std::string* text : texts) {
        const bool reads = text == &readable;
        SCOPED_TRACE(reads ? "an answer that reads" : "an answer that does not read");
        int looks = 0;
        Quillmead::Xml::PiecedXml whole;
        EXPECT_EQ(XvDownMessage::ReadServerText(whole, *text, nullptr,
                                                [&looks] {
                                                    ++looks;
                                                    return false;
                                                }),
                  reads);
        EXPECT_GE(looks, static_cast<int>(kBytes >> 20));
        if (reads) {
            int read = 0;
            whole.ForEachChild([&read](const Quillmead::Xml::XmlNode& node, bool) {
                return node.ReadAttributeInteger("tm", -1) == read++;
            });
            EXPECT_EQ(read, messages);
        }
        for (int stopAt : {1, looks / 2, looks}) {
            int asked = 0;
            Quillmead::Xml::PiecedXml doc;
            EXPECT_FALSE(
                XvDownMessage::ReadServerText(doc, *text, nullptr, [&] { return ++asked >= stopAt; }))
                << "stopped at look " << stopAt;
            EXPECT_EQ(doc.Pieces(), 0u) << "stopped at look " << stopAt;
            EXPECT_EQ(asked, stopAt) << "nothing after the stop";
        }
    }
}

TEST(XvDownMessage, CacheFilesRoundTrip) {
    TempFile file;
    SampleMsg out;
    out.xmlText = "<cache><msg tp=\"8001\" tm=\"77\" name=\"你好 &amp; more\"/></cache>";
    std::filesystem::remove(file.path);
    ASSERT_TRUE(out.SaveXmlToFile(file.path.string()));
    EXPECT_EQ(std::filesystem::status(file.path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "caches hold chat and contact data";

    SampleMsg in;
    ASSERT_TRUE(in.LoadXmlFromFile(file.path.string()));
    EXPECT_EQ(in.GetTp(), 8001);
    EXPECT_EQ(in.GetTm(), 77);
    EXPECT_EQ(in.name, "你好 & more");

    SampleMsg empty;  // GetXmlText of the base is empty: nothing to save
    EXPECT_FALSE(empty.SaveXmlToFile(file.path.string()));

    file.Write("<cache/>");
    SampleMsg noChild;
    EXPECT_FALSE(noChild.LoadXmlFromFile(file.path.string()));
    EXPECT_EQ(noChild.continued, 0);

    LogCapture log;
    SampleMsg missing;
    EXPECT_FALSE(missing.LoadXmlFromFile((file.path.string() + ".none")));
    EXPECT_TRUE(log.Has("Error", "XvDownMessage::LoadXmlFromFile"));
}

std::unique_ptr<XvDownMessage> MakeFirst() {
    auto m = std::make_unique<SampleMsg>();
    m->name = "first";
    return m;
}
std::unique_ptr<XvDownMessage> MakeSecond() {
    auto m = std::make_unique<SampleMsg>();
    m->name = "second";
    return m;
}

TEST(MessageRegistry, LaterRegistrationReplacesAndUnknownGivesNothing) {
    EXPECT_TRUE(MessageRegistry::RegisterType(99001, &MakeFirst));
    EXPECT_TRUE(MessageRegistry::RegisterType(99001, &MakeSecond));
    auto made = MessageRegistry::Create(99001);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<SampleMsg*>(made.get())->name, "second");
    EXPECT_EQ(MessageRegistry::Find(99002), nullptr);
    EXPECT_EQ(MessageRegistry::Create(99002), nullptr);

    auto period = MessageRegistry::Create(XV_D_TYPE_GETMSGPERIOD);
    ASSERT_NE(period, nullptr) << "851 registers itself at start";
    EXPECT_NE(dynamic_cast<GetMsgPeriod*>(period.get()), nullptr);
}

TEST(GetMsgPeriod, ReadsThePeriod) {
    struct Case {
        std::string text;
        int period;
        bool error;
    } cases[] = {
        {"<r><msg tp=\"851\" tm=\"1\" period=\"5\"/></r>", 5, false},
        {"<r><msg tm=\"1\" period=\"0\"/></r>", 0, false},
        {"<r><msg tp=\"851\" tm=\"1\" period=\"x\"/></r>", 0, true},
        {"<r><msg tp=\"851\" tm=\"1\"/></r>", 0, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        GetMsgPeriod msg;
        msg.Restore(c.text);
        EXPECT_EQ(msg.GetTp(), 851) << c.text;
        EXPECT_EQ(msg.GetPeriod(), c.period) << c.text;
        EXPECT_EQ(log.Has("Error", "GetMsgPeriod 3 StrToInt exception"), c.error) << c.text;
    }
    LogCapture log;
    GetMsgPeriod zero;
    zero.Restore(std::string("<r><msg tp=\"851\" tm=\"1\" period=\"0\"/></r>"));
    zero.ProcessMsg();
    EXPECT_TRUE(log.Has("Warn", "GetMsgPeriod::ProcessMsg", "period is zero"));
}

}  // namespace
