#include "ChatCommands.h"

#include <optional>

#include "ChannelVisitors.h"
#include "LoginHash.h"
#include "World.h"

namespace testservice {

namespace {

// The operator takes a waiting visitor, of the site or of a channel, into a chat.
void PickVisitor(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    ChannelVisitors& channels = ctx.world.Channels();
    const std::optional<ChannelVisitorInfo> channel = channels.Find(vid);
    const bool started = channel ? channel->waiting && channels.StartChat(vid, ctx.session->operatorId, "")
                                 : ctx.world.Visitors().StartChat(vid, ctx.session->operatorId, "");
    if (started) {
        ctx.ReplyCode("200");
    } else {
        ctx.ReplyCode("400", "visitor is not waiting");
    }
}

void CloseChat(CommandContext& ctx) {
    const std::string vid =
        ctx.request.HasParam("im") ? ctx.request.Param("im") : ctx.request.Param("visitorID");
    if (ctx.world.Visitors().EndChat(vid, ctx.session->operatorId)) {
        ctx.ReplyCode("200");
    } else {
        ctx.ReplyCode("400", "no chat of yours with this visitor");
    }
}

// The answer is the next random id; "0" means not sent.
void SendMsg(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    if (ctx.request.Param("rid").empty()) {
        ctx.log.Warn("message to " + vid + " without a random id");
    }
    long long answer = 0;
    const World::RidUse use = ctx.world.UseRandomId(ctx.session->id, ctx.request.Param("rid"),
                                                    "304|" + ctx.request.Param("chatMsgId"), answer);
    if (use == World::RidUse::Spent) {
        ctx.ReplyText("0");
        return;
    }
    if (use == World::RidUse::Duplicate) {
        // The answer of the first send went missing: the message is not said a second time.
        ctx.log.Info("message " + ctx.request.Param("chatMsgId") + " to " + vid +
                     " again: dropped as a duplicate");
        ctx.ReplyText(std::to_string(answer));
        return;
    }
    // The client encodes the text itself before the form layer encodes the field again.
    const std::string text = LoginHash::UrlDecode(ctx.request.Form("msgContent"));
    if (!ctx.world.Visitors().OperatorSay(vid, ctx.session->operatorId, text,
                                          ctx.request.Param("chatMsgId"))) {
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyText(use == World::RidUse::Fresh ? std::to_string(answer)
                                              : std::to_string(ctx.world.NextRandomId()));
}

}  // namespace

void ChatCommands::Register(CommandTable& table) {
    table.Add(308, "pick visitor", true, PickVisitor);
    table.Add(309, "close chat", true, CloseChat);
    table.Add(304, "send message", true, SendMsg);
    table.Add(350, "send message to joined chat", true, SendMsg);
}

}  // namespace testservice
