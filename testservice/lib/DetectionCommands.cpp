#include "DetectionCommands.h"

namespace testservice {

namespace {

// The server list: the message element's children each hold one address as text.
void ServerList(CommandContext& ctx) {
    const ServiceConfig config = ctx.world.Config();
    std::vector<std::string> servers = config.serverList;
    if (servers.empty()) {
        servers.push_back(ctx.world.BaseUrl());
    }
    std::string inner;
    for (const auto& server : servers) {
        inner += "<u>" + MsgElement::EscapeText(server) + "</u>";
    }
    ctx.ReplyXml(MsgElement::Document({MsgElement(0).InnerXml(inner).ToXml(0)}, "r"));
}

// GET is the detection probe and the proxy test (no session, any answer will do); POST is the
// keep-alive of a session, answered with the service time so the client can sync its clock.
void ProbeOrKeepAlive(CommandContext& ctx) {
    if (ctx.request.method == "POST" && !ctx.session) {
        ctx.log.Warn("keep-alive (327) without a valid session");
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyText(std::to_string(SessionStore::NowMs()));
}

}  // namespace

void DetectionCommands::Register(CommandTable& table) {
    table.Add(342, "server list", false, ServerList);
    table.Add(327, "probe / keep-alive", false, ProbeOrKeepAlive);
}

}  // namespace testservice
