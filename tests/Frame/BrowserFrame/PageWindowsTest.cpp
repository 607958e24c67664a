#include <gtest/gtest.h>

#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/PageUrlManagerTestAccess.h"
#include "Frame/BrowserFrame/UnitChromePopupWindow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "model/Visitor.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
namespace {

TEST(PageWindows, BlacklistQueryEncodesEveryVisitorValue) {
    EXPECT_EQ(BuildVisitorQuery(nullptr), "&vid=&imType=&imtpFlag=&ip=&userId=&userName=");
    Visitor wechat("v1");
    wechat.channelType = "wechat";
    wechat.SetImAccount("wechat", "wx&Operator=x");
    wechat.ip = "1.2.3.4";
    const std::string q = BuildVisitorQuery(&wechat);
    EXPECT_NE(q.find("&userId=wx%26Operator%3Dx"), std::string::npos) << q;
    EXPECT_EQ(q.find("&Operator="), std::string::npos);
    Visitor web("v 2");
    web.channelType = "web";
    const std::string w = BuildVisitorQuery(&web);
    EXPECT_NE(w.find("&vid=v+2"), std::string::npos) << w;
    EXPECT_NE(w.find("&userId=v+2"), std::string::npos) << w;
}

class ClosedRecorder : public IMsgBase {
public:
    ClosedRecorder() { CMsgCenter::GetInstance()->RegMsg(MSG_ON_CHROME_POPUP_WINDOW_CLOSED, this); }
    ~ClosedRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto s = std::dynamic_pointer_cast<CNormalStringData>(data)) keys.push_back(s->m_strValue);
    }
    std::vector<std::string> keys;
};

TEST(PageWindows, PopupWindowLoadsItsAddressAndReportsItsClose) {
    webtest::App();
    ClosedRecorder closed;
    TChromePopupWindow window;
    window.SetWindowKey("orders");
    EXPECT_EQ(window.windowTitle(), "orders");
    window.OnUpdatePage("");
    EXPECT_FALSE(window.isVisible());
    window.OnUpdatePage(webtest::PageUrl("capture.html"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ChromiumFrame1->pageUrl, webtest::PageUrl("capture.html"));
    window.close();
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !closed.keys.empty(); }, 5000));
    EXPECT_EQ(closed.keys, std::vector<std::string>{"orders"});
}

TEST(PageWindows, SinglePageWindowsLoadTheirPageTypes) {
    webtest::App();
    PageUrlManagerTestAccess::SetSources(
        {[] { return std::string("http://s"); }, [] { return std::string("op"); }, {}, {}});
    TPreventForm prevent;
    prevent.ShowPreventPage(1, nullptr, &prevent);
    EXPECT_NE(prevent.ChromiumFrame1->pageUrl.toStdString().find("&cmd=3049&Operator=op&type=2&vid="),
              std::string::npos);
    prevent.CloseModalEx();
    TPreventForm none;
    none.ShowPreventPage(7, nullptr, &none);
    EXPECT_EQ(none.ChromiumFrame1->pageUrl, "");
    none.CloseModalEx();
    TCustomStatusForm status;
    status.ShowStatusPage(&status);
    EXPECT_NE(status.ChromiumFrame1->pageUrl.toStdString().find("pageKey=1017"), std::string::npos);
    status.CloseModalEx();
    TPersonalInfoForm personal;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return personal.pageLoaded; }, 5000));
    EXPECT_NE(personal.ChromiumFrame1->pageUrl.toStdString().find("pageKey=1015"), std::string::npos);
    PageUrlManagerTestAccess::SetSources({});
}

}  // namespace
}  // namespace Quillmead::Vostrel
