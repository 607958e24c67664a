/*
 * Handles the commands operators use on each other and for their tools, each a free function or
 * lambda that Register ties to a command number. A handler reads its parameters from the context,
 * checks rights or required values, and replies once before returning. Messages and forced
 * sign-offs also act on the sessions held by the world, while most tool commands just validate and
 * acknowledge. Rights and company are looked up in the accounts by operator id.
 */
#include "OperatorCommands.h"

#include <algorithm>
#include <sstream>

#include "LoginHash.h"

namespace testservice {

namespace {

constexpr int kOperatorMessage = 825;
constexpr int kPersonLeft = 806;
constexpr int kForcedOffline = 5;

// Cuts at commas without trimming: "1_2,1_3" gives two codes, while "1_2, 1_3" would give a second
// code with a leading space that HasRight can't match. An empty list gives no codes.
std::vector<std::string> Codes(const std::string& commaList) {
    std::vector<std::string> out;
    std::stringstream in(commaList);
    for (std::string code; std::getline(in, code, ',');) out.push_back(code);
    return out;
}

// The service checks the rights itself: administrators, or the right code in the login's list.
bool HasRight(CommandContext& ctx, const std::string& code) {
    auto account = ctx.world.Accounts().FindOperator(ctx.session->operatorId);
    if (!account) return false;
    if (account->ptp == 5 || account->isAdmin) return true;
    // Whole codes are compared rather than searching the text, so a list holding "1_20" doesn't
    // grant "1_2".
    const auto codes = Codes(account->plg);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// An unknown operator id counts as outside the company, so callers refuse it the same way as a
// stranger's.
bool InCompany(CommandContext& ctx, const std::string& operatorId) {
    auto account = ctx.world.Accounts().FindOperator(operatorId);
    return account && account->companyId == ctx.session->companyId;
}

// Skill ids are separated by "|", unlike the commas of the rights list. Whole ids are compared:
// "12|30" holds group "30" but not "3".
bool HasSkill(const Account& account, const std::string& group) {
    std::stringstream in(account.skillIds);
    for (std::string id; std::getline(in, id, '|');)
        if (id == group) return true;
    return false;
}

void OperatorMessage(CommandContext& ctx) {
    const std::string totype = ctx.request.Param("totype");
    // The target's meaning follows totype: a skill group for "2", otherwise an operator id, which
    // is used for matching when totype is "1".
    const std::string target = totype == "2" ? ctx.request.Param("skillId") : ctx.request.Param("operatorID");
    long long answer = 0;
    // The random id decides whether this request may deliver. The key joins the command number and
    // chatMsgId, so a resend of one message can be told from another message. The switch must come
    // before any queueing, or a resend would reach the receivers twice.
    switch (ctx.world.UseRandomId(ctx.session->id, ctx.request.Param("rid"),
                                  "305|" + ctx.request.Param("chatMsgId"), answer)) {
        case World::RidUse::Missing:
        case World::RidUse::Spent:
            ctx.ReplyText("0");
            return;
        case World::RidUse::Duplicate:
            ctx.log.Info("operator message " + ctx.request.Param("chatMsgId") +
                         " again: dropped as a duplicate");
            // A repeat gets the number UseRandomId put in answer, with nothing queued again; the
            // sender sees a normal numeric reply.
            ctx.ReplyText(std::to_string(answer));
            return;
        case World::RidUse::Fresh:
            break;
    }
    MsgElement msg(kOperatorMessage);
    msg.Attr("fid", ctx.session->operatorId)
        .Attr("ttp", 4)
        .Attr("skillID", totype == "2" ? target : std::string())
        .Attr("totype", totype)
        .Attr("chatMsgId", ctx.request.Param("chatMsgId"))
        .Text(LoginHash::UrlDecode(ctx.request.Form("msgContent")));
    for (const SessionInfo& s : ctx.world.Sessions().All()) {
        // Skipping by operator id rather than session id leaves out the sender's other sessions
        // too.
        if (s.companyId != ctx.session->companyId || s.operatorId == ctx.session->operatorId) continue;
        auto account = ctx.world.Accounts().FindOperator(s.operatorId);
        // With totype "1" the operator id must match, with "2" the account must exist and hold the
        // skill; other values reach everyone left in the company. Delivery is per session, so an
        // operator signed in twice gets the message in both.
        const bool reached = totype == "1"   ? s.operatorId == target
                             : totype == "2" ? account && HasSkill(*account, target)
                                             : true;
        if (reached) ctx.world.Sessions().QueueToSession(s.id, msg);
    }
    ctx.ReplyText(std::to_string(answer));
}

void Monitor(CommandContext& ctx) {
    const std::string target = ctx.request.Param("operatorID");
    // The reply is a bare "1" or "0": the caller needs right "1_2", and the target must be a
    // colleague other than the caller.
    ctx.ReplyText(HasRight(ctx, "1_2") && InCompany(ctx, target) && target != ctx.session->operatorId ? "1"
                                                                                                      : "0");
}

void CloseOperator(CommandContext& ctx) {
    const std::string target = ctx.request.Param("operatorID");
    if (!HasRight(ctx, "1_3") || !InCompany(ctx, target)) {
        ctx.ReplyCode("403", "no right to close this operator");
        return;
    }
    // The notice goes out before the sessions are ended, so the company hears of the departure
    // ahead of the sign-off itself.
    ctx.world.Sessions().Broadcast(ctx.session->companyId,
                                   MsgElement(kPersonLeft).Attr("id", target).Attr("ptp", kForcedOffline));
    ctx.world.Sessions().EndOperator(target, ctx.session->id);
    ctx.ReplyCode("200");
}

// A command that needs its parameters present (and not empty) to be accepted.
CommandHandler Requires(std::vector<std::string> names) {
    // The names are captured by value because the handler runs long after Register's temporary
    // list is gone. The first empty parameter ends the check, so the reply names one at a time; an
    // empty list accepts every request.
    return [names](CommandContext& ctx) {
        for (const std::string& name : names) {
            if (ctx.request.Param(name).empty()) {
                ctx.ReplyCode("400", name + " is required");
                return;
            }
        }
        ctx.ReplyCode("200");
    };
}

void BindTelephone(CommandContext& ctx) {
    if (ctx.request.Param("clientTel").empty()) {
        ctx.ReplyCode("400", "clientTel is required");
        return;
    }
    // The code is compared for type "1"; a request with another type passes once clientTel is
    // filled.
    if (ctx.request.Param("type") == "1" &&
        ctx.request.Param("verifyCode") != ctx.world.Config().verificationCode) {
        ctx.ReplyCode("400", "wrong verification code");
        return;
    }
    ctx.ReplyCode("200");
}

void WaitingCalls(CommandContext& ctx) {
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    root["size"] = 0;
    ctx.ReplyJson(root);
}

void InnerCall(CommandContext& ctx) {
    const std::string callId = ctx.request.Param("callId");
    if (callId.empty()) {
        ctx.ReplyCode("400", "callId is required");
        return;
    }
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    // The number is derived from the call id, so a caller can predict it: callId "42" gives
    // "inner-42".
    root["data"]["callerNumber"] = "inner-" + callId;
    ctx.ReplyJson(root);
}

}  // namespace

void OperatorCommands::Register(CommandTable& table) {
    table.Add(305, "message to operators", true, OperatorMessage);
    table.Add(401, "monitor operator", true, Monitor);
    table.Add(402, "close operator", true, CloseOperator);
    table.Add(3015, "login page push", true, Requires({"visitorID"}));
    table.Add(3098, "visitor star", true, Requires({"vid"}));
    table.Add(3125, "AI text request", true, Requires({"visitorID", "ty"}));
    table.Add(3126, "cancel running AI request", true, Requires({"visitorID"}));
    table.Add(3127, "cancel automatic AI request", true, Requires({"visitorID", "ty"}));
    table.Add(3130, "new-feature hint dismissed", true, Requires({"type"}));
    table.Add(3108, "bind telephone", true, BindTelephone);
    table.Add(3110, "call-center settings", true, Requires({}));
    table.Add(3113, "waiting calls", true, WaitingCalls);
    table.Add(3120, "internal call hung up", true, Requires({"callId"}));
    table.Add(3121, "internal call rings", true, Requires({"callId"}));
    table.Add(3122, "internal call caller", true, InnerCall);
}

}  // namespace testservice
