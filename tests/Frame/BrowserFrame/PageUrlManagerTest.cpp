#include <gtest/gtest.h>

#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/PageUrlManagerTestAccess.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

struct Sources {
    std::string server = "https://s.example:8443";
    std::string op = "op7";
    std::string a, b;
    Sources() { Install(); }
    ~Sources() { PageUrlManagerTestAccess::SetSources({}); }
    void Install() {
        PageUrlManagerTestAccess::SetSources(
            {[this] { return server; }, [this] { return op; }, [this] { return a; }, [this] { return b; }});
    }
};

TEST(PageUrlManager, PageTypeTable) {
    Sources src;
    const std::string base =
        "https://s.example:8443/OperatorServer?loginServerUrl=https%3A%2F%2Fs.example%3A8443";
    auto& m = TPageUrlManager::Instance();
    struct Case {
        int type;
        std::string tail;
    };
    const Case cases[] = {
        {0, "&cmd=3048&Operator=op7&pageKey=1007"},
        {5, "&cmd=3048&Operator=op7&pageKey=1003"},
        {17, "&cmd=3048&Operator=op7&pageKey=1001"},
        {19, "&cmd=3048&Operator=op7&pageKey=1029"},
        {26, "&cmd=3048&Operator=op7&pageKey=1015"},
        {28, "&cmd=3049&Operator=op7&type=1"},
        {29, "&cmd=3049&Operator=op7&type=2"},
        {30, "&cmd=3049&Operator=op7&type=0"},
        {32, "&cmd=3050&Operator=op7&pageKey=2002&chatRecordOrigin=opClient"},
        {33, "&cmd=3050&Operator=op7&pageKey=2001"},
        {34, "&cmd=3014"},
        {35, "&cmd=3048&Operator=op7&pageKey=1031"},
        {48, "&cmd=3048&Operator=op7&pageKey=1037"},
        {56, "&cmd=3048&Operator=op7&pageKey=1052"},
    };
    for (const Case& c : cases) EXPECT_EQ(m.GetPageUrl(c.type), base + c.tail) << c.type;
    int count = 0;
    for (int t = -1; t <= 60; ++t) count += m.HasPage(t);
    EXPECT_EQ(count, 41);
    for (int none : {1, 4, 6, 41, 44, 45, 57}) EXPECT_EQ(m.GetPageUrl(none, "&x=1"), "") << none;
    EXPECT_EQ(m.GetPageUrl(34, "&q=1"), base + "&cmd=3014&q=1");

    src.a = "1";
    src.b = "1";
    EXPECT_EQ(m.GetPageUrl(19), base + "&cmd=3048&Operator=op7&pageKey=1005");
    EXPECT_EQ(m.GetPageUrl(35), base + "&cmd=3050&Operator=op7&pageKey=2003");
    src.a = "01";
    EXPECT_EQ(m.GetPageUrl(19), base + "&cmd=3048&Operator=op7&pageKey=1029");

    src.server = "";
    EXPECT_EQ(m.GetPageUrl(26), "/OperatorServer?loginServerUrl=&cmd=3048&Operator=op7&pageKey=1015");
    src.server = "http://h/?a=1&b";
    EXPECT_EQ(m.GetPageUrl(34),
              "http://h/?a=1&b/OperatorServer?loginServerUrl=http%3A%2F%2Fh%2F%3Fa%3D1%26b&cmd=3014");
}

TEST(PageUrlManager, VisitorValuesCannotAddQueryItems) {
    Sources src;
    src.server = "http://s";
    auto& m = TPageUrlManager::Instance();
    VisitorPageParams empty;
    EXPECT_EQ(
        m.GetVisitorParams(nullptr, empty),
        "userId%3D%26type%3D%26mobileNo%3D%26page%3D%26loginName%3D%26msgId%3D%26enterUrl%3D%26userIp%3D%26"
        "memo%3D%26remark%3D%26extraInfo%3D");

    Visitor v("v1");
    v.channelType = "wechat";
    v.SetImAccount("wechat", "wx-acc");
    v.enterUrl = "http://shop/?a=1&Operator=evil";
    v.cookieId = "ck&Operator=evil";
    v.userId = "u 1";
    VisitorPageParams p;
    const std::string part = m.GetVisitorParams(&v, p);
    EXPECT_EQ(p.visitorID, "v1");
    EXPECT_EQ(p.imAccount, "wx-acc");
    EXPECT_EQ(part.find('&'), std::string::npos);

    const std::string url = m.GetDynamicPageUrl(&v, "key&x", "3018", true);
    EXPECT_EQ(url.find("&Operator=evil"), std::string::npos);
    EXPECT_NE(url.find("&cookieId=ck%26Operator%3Devil&urlKey=key%26x&visitorID=v1&imType=wechat"),
              std::string::npos);
    EXPECT_NE(url.find("&userId=u+1&params=userId%3Du+1%26"), std::string::npos);
    const std::string plain = m.GetDynamicPageUrl(&v, "k", "3018", false);
    EXPECT_EQ(plain.substr(plain.size() - 9), "&urlKey=k");

    Visitor line("v2");
    line.channelType = "line";
    VisitorPageParams given;
    given.imAccount = "kept";
    m.GetVisitorParams(&line, given);
    EXPECT_EQ(given.imAccount, "kept");
}

}  // namespace
}  // namespace Quillmead::Vostrel
