#include "ChatActionCommands.h"

#include <json/json.h>

#include <memory>

#include "ChannelVisitors.h"
#include "LoginHash.h"
#include "World.h"

namespace testservice {

namespace {

// The random-id guard of a message send: "0" for a missing or spent id, the stored answer for
// a duplicate; true when the message is new and is to be taken.
bool TakeMessage(CommandContext& ctx, const std::string& key) {
    long long answer = 0;
    switch (ctx.world.UseRandomId(ctx.session->id, ctx.request.Param("rid"), key, answer)) {
        case World::RidUse::Missing:
        case World::RidUse::Spent:
            ctx.ReplyText("0");
            return false;
        case World::RidUse::Duplicate:
            ctx.log.Info("message " + key + " again: dropped as a duplicate");
            ctx.ReplyText(std::to_string(answer));
            return false;
        case World::RidUse::Fresh:
            ctx.ReplyText(std::to_string(answer));
            return true;
    }
    return false;
}

CommandHandler GuardedSend(int cmd, const char* required) {
    return [cmd, required](CommandContext& ctx) {
        if (ctx.request.Param(required).empty()) {
            ctx.ReplyText("0");
            return;
        }
        TakeMessage(ctx, std::to_string(cmd) + "|" + ctx.request.Param("chatMsgId"));
    };
}

// Form posts answer a number: 1 taken, 0 refused.
CommandHandler FormAnswer(std::vector<std::string> required) {
    return [required](CommandContext& ctx) {
        for (const std::string& name : required)
            if (ctx.Param(name).empty()) {
                ctx.ReplyText("0");
                return;
            }
        ctx.ReplyText("1");
    };
}

// A message to a channel visitor is taken, then delivered to the channel: the delivery comes
// back to the sender as the channel's acknowledgement of its chat message id.
void SendToChannel(CommandContext& ctx) {
    const std::string im = ctx.request.Param("im");
    if (im.empty()) {
        ctx.ReplyText("0");
        return;
    }
    const std::string chatMsgId = ctx.request.Param("chatMsgId");
    if (!TakeMessage(ctx, "357|" + chatMsgId)) return;
    ChannelVisitors& channels = ctx.world.Channels();
    const std::string vid = channels.IdOfAccount(im);
    if (vid.empty() || !channels.Acknowledge(vid, chatMsgId, true, ""))
        ctx.log.Info("message " + chatMsgId + " to " + im + ": no chatting channel visitor to deliver it to");
}

void Transfer(CommandContext& ctx) {
    const bool one = ctx.request.HasParam("operatorID") != ctx.request.HasParam("skillId");
    ctx.ReplyText(!ctx.request.Param("visitorID").empty() && one ? "1" : "0");
}

void Typing(CommandContext& ctx) {
    ctx.ReplyCode("200");
}

// The card arrives URL-encoded as the body; a coupon answers with its use time inside "data".
void PushJson(CommandContext& ctx) {
    const std::string text = LoginHash::UrlDecode(ctx.request.body);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value card;
    std::string errors;
    if (ctx.request.Param("visitorID").empty() ||
        !reader->parse(text.data(), text.data() + text.size(), &card, &errors) || !card.isObject()) {
        ctx.ReplyCode("400", "a JSON card is required");
        return;
    }
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    if (ctx.request.Param("msgType") == "coupon" && card["useTime"].isString()) {
        Json::Value data(Json::objectValue);
        data["type"] = "coupon";
        data["useTime"] = card["useTime"];
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        root["data"] = Json::writeString(w, data);
    }
    ctx.ReplyJson(root);
}

// A knowledge answer: its form values are encoded once more than the form itself, the answer
// twice; the answer must be a JSON message with a type.
void KnowledgeAnswer(CommandContext& ctx) {
    const auto field = [&ctx](const char* name) { return LoginHash::UrlDecode(ctx.request.Form(name)); };
    const std::string answer = LoginHash::UrlDecode(field("msgContent"));
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value message;
    std::string errors;
    if (field("visitorID").empty() ||
        !reader->parse(answer.data(), answer.data() + answer.size(), &message, &errors) ||
        !message.isObject() || !message["msgType"].isString()) {
        ctx.ReplyText("0");
        return;
    }
    TakeMessage(ctx, "3058|" + field("chatMsgId"));
}

}  // namespace

void ChatActionCommands::Register(CommandTable& table) {
    table.Add(306, "push page", true, GuardedSend(306, "visitorID"));
    table.Add(3128, "push channel card", true, GuardedSend(3128, "visitorID"));
    table.Add(357, "message to channel visitor", true, SendToChannel);
    table.Add(3131, "push JSON card", true, PushJson);
    table.Add(3058, "knowledge answer", true, KnowledgeAnswer);
    table.Add(307, "typing", true, Typing);
    table.Add(315, "initiate chat", true, Typing);
    table.Add(311, "transfer chat", true, Transfer);
    table.Add(312, "answer transfer", true, FormAnswer({"visitorID"}));
    table.Add(314, "invite visitor", true, FormAnswer({"visitorID"}));
    table.Add(349, "invite operators", true, FormAnswer({"visitorID", "operatorID"}));
    table.Add(352, "answer invitation", true, FormAnswer({"visitorID"}));
    table.Add(353, "leave joined chat", true, FormAnswer({"visitorID"}));
    table.Add(346, "delete frequently used file", true, FormAnswer({"msgContent"}));
    table.Add(407, "canned links upload", true, FormAnswer({"msgContent"}));
}

}  // namespace testservice
