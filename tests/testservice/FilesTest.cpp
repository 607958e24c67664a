#include "LoginHash.h"
#include "ServiceTestSupport.h"

using testservice::LoginHash;
using tstest::MsgAttr;
using tstest::ServiceTest;

namespace {

std::string Unescape(std::string text) {
    for (size_t at; (at = text.find("&amp;")) != std::string::npos;) {
        text.replace(at, 5, "&");
    }
    return text;
}

std::string PathOf(const std::string& url, const std::string& base) {
    return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
}

}  // namespace

TEST_F(ServiceTest, FileServerUploadAnswersAReceiptWhoseAddressesServeTheFile) {
    const std::string session = Login();
    static const char kPicture[] = "\x89PNG\r\n\x1a\n-picture-bytes-\0-end";
    const std::string bytes(kPicture, sizeof kPicture - 1);  // keeps the embedded NUL
    httplib::MultipartFormDataItems parts = {{"file", bytes, "shot one.png", "application/octet-stream"}};
    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    const std::string query =
        "/FileServer/upload?&name=shot%20one.png&ext=png&subject=1&companyId=acme&md5=" +
        LoginHash::Md5Hex(bytes) + "&imageId=i1&chatMsgId=c1&OperatorId=op1&height=10&width=20&tm=1";
    const auto res = Client().Post(query.c_str(), headers, parts);
    ASSERT_TRUE(res);
    const std::string& xml = res->body;
    EXPECT_EQ(0u, xml.find("<r><msg tp=\"8041\" tm=\"")) << xml;
    EXPECT_EQ("1", MsgAttr(xml, "type"));
    EXPECT_EQ("1", MsgAttr(xml, "success"));
    EXPECT_EQ("20", MsgAttr(xml, "width"));
    EXPECT_EQ("10", MsgAttr(xml, "height"));
    const std::string media = MsgAttr(xml, "mediaUrl");
    EXPECT_NE(std::string::npos, media.find("&amp;fna=shot+one.png")) << "\"&\" travels as \"&amp;\"";

    for (const std::string& url : {Unescape(media), Unescape(MsgAttr(xml, "thumbImageUrl"))}) {
        SCOPED_TRACE(url);
        const auto download = Get(PathOf(url, service.BaseUrl()));
        ASSERT_TRUE(download);
        EXPECT_EQ(200, download->status);
        EXPECT_EQ(bytes, download->body);
        EXPECT_EQ("image/png", download->get_header_value("Content-Type"));
    }
    const auto stored = service.UploadedFiles();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ("shot one.png", stored[0].name);
    EXPECT_EQ("op1", stored[0].operatorId);
    EXPECT_FALSE(service.Log().Contains("is not the MD5")) << "a right md5 passes without a warning";
}

TEST_F(ServiceTest, FileServerRefusesUploadsWithoutSessionOrFile) {
    const std::string session = Login();
    httplib::MultipartFormDataItems parts = {{"file", "abc", "a.txt", "text/plain"}};
    EXPECT_EQ(400, Client().Post("/FileServer/upload?&name=a.txt", parts)->status);

    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    httplib::MultipartFormDataItems noFile = {{"name", "a.txt", "", ""}};
    EXPECT_EQ("-2", Client().Post("/FileServer/upload?&name=a.txt", headers, noFile)->body);

    Client().Post("/FileServer/upload?&name=a.txt&md5=0123", headers, parts);
    EXPECT_TRUE(service.Log().Contains("is not the MD5")) << "a wrong digest shows in the log";
    EXPECT_EQ(404, Get("/FileServer/f?fid=f999")->status);
}

TEST_F(ServiceTest, CommandDomainUploadsAreStoredAndAnsweredAsTheUploadersRead) {
    const std::string session = Login();
    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    httplib::MultipartFormDataItems parts = {{"file", "faq rows", "faq.xlsx", "application/octet-stream"}};
    for (int cmd : {3025, 3027, 3060, 348, 406, 411, 3020}) {
        SCOPED_TRACE(cmd);
        const std::string server = (cmd == 406 || cmd == 411) ? "/OperatorManagerServer" : "/OperatorServer";
        const std::string extra = cmd == 3027 ? "&processType=2&excelType=1&fna=faq.xlsx&fsz=8" : "";
        const auto res =
            Client().Post((server + "?cmd=" + std::to_string(cmd) + extra + "&tm=1").c_str(), headers, parts);
        ASSERT_TRUE(res);
        EXPECT_EQ("1", res->body);
    }
    EXPECT_EQ(7u, service.UploadedFiles().size());
    EXPECT_EQ("0", Client().Post("/OperatorServer?cmd=3025", headers, httplib::Params{{"a", "1"}})->body)
        << "an upload without a file part fails";
}

TEST_F(ServiceTest, EmoticonWorkbookNoticeTypingAndVisitorRequestsAnswerAsTheClientReads) {
    const std::string session = Login();
    httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
    httplib::MultipartFormDataItems package = {{"file", "12345", "faces.zip", "application/octet-stream"}};
    service.GetWorld().Published().AddCustomEmoticon("e7");
    struct Case {
        const char* what;
        std::string query;
        bool withFile;
        std::string answerStart;  // "#" for a number other than 0
    } cases[] = {
        {"emoticon import", "cmd=3025&rid=5&fsz=5&fna=faces.zip&type=0&id=", true, "1"},
        {"emoticon import of another size", "cmd=3025&rid=5&fsz=9&fna=faces.zip&type=0&id=", true, "0"},
        {"emoticon delete", "cmd=3025&rid=5&fsz=0&fna=&type=1&id=e7", false, "#"},
        {"emoticon delete of an id the company does not hold", "cmd=3025&rid=5&fsz=0&fna=&type=1&id=e8",
         false, "0"},
        {"emoticon delete without an id", "cmd=3025&rid=5&fsz=0&fna=&type=1&id=", false, "0"},
        {"emoticon set check", "cmd=3026&rid=5&emotionTimeStamp=-1&type=1", false, "#"},
        {"emoticon set check without rid", "cmd=3026&rid=&emotionTimeStamp=-1&type=0", false, "0"},
        {"workbook export", "cmd=3027&rid=5&processType=1&excelType=2&fna=&skillId=&skillType=0&fsz=", false,
         "<r><content>http://"},
        {"workbook export of an unknown kind", "cmd=3027&rid=5&processType=1&excelType=9", false, "0"},
        {"workbook import without the file", "cmd=3027&rid=5&processType=2&excelType=0", false, "0"},
        {"typing preview", "cmd=310&view=1", false, R"({"code":"200"})"},
        {"typing preview of another value", "cmd=310&view=yes", false, R"({"code":"400")"},
        {"visitor details", "cmd=324&visitorID=v%261", false, R"({"code":"200"})"},
        {"visitor details without a visitor", "cmd=324", false, R"({"code":"400")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "/OperatorServer?" + c.query;
        const auto res = c.withFile ? Client().Post(path.c_str(), headers, package) : Get(path, session);
        ASSERT_TRUE(res);
        EXPECT_EQ(200, res->status);
        if (c.answerStart == "#")
            EXPECT_TRUE(!res->body.empty() && res->body != "0" &&
                        res->body.find_first_not_of("0123456789") == std::string::npos)
                << res->body;
        else
            EXPECT_EQ(0u, res->body.find(c.answerStart)) << res->body;
    }
    // The notice switches are form fields of "0" or "1".
    EXPECT_EQ("1", Client()
                       .Post("/OperatorServer?cmd=3061", headers,
                             httplib::Params{{"pcSound", "1"}, {"pcBubble", "0"}, {"EmailNotice", "1"}})
                       ->body);
    EXPECT_EQ("0",
              Client().Post("/OperatorServer?cmd=3061", headers, httplib::Params{{"pcSound", "on"}})->body);
}

TEST_F(ServiceTest, DataFilesAreServedAndNothingOutsideTheirFolder) {
    ASSERT_TRUE(service.LoadWorld(VOSTREL_SOURCE_DIR "/testservice/data"));
    const auto picture = Get("/files/pictures/channel-web.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(200, picture->status);
    EXPECT_EQ(0u, picture->body.find("\x89PNG"));
    for (const char* path :
         {"/files/../world.json", "/files/%2e%2e/world.json", "/files/pictures/../../world.json",
          "/files//etc/passwd", "/files/", "/files/pictures"}) {
        SCOPED_TRACE(path);
        const auto res = Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(404, res->status);
    }
}

TEST(PageServerTest, ServesTheTestPagesThatCallTheScriptObject) {
    testservice::TestServiceOptions options;
    options.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages";
    testservice::TestService service(options);
    ASSERT_TRUE(service.Start());
    httplib::Client client(testservice::kLoopbackHost, service.Port());
    const auto page = client.Get("/pages/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(200, page->status);
    EXPECT_EQ("text/html; charset=utf-8", page->get_header_value("Content-Type"));
    for (const char* call : {"'click'", "'contextmenu'", "'Notify'"}) {
        EXPECT_NE(std::string::npos, page->body.find(call)) << call;
    }
    EXPECT_EQ(404, client.Get("/pages/../data/world.json")->status);
}
