// The evaluation windows' chat-record rules without a page: the page address, what a first
// display and a history append hand to the page (which chats, in which order, which history
// call), the reading of the page's click and right-click reports, and the wait before a
// failed load is tried again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Frame/Evaluation/ChatRecordRules.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

namespace CR = ChatRecord;

// A visitor with past chats (oldest first), each with one message "<chat>-m".
std::unique_ptr<Visitor> WithPastChats(const std::vector<std::string>& chats, bool moreHistory) {
    auto v = std::make_unique<Visitor>("v1");
    v->channelType = "web";
    v->hasMoreHistory = moreHistory;
    for (const std::string& mid : chats) {
        auto* chat = new VChatItems();
        chat->mid = mid;
        chat->SetVisitor(v.get());
        SendInfo info;
        info.authorKind = ChatAuthor::Visitor;
        info.authorId = "v1";
        info.chatMsgId = mid + "-m";
        info.time = 1'800'000'000'000;
        info.status = 1;
        info.authorName = "Visitor";
        chat->AddTextItem(info, "words of " + mid, "", "", "", "");
        v->pastChats.push_back(chat);
    }
    return v;
}

// The message ids in the render call, in the order they appear.
std::vector<std::string> RenderedIds(const std::string& render, const std::vector<std::string>& chats) {
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& mid : chats) {
        const size_t at = render.find("\"" + mid + "-m\"");
        if (at != std::string::npos) found.emplace_back(at, mid);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

TEST(ChatRecordRules, PageAddressForServerAndLocalPages) {
    CR::PageParams p;
    p.serverBase = "https://svc.example";
    p.uiLanguage = "en";
    p.operatorId = "12";
    p.operatorName = "Alice & Bob";
    EXPECT_EQ(CR::PageUrl(p),
              "https://svc.example/chatClient/refactor/serviceRecords/dist/chatRecords.html?lang=en&scene=1&"
              "operatorId=12&salesRobot=0&operatorName=Alice+%26+Bob");
    p.jspDebug = true;
    p.salesRobot = true;
    EXPECT_EQ(
        CR::PageUrl(p).rfind(
            "https://svc.example/chatClient/refactor/serviceRecords/src/chatRecords.jsp?lang=en&scene=1&"
            "operatorId=12&salesRobot=1&",
            0),
        0u)
        << CR::PageUrl(p);
    p.local = true;
    p.programDir = "/opt/vostrel app";
    EXPECT_EQ(CR::PageUrl(p).rfind(
                  "file:///opt/vostrel%20app/serviceRecords/dist/chatRecords.html?lang=en&scene=1", 0),
              0u)
        << CR::PageUrl(p);
}

TEST(ChatRecordRules, FirstDisplayAndHistoryAppendHandThePageTheRightChats) {
    const std::vector<std::string> all = {"c1", "c2", "c3", "c4"};
    struct Case {
        const char* what;
        std::string chatId, start, anchor;
        bool more;
        std::vector<std::string> ids;
        std::string first, last;  // the first script and the history call
    } cases[] = {
        // The oldest chat alone, nothing older: the record ends there.
        {"only the oldest",
         "c1",
         "c1",
         "c1",
         false,
         {"c1"},
         "window.messageHandler.emptyRecord()",
         "window.messageHandler.historyOver();"},
        // A later chat on its own: older ones are offered by their link.
        {"a later chat",
         "c3",
         "c3",
         "c3",
         false,
         {"c3"},
         "window.messageHandler.emptyRecord()",
         "window.messageHandler.renderViewHistory(\"c3\", 0);"},
        {"from the anchor up to the chat",
         "c4",
         "c2",
         "c2",
         true,
         {"c2", "c3", "c4"},
         "window.messageHandler.emptyRecord()",
         "window.messageHandler.renderViewHistory(\"c2\", 0);"},
        // Older history: below the start chat down to and including the anchor, oldest first.
        {"history down to the anchor",
         "c4",
         "c4",
         "c2",
         true,
         {"c2", "c3"},
         "window.messageHandler.historyOver();",
         "window.messageHandler.renderViewHistory(\"c2\", 1);"},
        // No anchor among the chats: all older ones, and the oldest is where history goes on.
        {"history without the anchor",
         "c3",
         "c3",
         "gone",
         true,
         {"c1", "c2"},
         "window.messageHandler.historyOver();",
         "window.messageHandler.renderViewHistory(\"c1\", 1);"},
        {"history, none left",
         "c3",
         "c3",
         "c1",
         false,
         {"c1", "c2"},
         "window.messageHandler.historyOver();",
         "window.messageHandler.historyOver();"},
    };
    for (const Case& c : cases) {
        auto v = WithPastChats(all, c.more);
        ChatPicList pics;
        const CR::RenderScripts r =
            CR::BuildRender(*v, c.chatId, c.start, c.anchor, c.start == c.anchor, pics);
        ASSERT_EQ(r.scripts.size(), 4u) << c.what;
        EXPECT_EQ(r.scripts[0], c.first) << c.what;
        const std::string& render = r.scripts[1];
        EXPECT_EQ(render.rfind("window.messageHandler.render({\"data\" : JSON.parse('[", 0), 0u) << c.what;
        EXPECT_EQ(RenderedIds(render, all), c.ids) << c.what;
        EXPECT_EQ(r.chats, static_cast<int>(c.ids.size())) << c.what;
        const bool first = c.start == c.anchor;
        EXPECT_EQ(r.firstDisplay, first) << c.what;
        EXPECT_NE(render.find(first ? "\"reload\" : true" : "\"reload\" : false"), std::string::npos)
            << c.what;
        EXPECT_NE(render.find(first ? "\"scrollLock\" : false" : "\"scrollLock\" : true"), std::string::npos)
            << c.what;
        // Items are separated by single commas: the whole list is one valid JSON array.
        EXPECT_EQ(render.find(",,"), std::string::npos) << c.what;
        EXPECT_EQ(r.scripts[2], c.last) << c.what;
        EXPECT_EQ(r.scripts[3], "window.messageHandler.isNeedShowMsgReaded(false)") << c.what;
    }
}

TEST(ChatRecordRules, AChatIdFromTheServiceStaysInsideItsScriptString) {
    auto v = WithPastChats({"b", "a\");alert(1);//"}, false);
    ChatPicList pics;
    const CR::RenderScripts r =
        CR::BuildRender(*v, "a\");alert(1);//", "a\");alert(1);//", "a\");alert(1);//", true, pics);
    EXPECT_EQ(r.scripts[2], "window.messageHandler.renderViewHistory(\"a\\\");alert(1);//\", 0);");
}

TEST(ChatRecordRules, ClickReports) {
    using Kind = CR::DomClick::Kind;
    struct Case {
        std::string report;
        Kind kind;
        std::string address, picture, id;
        int width, height;
    } cases[] = {
        {"external,https://p.example/a.png, 300, 200,imgid77", Kind::Picture, "https://p.example/a.png",
         "imgid77", "", 300, 200},
        // Without an imgid item the last item stands for the picture.
        {"external,https://p.example/a.png, 300, 200", Kind::Picture, "https://p.example/a.png", " 200", "",
         300, 200},
        {"external,https://p.example/a.png", Kind::Picture, "https://p.example/a.png", "", "", 0, 0},
        {"external,https://p.example/a.png,5001,10", Kind::PictureTooLarge, "https://p.example/a.png", "10",
         "", 5001, 10},
        {"external,https://p.example/a.png,10,5000", Kind::Picture, "https://p.example/a.png", "5000", "", 10,
         5000},
        // A size that is no number makes both sizes 0.
        {"external,https://p.example/a.png,9999,tall", Kind::Picture, "https://p.example/a.png", "tall", "",
         0, 0},
        {"external", Kind::Nothing, "", "", "", 0, 0},
        {"video,https://v.example/a.mp4", Kind::Video, "https://v.example/a.mp4", "", "", 0, 0},
        {"download_click,https://f.example/a.pdf", Kind::Download, "https://f.example/a.pdf", "", "", 0, 0},
        {"download_click,file:///tmp/a%20b.pdf", Kind::Download, "file:///tmp/a b.pdf", "", "", 0, 0},
        {"download_click,https://f.example/a.pdf,more", Kind::Nothing, "", "", "", 0, 0},
        {"HistoryChat,c2", Kind::History, "", "", "c2", 0, 0},
        {"HistoryChat,\"c,2\"", Kind::History, "", "", "c,2", 0, 0},
        {"voice,m9", Kind::Voice, "", "", "m9", 0, 0},
        {"div", Kind::Nothing, "", "", "", 0, 0},
        {"resend,m1", Kind::Nothing, "", "", "", 0, 0},
        {"", Kind::Nothing, "", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const CR::DomClick got = CR::ReadDomClick(c.report);
        EXPECT_EQ(got.kind, c.kind) << c.report;
        EXPECT_EQ(got.address, c.address) << c.report;
        EXPECT_EQ(got.pictureItem, c.picture) << c.report;
        EXPECT_EQ(got.id, c.id) << c.report;
        EXPECT_EQ(got.width, c.width) << c.report;
        EXPECT_EQ(got.height, c.height) << c.report;
    }
}

TEST(ChatRecordRules, RightClickReportsAndTheDownloadAddress) {
    struct Case {
        std::string report;
        std::string media;  // the engine's media address
        bool file, image;
        std::string msgId, download;
    } cases[] = {
        {"https://p.example/a.png,m1,other,visitor,12:00", "", false, true, "m1", "https://p.example/a.png"},
        // A blank first item is no picture, a blank sixth no file.
        {" ,m2,other,visitor,12:00", "", false, false, "m2", ""},
        {",m3,my,operator,12:00,https://f.example/a.pdf", "", true, false, "m3", "https://f.example/a.pdf"},
        {",m4,my,operator,12:00,  ", "", false, false, "m4", ""},
        // The engine's address, unless it is a file: one.
        {",m5,,,", "https://p.example/b.png", false, false, "m5", "https://p.example/b.png"},
        {",m6,,,", "file:///home/op/b.png", false, false, "m6", ""},
    };
    for (const Case& c : cases) {
        CR::MenuReport menu;
        CR::ReadContextMenu(c.report, menu);
        EXPECT_EQ(menu.hasFile, c.file) << c.report;
        EXPECT_EQ(menu.hasImage, c.image) << c.report;
        EXPECT_EQ(menu.msgId, c.msgId) << c.report;
        EXPECT_EQ(CR::MenuDownloadUrl(menu, c.media), c.download) << c.report;
    }
    // A report without a message id keeps the last one; flags and the picture are reset.
    CR::MenuReport menu;
    CR::ReadContextMenu("https://p.example/a.png,m1,other,visitor,12:00", menu);
    CR::ReadContextMenu("", menu);
    EXPECT_EQ(menu.msgId, "m1");
    EXPECT_FALSE(menu.hasImage);
    EXPECT_EQ(menu.imageUrl, "");
}

TEST(ChatRecordRules, FailedLoadsWaitLongerEachTimeUpToAMinute) {
    const std::pair<int, int> cases[] = {{0, 1000},  {1, 1000},  {2, 2000},  {3, 4000},
                                         {6, 32000}, {7, 60000}, {50, 60000}};
    for (auto [failures, ms] : cases) EXPECT_EQ(CR::RetryDelayMs(failures), ms) << failures;
}

}  // namespace
}  // namespace Quillmead::Vostrel
