#include "VisitorCommands.h"

#include <json/json.h>

#include "LoginHash.h"

namespace testservice {

namespace {

// The answer is the next random id; "0" (not sent) without a random id or a channel account.
void MessageToChannelVisitor(CommandContext& ctx) {
    const std::string im = ctx.request.Param("im");
    if (ctx.request.Param("rid").empty() || im.empty()) {
        ctx.ReplyText("0");
        return;
    }
    // The client encodes the text itself before the form layer encodes the field again.
    const std::string text = LoginHash::UrlDecode(ctx.request.Form("msgContent"));
    ctx.world.Channels().OperatorSay(im, ctx.session->operatorId, text);
    ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
}

void MarkStar(CommandContext& ctx) {
    const std::string enable = ctx.request.Param("enable");
    if (ctx.request.Param("vid").empty() || (enable != "0" && enable != "1")) {
        ctx.ReplyCode("400", "vid and enable 0 or 1 are required");
        return;
    }
    ctx.ReplyCode("200");
}

void ShowLoginPage(CommandContext& ctx) {
    if (ctx.request.Param("visitorID").empty() || ctx.request.Param("Operator").empty()) {
        ctx.ReplyCode("400", "visitorID and Operator are required");
        return;
    }
    ctx.ReplyCode("200");
}

// The page arrives as message 846.
void VisitorInfoUrl(CommandContext& ctx) {
    MsgElement page(846);
    page.Attr("url", ctx.world.BaseUrl() + "/pages/trusted.html").Attr("key", "trust-key-1");
    ctx.world.Sessions().QueueToSession(ctx.session->id, page);
    ctx.ReplyCode("200");
}

// Two members for any room: {"errcode": 0, "data": [...]}; a request without a room is refused.
void GroupMembers(CommandContext& ctx) {
    const std::string room = ctx.request.Param("roomId");
    Json::Value root(Json::objectValue);
    if (room.empty()) {
        root["errcode"] = 1;
        root["errmsg"] = "roomId is required";
        ctx.ReplyJson(root);
        return;
    }
    root["errcode"] = 0;
    Json::Value data(Json::arrayValue);
    for (const char* who : {"ann", "bob"}) {
        Json::Value m(Json::objectValue);
        m["wxid"] = room + "-" + who;
        m["nickName"] = who;
        m["avatarUrl"] = ctx.world.BaseUrl() + "/files/" + who + ".png";
        m["roomAlias"] = "";
        m["friend"] = true;
        m["contactType"] = 1;
        m["corporation"] = "Acme";
        data.append(m);
    }
    root["data"] = data;
    ctx.ReplyJson(root);
}

// A page-detection script the service names in message 868.
void DetectionScript(CommandContext& ctx) {
    ctx.Reply(200, "window.__detected = \"" + ctx.request.path + "\";", "text/javascript; charset=utf-8");
}

// The stand-in as an HTTP proxy for page addresses elsewhere: it asks for credentials first, as
// proxies do, and answers the script once they came.
void ProxiedScript(CommandContext& ctx) {
    if (ctx.request.Header("Proxy-Authorization").empty()) {
        ctx.SetHeader("Proxy-Authenticate", "Basic realm=\"stand-in\"");
        ctx.Reply(407, "proxy credentials required");
        return;
    }
    DetectionScript(ctx);
}

}  // namespace

void VisitorCommands::Register(CommandTable& table) {
    table.Add(357, "message to channel visitor", true, MessageToChannelVisitor);
    table.Add(3098, "star mark", true, MarkStar);
    table.Add(3015, "login page push", true, ShowLoginPage);
    table.Add(345, "identified-visitor page", true, VisitorInfoUrl);
    table.Add(3101, "group members", true, GroupMembers);
    table.AddPath("/detect/", "page-detection script", false, DetectionScript);
    table.AddPath("http://", "proxied page", false, ProxiedScript);
}

}  // namespace testservice
