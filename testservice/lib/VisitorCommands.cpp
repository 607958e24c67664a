#include "VisitorCommands.h"

#include <json/json.h>

namespace testservice {

namespace {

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
    table.Add(345, "identified-visitor page", true, VisitorInfoUrl);
    table.Add(3101, "group members", true, GroupMembers);
    table.AddPath("/detect/", "page-detection script", false, DetectionScript);
    table.AddPath("http://", "proxied page", false, ProxiedScript);
}

}  // namespace testservice
