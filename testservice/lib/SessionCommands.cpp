#include "SessionCommands.h"

#include <charconv>

namespace testservice {

namespace {

bool ToNumber(const std::string& text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Answers "3" when there is nothing new: an empty body would read as a lost connection.
void GetMsg(CommandContext& ctx) {
    long long last = -1;
    if (!ToNumber(ctx.request.Param("lastMsgTime"), last)) {
        ctx.log.Warn("poll with lastMsgTime \"" + ctx.request.Param("lastMsgTime") + "\"; -1 taken");
        last = -1;
    }
    const auto elements =
        ctx.world.Sessions().Poll(ctx.session->id, last, ctx.world.Config().maxMessagesPerPoll);
    if (!elements || elements->empty()) {
        ctx.ReplyText("3");
        return;
    }
    ctx.ReplyXml(MsgElement::Document(*elements, "msgs"));
}

void Logout(CommandContext& ctx) {
    ctx.world.CloseSession(ctx.session->id);
    ctx.ReplyCode("200");
}

void RandomId(CommandContext& ctx) {
    ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
}

// The list itself travels as message 8044; an empty list there tells the client that the
// version it holds is current.
void OperatorList(CommandContext& ctx) {
    const std::string& operatorParam = ctx.request.Param("Operator");
    if (!operatorParam.empty() && operatorParam != ctx.session->operatorId) {
        ctx.log.Warn("operator list asked for \"" + operatorParam + "\" by " + ctx.session->operatorId);
    }
    const bool current = ctx.request.Param("ver") == ctx.world.OperatorListVersion();
    ctx.world.Sessions().QueueToSession(ctx.session->id,
                                        ctx.world.OperatorListMsg(ctx.session->companyId, current));
    ctx.ReplyCode("200");
}

void ViewInstantTyping(CommandContext& ctx) {
    const std::string view = ctx.request.Param("view");
    if (view != "0" && view != "1") {
        ctx.ReplyCode("400", "view must be 0 or 1");
        return;
    }
    ctx.log.Info("typing preview " + std::string(view == "1" ? "on" : "off") + " for " +
                 ctx.session->operatorId);
    ctx.ReplyCode("200");
}

// 3061: the operator's notice switches as form fields, each "0" or "1"; answered "1" when stored.
void NoticeSettings(CommandContext& ctx) {
    for (const char* field : {"pcSound", "pcBubble", "EmailNotice"}) {
        const std::string value = ctx.request.Form(field);
        if (value != "0" && value != "1") {
            ctx.log.Warn(std::string("notice settings with ") + field + "=\"" + value + "\"");
            ctx.ReplyText("0");
            return;
        }
    }
    ctx.ReplyText("1");
}

void SetStatus(CommandContext& ctx) {
    long long status = 0;
    if (!ToNumber(ctx.request.Param("status"), status) || status < 0) {
        ctx.ReplyCode("400", "bad status");
        return;
    }
    ctx.world.ChangeStatus(ctx.session->id, static_cast<int>(status));
    ctx.ReplyCode("200");
}

}  // namespace

void SessionCommands::Register(CommandTable& table) {
    table.Add(303, "poll", true, GetMsg);
    table.Add(302, "logout", true, Logout);
    table.Add(325, "random id", true, RandomId);
    table.Add(3028, "operator list", true, OperatorList);
    table.Add(310, "view instant typing", true, ViewInstantTyping);
    table.Add(3061, "notice settings", true, NoticeSettings);
    table.Add(316, "set status", true, SetStatus);
}

}  // namespace testservice
