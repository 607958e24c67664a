#include "DayScript.h"

#include "AssistantCommands.h"
#include "CallCenterCommands.h"
#include "VerificationPicture.h"
#include "World.h"

namespace testservice {

namespace {

ScriptStep DayStep(const char* action, const char* visitor, const char* text = "", const char* op = "") {
    ScriptStep step;
    step.after = 1;
    step.action = action;
    step.visitor = visitor;
    step.text = text;
    step.operatorId = op;
    return step;
}

}  // namespace

std::vector<ScriptStep> DayScript::Steps() {
    return {
        DayStep("arrive", kSiteVisitor),
        DayStep("arrive", kBrowsingVisitor),
        DayStep("wait", kSiteVisitor),
        DayStep("channel-wait", kWeChatVisitor),
        DayStep("channel-wait", kLineVisitor),
        DayStep("arrive", kSecondVisitor),
        DayStep("wait", kSecondVisitor),
        // Stage 2: the waiting visitor whose notification bubble the operator clicks.
        DayStep("arrive", kBubbleVisitor),
        DayStep("wait", kBubbleVisitor),
        // After the operator accepted Anna's chat.
        DayStep("say", kSiteVisitor, "Hello, my parcel 1042 has not arrived."),
        DayStep("say", kSiteVisitor, "It was sent <last week> & paid."),
        // Stage 3c: she sends a photo of the parcel label and her receipt.
        DayStep("send-picture", kSiteVisitor, kVisitorPicture),
        DayStep("send-file", kSiteVisitor, kVisitorFile),
        DayStep("colleague", "", "Can you take over Anna? I know her order.", kColleague),
        // The WeChat visitor's chat comes to the operator; the operator quotes her question.
        DayStep("channel-chat", kWeChatVisitor, "你好", "op-alice"),
        DayStep("channel-say", kWeChatVisitor, kWeChatQuestion),
        DayStep("leave", kBrowsingVisitor),
        // Late in the day: a visitor leaves the chat while the operator types, and comes back.
        DayStep("arrive", kLeavingVisitor),
        DayStep("chat", kLeavingVisitor, "Do you ship to Norway?", "op-alice"),
        DayStep("leave", kLeavingVisitor),
        DayStep("arrive", kLeavingVisitor),
        DayStep("chat", kLeavingVisitor, "Sorry, my train went into a tunnel.", "op-alice"),
    };
}

void DayScript::Install(World& world) {
    std::vector<VisitorProfile> visitors;
    VisitorProfile anna;
    anna.id = kSiteVisitor;
    anna.name = "Anna Day";
    anna.ip = "127.0.0.21";
    anna.country = "Germany";
    anna.city = "Berlin";
    anna.language = "de";
    anna.enterUrl = "http://127.0.0.1/shop/index.html";
    anna.browser = "Chrome 120";
    anna.system = "Windows 10";
    anna.trail = {{anna.enterUrl, "Demo Shop 首页"},
                  {"http://127.0.0.1/shop/track.html?parcel=1042", "包裹跟踪 1042 - Demo Shop"}};
    anna.orders = {{"1042", "蓝色马克杯 × 2", "58.00", "已发货，运输中", "2026-12-24"}};
    visitors.push_back(anna);
    VisitorProfile li;
    li.id = kSecondVisitor;
    li.name = "李明";
    li.ip = "127.0.0.22";
    li.country = "中国";
    li.city = "杭州";
    li.language = "zh";
    li.enterUrl = "http://127.0.0.1/shop/help.html";
    li.browser = "Firefox 121";
    li.system = "Mac OS X 14";
    li.trail = {{li.enterUrl, "帮助中心 - Demo Shop"}};
    li.orders = {{"2077", "茶叶礼盒", "199.00", "待发货", "2026-12-30"}};
    visitors.push_back(li);
    VisitorProfile tom;
    tom.id = kBrowsingVisitor;
    tom.name = "Tom Day";
    tom.ip = "127.0.0.23";
    tom.country = "USA";
    tom.city = "Portland";
    tom.enterUrl = "http://127.0.0.1/shop/sale.html";
    tom.browser = "Safari 17";
    tom.system = "iOS 17";
    tom.trail = {{tom.enterUrl, "冬季特卖 - Demo Shop"}};
    tom.orders = {{"1930", "冬季特卖 茶杯套装", "88.00", "已完成", "2026-12-02"}};
    visitors.push_back(tom);
    VisitorProfile eva;
    eva.id = kBubbleVisitor;
    eva.name = "Eva Day";
    eva.ip = "127.0.0.24";
    eva.country = "France";
    eva.city = "Lyon";
    eva.enterUrl = "http://127.0.0.1/shop/contact.html";
    eva.browser = "Edge 120";
    eva.system = "Windows 11";
    eva.trail = {{eva.enterUrl, "联系我们 - Demo Shop"}};
    eva.orders = {{"1888", "餐巾 × 6", "24.00", "已完成", "2026-11-20"}};
    visitors.push_back(eva);
    VisitorProfile rita;
    rita.id = kLeavingVisitor;
    rita.name = "Rita Day";
    rita.ip = "127.0.0.25";
    rita.country = "Norway";
    rita.city = "Oslo";
    rita.enterUrl = "http://127.0.0.1/shop/shipping.html";
    rita.browser = "Firefox 121";
    rita.system = "Ubuntu 22.04";
    rita.trail = {{rita.enterUrl, "配送说明 - Demo Shop"}};
    rita.orders = {{"2210", "白瓷茶壶", "129.00", "待付款", "2026-12-31"}};
    visitors.push_back(rita);
    // Not in the steps: the day brings him when the operator has refreshed the main window.
    VisitorProfile ben;
    ben.id = kLateVisitor;
    ben.name = "Ben Day";
    ben.ip = "127.0.0.26";
    ben.country = "Canada";
    ben.city = "Toronto";
    ben.enterUrl = "http://127.0.0.1/shop/teapots.html";
    ben.browser = "Chrome 120";
    ben.system = "Windows 11";
    ben.trail = {{ben.enterUrl, "茶壶 - Demo Shop"}};
    ben.orders = {{"2301", "白瓷茶壶", "129.00", "已发货，运输中", "2027-01-05"}};
    visitors.push_back(ben);
    world.Script().SetVisitors(visitors);

    ChannelVisitorProfile wx;
    wx.id = kWeChatVisitor;
    wx.channelType = "wechat";
    wx.account = "wx-day";
    wx.nickName = "WeChat Wu";
    ChannelVisitorProfile line;
    line.id = kLineVisitor;
    line.channelType = "line";
    line.account = "line-day";
    line.nickName = "Line Lee";
    world.ChannelSteps().SetCatalogue({wx, line});

    // Stage 3: the company's emoticon set (two faces), which the client fetches at sign-in.
    const std::string faces =
        "<root><face name=\"1\" title=\"[smile]\"><normal>day_smile.png</normal></face>"
        "<face name=\"2\" title=\"[laugh]\"><normal>day_laugh.png</normal></face></root>";
    for (const char* set :
         {"emotion_2019_0.xml", "emotion_2019_1.xml", "emotion_2019_2.xml", "emotion_2019.xml"})
        world.Published().Put(std::string("/chatClient/emotion/") + set, faces, "text/xml");
    world.Published().Put("/chatClient/emotion/images2019/day_smile.png", VerificationPicture::Png("1"),
                          "image/png");
    world.Published().Put("/chatClient/emotion/images2019/day_laugh.png", VerificationPicture::Png("2"),
                          "image/png");

    // Stage 3c: what the visitor sends, drawn and written by the stand-in.
    world.Published().Put(kVisitorPicture, VerificationPicture::Png("1042"), "image/png");
    world.Published().Put(kVisitorFile, "Receipt, order 1042: 1 parcel, paid by card.\n", "text/plain");

    world.Script().SetSteps(Steps(), false);
    world.SetVisitorAnswers(true);
    // The day's canned lists are its own: none of the demo world's.
    world.SetCanned(CannedContent());

    // The assistant panes (stage 4): the company offers AI polishing and text correction, which
    // marks one word. The operator also has a call-center seat (stage 6).
    if (auto alice = world.Accounts().FindOperator("alice")) {
        for (const char* function : {"149_3", "149_8"})
            if (alice->fun.find(function) == std::string::npos) alice->fun += std::string(",") + function;
        if (alice->fun.find("142_1") == std::string::npos) alice->fun += ",142_1";
        alice->ccNo = kSeat;
        alice->ccPassword = "cc-pass";
        alice->ccCid = alice->companyId;
        world.Accounts().Put(*alice);
    }
    AssistantCommands::SetCorrection(kMisspelt, kCorrected);
    // The call-center page asks for the seat's login once loaded, for its next event soon after
    // an empty answer, and its line connects an answered call at once.
    CallCenterCommands::AskForLoginOnLoad();
    CallCenterCommands::SetIdleRetryMs(50);
    CallCenterCommands::SetLinkMs(0);
}

bool DayScript::PlayUntil(World& world, const std::string& action, const std::string& visitorOrText) {
    const std::vector<ScriptStep> steps = Steps();
    while (world.Script().Position() < steps.size()) {
        const ScriptStep& step = steps[world.Script().Position()];
        if (world.Script().Step().empty()) return false;
        if (step.action == action && (step.visitor == visitorOrText || step.text == visitorOrText))
            return true;
    }
    return false;
}

}  // namespace testservice
