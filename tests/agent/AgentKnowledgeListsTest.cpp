// The knowledge lists through the real receiver: each list message is queued at the stand-in,
// polled and processed, and the agent's list, the events and the cache file are checked; the
// list documents read back to the same lists.

#include <filesystem>
#include <fstream>

#include "AgentCommands.h"
#include "AgentReceiverWorld.h"
#include "LogCapture.h"
#include "MessageTestHelpers.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/FaqMaterialMsg.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

class KnowledgeLists : public AgentReceiverWorld {
protected:
    std::string CacheFile(const std::string& name) const { return (programDir / "Cache" / name).string(); }
};

const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> "
    "<content>";

TEST_F(KnowledgeLists, CompanyFaqReplacesTheListIsAnnouncedAndCachedAndReadsBackTheSame) {
    Events events({MSG_ON_FAQ_INFO_COMING, MSG_ID_50});
    // Entries with an apostrophe, "&" and "<" in every field; an unnamed directory; no ver.
    ASSERT_TRUE(Deliver(
        MsgElement(816, "",
                   "<faq id=\"1'a\" ft=\"Hi &apos;you&apos;\" oid=\"12&lt;\">Hello &amp; &lt;b&gt; bye</faq>"
                   "<dir na=\"Greetings\"><faq id=\"2\" ft=\"x\" oid=\"12\">in dir</faq><dir na=\"\">"
                   "<faq id=\"3\" ft=\"y\" oid=\"12\">flat</faq></dir></dir><other/>")));
    ASSERT_TRUE(agent->FaqMsg);
    const FAQ& list = *agent->FaqMsg;
    EXPECT_EQ(list.GetVersion(), "-1");
    ASSERT_EQ(list.roots.size(), 1u);
    ASSERT_EQ(list.roots[0]->items.size(), 1u);
    EXPECT_EQ(list.roots[0]->items[0]->id, "1'a");
    EXPECT_EQ(list.roots[0]->items[0]->ft, "Hi 'you'");
    EXPECT_EQ(list.roots[0]->items[0]->text, "Hello & <b> bye");
    EXPECT_EQ(events.Count(MSG_ON_FAQ_INFO_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ID_50), 1u);
    auto* payload = LastPayload<CNormalPtrData>(events, MSG_ON_FAQ_INFO_COMING);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->m_pData, static_cast<void*>(agent->FaqMsg.get()));

    // The document: the fixed frame, the unnamed directory's entry at the enclosing level.
    const std::string text = list.GetXmlText();
    EXPECT_EQ(
        text.rfind(std::string(kHead) + "<msg tp='816' tm='" + std::to_string(list.GetTm()) + "' ver= '-1' >",
                   0),
        0u)
        << text;
    EXPECT_NE(text.find("<faq id='1&apos;a' ft='Hi &apos;you&apos;' oid='12&lt;' >Hello &amp; &lt;b&gt;"),
              std::string::npos);
    EXPECT_NE(text.find("<dir na='Greetings' ><faq id='2' ft='x' oid='12' >in dir</faq><faq id='3'"),
              std::string::npos);

    // The cache file reads back to the same list.
    const std::string items = list.GetItemsXml();
    ASSERT_TRUE(std::filesystem::exists(CacheFile("8001faq.cache")));
    agent->FaqMsg.reset();
    ASSERT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq));
    EXPECT_EQ(agent->FaqMsg->GetItemsXml(), items);
    EXPECT_EQ(agent->FaqVersion, "-1");

    // An empty company list still replaces the list and is saved.
    ASSERT_TRUE(Deliver(MsgElement(816, "ver=\"v2\"")));
    EXPECT_TRUE(agent->FaqMsg->IsEmpty());
    EXPECT_NE(ReadText(CacheFile("8001faq.cache")).find("ver= 'v2'"), std::string::npos);
}

TEST_F(KnowledgeLists, AnOverLongEntryDropsOnlyItselfAndMarksTheLoadState) {
    const std::string fits(5000, 'a');
    const std::string tooLong = std::string(4999, 'b') + "\xE4\xBD\xA0\xE5\xA5\xBD";  // 5001 units
    FAQ list;
    list.Restore("<content><msg tp='816' tm='1' ver='3'><dir na='d'><faq id='1'>" + fits +
                 "</faq><faq id='2'>" + tooLong +
                 "</faq><faq id='3'>after</faq></dir><dir na='e'><faq id='4'>x</faq></dir></msg></content>");
    EXPECT_EQ(list.GetLoadState(), -1);
    ASSERT_EQ(list.roots[0]->dirs.size(), 2u);
    const auto& d = list.roots[0]->dirs[0]->items;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->id, "1");
    EXPECT_EQ(d[1]->id, "3");
    EXPECT_EQ(list.roots[0]->dirs[1]->items.size(), 1u);

    FAQ copy;
    copy.CopyFrom(list);
    copy.AddDirCopy(nullptr);
    ASSERT_EQ(copy.roots.size(), 2u);
    EXPECT_EQ(copy.roots[0]->na, "");
    EXPECT_EQ(copy.GetItemsXml().find(list.GetItemsXml()), 0u);
    EXPECT_TRUE(copy.roots[1]->IsEmpty());
}

// A list file with characters XML cannot hold, imported, exported and imported again as the
// editors do it: what the import keeps is what the export writes, so the second import gives
// the same folders and replies, also for a folder the characters alone named.
TEST_F(KnowledgeLists, CharactersXmlCannotHoldAreDroppedOnImportSoTheExportReadsBackTheSame) {
    struct Case {
        std::string name, title, text;  // as in the file
        std::string keptName, keptTitle, keptText;
        bool dropped = true;
    } cases[] = {
        {"\x11", "t", "x", "", "t", "x"},
        {"&#x11;", "t", "x", "", "t", "x"},
        {"A\x01"
         "B",
         "t", "x", "AB", "t", "x"},
        {"A&#x1F;B", "t\x1Fu", "x\x0By", "AB", "tu", "xy"},
        {"n", "t", "\x02\x03", "n", "t", ""},
        {"\xEF\xBF\xBE"
         "d",
         "\xEF\xBF\xBF",
         "a\xEF\xBF\xBE"
         "b",
         "d", "", "ab"},
        {"n", "t", "a\tb&#13;\nc", "n", "t", "a\tb\r\nc", false},  // tab and line breaks stay
        // Doubled carriage returns before a line feed are one, however many; others stay.
        {"n", "t", "a&#13;&#13;&#13;&#13;\nb&#13;&#13;c", "n", "t", "a\r\nb\r\rc", false},
        // Whitespace alone left is no text: the export would read back without it.
        {"n", "t", "\t\x1F\x1F", "n", "t", ""},
        {"n", "t", "\x12 <![CDATA[ ]]>", "n", "t", ""},
    };
    const std::string path = (programDir / "replies.xml").string();
    for (const Case& c : cases) {
        const std::string file = "<content><msg tp='816'><dir na='" + c.name + "'><faq ft='" + c.title +
                                 "'>" + c.text + "</faq><other/></dir><faq ft='top'>y</faq></msg></content>";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        FAQ imported;
        LogCapture log;
        ASSERT_TRUE(imported.LoadXmlFromFile(path)) << c.name;
        EXPECT_EQ(log.Has("Warn", "FAQBase::ContinueRestore", "characters XML cannot hold dropped"),
                  c.dropped)
            << c.name;
        EXPECT_EQ(imported.GetLoadState(), 0) << c.name;
        ASSERT_EQ(imported.roots.size(), 1u) << c.name;
        const FAQDirItem& root = *imported.roots[0];
        ASSERT_EQ(root.dirs.size(), 1u) << c.name;
        EXPECT_EQ(root.dirs[0]->na, c.keptName) << c.name;
        ASSERT_EQ(root.dirs[0]->items.size(), 1u) << c.name;
        EXPECT_EQ(root.dirs[0]->items[0]->ft, c.keptTitle) << c.name;
        EXPECT_EQ(root.dirs[0]->items[0]->text, c.keptText) << c.name;

        std::ofstream(path, std::ios::binary | std::ios::trunc) << imported.GetXmlText();
        FAQ again;
        ASSERT_TRUE(again.LoadXmlFromFile(path)) << c.name;
        // A folder without a name is written without its element, so its replies join the root's.
        if (!c.keptName.empty()) {
            EXPECT_EQ(again.GetItemsXml(), imported.GetItemsXml()) << c.name;
        }
        std::string texts;
        for (const auto& item : again.roots[0]->items) texts += item->ft + "=" + item->text + ";";
        for (const auto& dir : again.roots[0]->dirs)
            for (const auto& item : dir->items) texts += dir->na + "/" + item->ft + "=" + item->text + ";";
        const std::string folder = c.keptName.empty() ? "" : c.keptName + "/";
        EXPECT_EQ(texts, "top=y;" + folder + c.keptTitle + "=" + c.keptText + ";") << c.name;
    }
}

// The link list the same way: an imported file's names and links keep what its export can carry,
// so the export reads back to the same folders, a folder the characters alone named included.
TEST_F(KnowledgeLists, ALinkListDropsWhatXmlCannotHoldOnImportSoItsExportReadsBackTheSame) {
    struct Case {
        std::string name, link, url;  // as in the file
        std::string keptName, keptLink, keptUrl;
    } cases[] = {
        {"&#x11;", "n", "http://a/", "", "n", "http://a/"},
        {"A&#x1F;B", "t\x1Fu", "http://a/\x0B", "AB", "tu", "http://a/"},
        {"d",
         "\xEF\xBF\xBE"
         "l",
         "u", "d", "l", "u"},
        {"e", "l\x01", "\t\x1F\x1F\x1F", "e", "l", ""},  // whitespace alone left: no link text
    };
    for (const Case& c : cases) {
        const std::string file = "<content><msg tp='827'><dir na='" + c.name + "'><url id='1' na='" + c.link +
                                 "' oid='9'>" + c.url + "</url></dir></msg></content>";
        CannedUrl imported;
        LogCapture log;
        ASSERT_TRUE(imported.ReadListDocument(file)) << c.name;
        EXPECT_TRUE(log.Has("Warn", "CannedUrl::ContinueRestore", "characters XML cannot hold dropped"))
            << c.name;
        ASSERT_EQ(imported.roots.size(), 1u);
        ASSERT_EQ(imported.roots[0]->dirs.size(), 1u) << c.name;
        const CannedUrl::CannedUrlDirItem& folder = *imported.roots[0]->dirs[0];
        EXPECT_EQ(folder.na, c.keptName) << c.name;
        ASSERT_EQ(folder.items.size(), 1u) << c.name;
        EXPECT_EQ(folder.items[0]->na, c.keptLink) << c.name;
        EXPECT_EQ(folder.items[0]->url, c.keptUrl) << c.name;
        CannedUrl again;
        ASSERT_TRUE(again.ReadListDocument(imported.GetXmlText())) << c.name;
        // A folder without a name is written without its element: its links join the root's.
        if (!c.keptName.empty()) {
            EXPECT_EQ(again.GetItemsXml(), imported.GetItemsXml()) << c.name;
        } else {
            ASSERT_EQ(again.roots[0]->items.size(), 1u) << c.name;
            EXPECT_EQ(again.roots[0]->items[0]->url, c.keptUrl) << c.name;
        }
    }
}

TEST_F(KnowledgeLists, PersonalFaqWithoutEntriesKeepsTheCachedListOrInstallsItselfUnsaved) {
    Events events({MSG_ON_PERSON_FAQ_INFO_COMING, MSG_ID_50});
    // No cache yet: the empty list is installed and announced, nothing is written.
    ASSERT_TRUE(Deliver(MsgElement(848, "ver=\"e\"")));
    ASSERT_TRUE(agent->PersonFaqMsg);
    EXPECT_TRUE(agent->PersonFaqMsg->IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(CacheFile("12-8001PersonFAQ.cache")));
    EXPECT_EQ(events.Count(MSG_ON_PERSON_FAQ_INFO_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ID_50), 1u);

    ASSERT_TRUE(Deliver(MsgElement(848, "ver=\"p1\"", "<faq id=\"7\" ft=\"t\" oid=\"12\">mine</faq>")));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("12-8001PersonFAQ.cache")));
    // Empty again: the cached list (p1) comes back from the file.
    ASSERT_TRUE(Deliver(MsgElement(848, "ver=\"p2\"")));
    ASSERT_EQ(agent->PersonFaqMsg->roots[0]->items.size(), 1u);
    EXPECT_EQ(agent->PersonFaqMsg->roots[0]->items[0]->text, "mine");
    EXPECT_EQ(agent->PersonFaqVersion, "p1");
    EXPECT_EQ(events.Count(MSG_ON_PERSON_FAQ_INFO_COMING), 3u);
    EXPECT_EQ(events.Count(MSG_ID_50), 4u);  // each message, and the cache read's own
}

TEST_F(KnowledgeLists, CannedLinksFavouritesAndMaterialsArriveAndTheCachedOnesReadBack) {
    Events events(
        {MSG_ON_CANNED_URL_INFO_COMING, MSG_ID_50, MSG_ON_FAVOR_INFO_COMING, MSG_ON_FAQ_MATERIAL_MSG});
    ASSERT_TRUE(Deliver(
        MsgElement(827, "",
                   "<url id=\"1\" na=\"Home's\" oid=\"12\">\r\nhttp://a/?x=1&amp;y=2\r\n\r\nz\r\n</url>"
                   "<dir na=\"\"><url id=\"2\" na=\"n\" oid=\"12\">http://b/</url></dir>")));
    ASSERT_TRUE(agent->CannedUrlMsg);
    EXPECT_EQ(agent->CannedUrlMsg->GetVersion(), "");
    EXPECT_EQ(agent->CannedUrlMsg->GetItemsXml(),
              "<url id='1' na='Home&apos;s' oid='12' >http://a/?x=1&amp;y=2\r\nz</url>"
              "<url id='2' na='n' oid='12' >http://b/</url>");
    EXPECT_EQ(events.Count(MSG_ON_CANNED_URL_INFO_COMING), 1u);
    EXPECT_TRUE(std::filesystem::exists(CacheFile("8001cannedUrl.cache")));

    // Favourites: every directory written, the order kept, nothing cached, no ver.
    ASSERT_TRUE(
        Deliver(MsgElement(834, "",
                           "<favor id=\"1\" na=\"A'\" url=\"http://a/?q=1&amp;r=2\" oid=\"12\"/>"
                           "<dir na=\"\"><dir na=\"in\"><favor id=\"2\" na=\"B\" url=\"u\" oid=\"\"/></dir>"
                           "<favor id=\"3\" na=\"C\" url=\"v\" oid=\"\"/></dir>")));
    ASSERT_TRUE(agent->FavorMsg);
    const std::string favourites = agent->FavorMsg->GetItemsXml();
    EXPECT_EQ(
        favourites,
        "<favor id='1' na='A&apos;' url='http://a/?q=1&amp;r=2' oid='12' ></favor><dir na='' ><dir na='in' >"
        "<favor id='2' na='B' url='u' oid='' ></favor></dir><favor id='3' na='C' url='v' oid='' "
        "></favor></dir>");
    EXPECT_NE(agent->FavorMsg->GetXmlText().find("<msg tp='834' tm='" +
                                                 std::to_string(agent->FavorMsg->GetTm()) + "' >"),
              std::string::npos);
    Favor again;
    again.Restore(agent->FavorMsg->GetXmlText());
    EXPECT_EQ(again.GetItemsXml(), favourites);
    EXPECT_EQ(events.Count(MSG_ON_FAVOR_INFO_COMING), 1u);

    // Materials: none and no cache installs the empty list, unsaved; a full one is cached and
    // a later empty one brings it back.
    ASSERT_TRUE(Deliver(MsgElement(8036, "ver=\"m0\"")));
    EXPECT_EQ(events.Count(MSG_ON_FAQ_MATERIAL_MSG), 1u);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("8001FaqMaterial.cache")));
    const std::string longText(6000, 'm');
    ASSERT_TRUE(Deliver(MsgElement(
        8036, "ver=\"m1\"",
        "<dir id=\"d\" cid=\"c\" mid=\"'\" na=\"D\" type=\"1\"><faq id=\"1\" cid=\"\" mid=\"\" ft=\"t\" "
        "picurl=\"http://p/\" url=\"http://u/\">" +
            longText + "</faq></dir>")));
    EXPECT_EQ(events.Count(MSG_ON_FAQ_MATERIAL_MSG), 2u);
    ASSERT_TRUE(Deliver(MsgElement(8036, "ver=\"m2\"")));
    ASSERT_TRUE(agent->FaqMaterialListMsg);
    ASSERT_EQ(agent->FaqMaterialListMsg->roots[0]->dirs.size(), 1u);
    EXPECT_EQ(agent->FaqMaterialListMsg->roots[0]->dirs[0]->mid, "'");
    EXPECT_EQ(agent->FaqMaterialListMsg->roots[0]->dirs[0]->items[0]->text, longText);
    EXPECT_EQ(agent->FaqMaterialVersion, "m1");
}

TEST_F(KnowledgeLists, GroupFaqListsSelectsAndWritesBackItsGroups) {
    std::filesystem::create_directories(programDir / "Cache");
    const std::string doc =
        std::string(kHead) +
        "<msg tp='848' tm='1' ver='g1' ><skills name='all'>"
        "<skill name='Sales' id='9' skillType='0'><faq id='x' ft='direct' oid=''>direct&nbsp;entry</faq>"
        "<dir na='S1' ><faq id='1' ft='a' oid='' >one</faq></dir></skill>"
        "<skill name='Calls' id='3' skillType='1'><dir na='C1' ></dir></skill>"
        "<skill name='Sales' id='10' skillType='0'><dir na='S2' ></dir></skill>"
        "</skills></msg></content>";
    {
        std::ofstream out(CacheFile("12-8001GroupFAQ.cache"), std::ios::binary);
        out << doc;
    }
    Events events({MSG_ID_98, MSG_ID_50});
    ASSERT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::GroupFaq));
    EXPECT_EQ(events.Count(MSG_ID_98), 1u);
    GroupFAQ& groups = *agent->GroupFaqMsg;
    EXPECT_EQ(agent->GroupFaqVersion, "g1");
    // The entity the document type declares reads as the character it stands for.
    ASSERT_NE(groups.GetSkillsDir(false), nullptr);
    EXPECT_EQ(groups.GetSkillsDir(false)->dirs[0]->items[0]->text,
              "direct\xC2\xA0"
              "entry");

    const std::vector<SkillGroup> list = groups.GetSkillGroups();
    std::vector<std::string> shown;
    for (const SkillGroup& g : list) shown.push_back(std::to_string(g.type) + ":" + g.id + ":" + g.name);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"0::在线组", "0:10:Sales", "0:9:Sales", "1::呼叫组", "1:3:Calls"}));

    groups.SetSkillGroup(SkillGroup{0, "9", "Sales"});
    FAQDirItem* found = groups.FindSkillDir(SkillGroup{0, "", "ignored"});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "9");
    // The selected group's directories only (of both groups of that name), not its own entries.
    const std::string text = groups.GetXmlText();
    EXPECT_EQ(text.find("direct"), std::string::npos);
    EXPECT_NE(text.find("<dir na='S1' ><faq id='1' ft='a' oid='' >one</faq></dir><dir na='S2' ></dir>"),
              std::string::npos);

    OneGroupFAQ edited;
    edited.Restore(
        "<content><msg tp='848' ver='x'><dir na='New'><faq id='5' ft='n' "
        "oid=''>new</faq></dir></msg></content>");
    groups.ReplaceSkillFAQ(edited, SkillGroup{0, "9", "Sales"});
    for (const auto& dir : groups.GetSkillsDir(false)->dirs) {
        if (dir->na != "Sales") continue;
        ASSERT_EQ(dir->dirs.size(), 1u);
        EXPECT_EQ(dir->dirs[0]->na, "New");
    }
    GroupFAQ none;
    EXPECT_TRUE(none.GetSkillGroups().empty());
    EXPECT_EQ(none.FindSkillDir(SkillGroup{}), nullptr);
}

TEST_F(KnowledgeLists, NewerListFilesAreAskedForDownloadedIntoTheCacheAndInstalled) {
    testservice::KnowledgeFileStore::Instance().Clear();
    testservice::KnowledgeFileStore::Instance().Set(
        1, "p7",
        std::string(kHead) +
            "<msg tp='848' tm='1' ver= 'p7' ><faq id='1' ft='t' oid='12' >filed</faq></msg></content>");
    Events events({MSG_ON_PERSON_FAQ_INFO_COMING});
    agent->ActionRequestFaqFiles();
    ASSERT_TRUE(loop.RunUntil([&] { return agent->PersonFaqVersion == "p7"; }, 5s));
    EXPECT_EQ(agent->PersonFaqMsg->roots[0]->items[0]->text, "filed");
    EXPECT_TRUE(std::filesystem::exists(CacheFile("12-8001PersonFAQ.cache")));
    // Every kind asked with the version held; no group FAQ without the company's function.
    std::vector<std::string> asked;
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == 358) asked.push_back(r.Param("faqType") + "=" + r.Param("faqTimeStamp"));
    EXPECT_EQ(asked, (std::vector<std::string>{"0=-1", "1=-1", "2=-1", "3=-1"}));

    // Unknown kinds, a missing kind and addresses off the service's servers change nothing.
    const std::string before = ReadText(CacheFile("12-8001PersonFAQ.cache"));
    for (const std::string& attrs : {"ft=\"7\" furl=\"" + service.BaseUrl() + "/FileServer/f?fid=1\"",
                                     "furl=\"" + service.BaseUrl() + "/FileServer/f?fid=1\"",
                                     std::string("ft=\"1\" furl=\"http://elsewhere.invalid/x\""),
                                     std::string("ft=\"1\" furl=\"file:///etc/passwd\"")})
        ASSERT_TRUE(Deliver(MsgElement(863, attrs)));
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(ReadText(CacheFile("12-8001PersonFAQ.cache")), before);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("8001faq.cache")));
    // A file that does not read as a document keeps the cached list.
    testservice::KnowledgeFileStore::Instance().Set(1, "p8", "<broken");
    agent->ActionGetFaqFile("p7", 1);
    loop.RunUntil([] { return false; }, 600ms);
    EXPECT_EQ(ReadText(CacheFile("12-8001PersonFAQ.cache")), before);
    EXPECT_EQ(events.Count(MSG_ON_PERSON_FAQ_INFO_COMING), 1u);
    testservice::KnowledgeFileStore::Instance().Clear();
}

// Each kind of list file the service offers is downloaded into its own list's cache file.
TEST_F(KnowledgeLists, EachListFileKindGoesIntoItsListsCacheFile) {
    const struct {
        int kind;  // the request's faqType, the message's ft
        const char* file;
    } cases[] = {{0, "8001faq.cache"},
                 {1, "12-8001PersonFAQ.cache"},
                 {2, "12-8001BureauFAQ.cache"},
                 {3, "8001FaqMaterial.cache"},
                 {4, "12-8001GroupFAQ.cache"}};
    testservice::KnowledgeFileStore::Instance().Clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testservice::KnowledgeFileStore::Instance().Set(
            c.kind, "f1", std::string(kHead) + "<msg tp='816' tm='1' ver= 'f1' ></msg></content>");
        agent->ActionGetFaqFile("-1", c.kind);
        EXPECT_TRUE(loop.RunUntil([&] { return std::filesystem::exists(CacheFile(c.file)); }, 5s));
    }
    testservice::KnowledgeFileStore::Instance().Clear();
}

}  // namespace
}  // namespace agenttest
