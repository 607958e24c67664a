#include "ChatExchanges.h"

#include <string>
#include <vector>

#include "LoginHash.h"

namespace testservice {

namespace {

constexpr int kRefuseTransferInfo = 805;
constexpr int kTransferChatInfo = 823;
constexpr int kTransferHistory = 828;
constexpr int kInviteJoin = 855;
constexpr int kWithdrawFeedback = 8069;

std::string NameOf(CommandContext& ctx, const std::string& operatorId) {
    const auto account = ctx.world.Accounts().FindOperator(operatorId);
    return account ? account->name : operatorId;
}

bool SignedIn(CommandContext& ctx, const std::string& operatorId) {
    return !ctx.world.Sessions().OfOperator(operatorId).empty();
}

// A form value the client encoded itself before the form layer encoded it again.
std::string FormText(CommandContext& ctx, const char* name) {
    return LoginHash::UrlDecode(ctx.request.Form(name));
}

// 311: to a signed-in colleague the offer goes at once; to a skill group it is only accepted.
void TransferChat(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    const bool toOperator = ctx.request.HasParam("operatorID");
    if (vid.empty() || toOperator == ctx.request.HasParam("skillId")) {
        ctx.ReplyText("0");
        return;
    }
    // A skill group, or a visitor the room does not hold: only the request's form is checked.
    if (!toOperator || !ctx.world.Visitors().Find(vid)) {
        ctx.ReplyText("1");
        return;
    }
    const std::string to = ctx.request.Param("operatorID");
    if (!SignedIn(ctx, to) || !ctx.world.Visitors().OfferTransfer(vid, ctx.session->operatorId, to)) {
        ctx.ReplyText("0");
        return;
    }
    MsgElement offer(kTransferChatInfo);
    offer.Attr("oid", ctx.session->operatorId).Attr("vid", vid).Text(FormText(ctx, "msgContent"));
    ctx.world.Sessions().QueueToOperator(to, offer);
    ctx.ReplyText("1");
}

// The chat so far for its new owner, in the XML record form.
MsgElement History(CommandContext& ctx, const VisitorInfo& visitor, const std::string& from) {
    std::string records;
    int n = 0;
    for (const std::string& line : visitor.transcript) {
        const bool fromVisitor = line.rfind("visitor: ", 0) == 0;
        const size_t colon = line.find(": ");
        const std::string text = colon == std::string::npos ? line : line.substr(colon + 2);
        const std::string name = fromVisitor ? "he" : "I";
        ++n;
        records += "<" + name + " tm=\"" + std::to_string(visitor.chatMs + n) + "\" chatMsgId=\"h-" +
                   visitor.chatId + "-" + std::to_string(n) + "\">" + MsgElement::EscapeText(text) + "</" +
                   name + ">";
    }
    MsgElement history(kTransferHistory);
    history.Attr("vid", visitor.profile.id)
        .Attr("oid", from)
        .InnerXml("<chat oid=\"" + MsgElement::EscapeAttr(from) + "\" ona=\"" +
                  MsgElement::EscapeAttr(NameOf(ctx, from)) + "\">" + records + "</chat>");
    return history;
}

// 312 from the operator the chat was offered to.
void AnswerTransfer(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    if (vid.empty()) {
        ctx.ReplyText("0");
        return;
    }
    const std::string me = ctx.session->operatorId;
    const std::string from = ctx.world.Visitors().TakeOffer(vid, me);
    if (from.empty()) {
        // No offer of the room's: an answer about a visitor the room does not hold is taken.
        ctx.ReplyText(ctx.world.Visitors().Find(vid) ? "0" : "1");
        return;
    }
    if (ctx.request.Param("accept") == "1") {
        const auto visitor = ctx.world.Visitors().Find(vid);
        if (!visitor || !ctx.world.Visitors().TransferOwner(vid, from, me)) {
            ctx.ReplyText("0");
            return;
        }
        if (ctx.request.Param("view") == "1")
            ctx.world.Sessions().QueueToOperator(me, History(ctx, *visitor, from));
    } else {
        MsgElement refusal(kRefuseTransferInfo);
        refusal.Attr("vid", vid).Text(FormText(ctx, "msgContent"));
        ctx.world.Sessions().QueueToOperator(from, refusal);
    }
    ctx.ReplyText("1");
}

// 349: every signed-in colleague named is asked.
void Invite(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    const std::vector<std::string> invited = ctx.request.Params("operatorID");
    if (vid.empty() || invited.empty()) {
        ctx.ReplyText("0");
        return;
    }
    for (const std::string& id : invited) {
        if (id.empty() || id == ctx.session->operatorId || !SignedIn(ctx, id)) continue;
        MsgElement invitation(kInviteJoin);
        invitation.Attr("vid", vid).Attr("oid", ctx.session->operatorId);
        ctx.world.Sessions().QueueToOperator(id, invitation);
    }
    ctx.ReplyText("1");
}

// 3046: the service tells every side of the chat that the message is gone.
void Withdraw(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    const std::string msgId = ctx.request.Param("chatMsgId");
    if (vid.empty() || msgId.empty()) {
        ctx.ReplyCode("200");  // nothing to withdraw; the client does not read the answer
        return;
    }
    MsgElement feedback(kWithdrawFeedback);
    feedback.Attr("vid", vid)
        .Attr("chatMsgId", msgId)
        .Attr("revokeOpId", ctx.session->operatorId)
        .Attr("revokeOpName", NameOf(ctx, ctx.session->operatorId))
        .Attr("revokeTime", SessionStore::NowMs());
    ctx.world.Sessions().QueueToOperator(ctx.session->operatorId, feedback);
    ctx.ReplyCode("200");
}

}  // namespace

void ChatExchanges::Register(CommandTable& table) {
    table.Add(311, "transfer chat", true, TransferChat);
    table.Add(312, "answer transfer", true, AnswerTransfer);
    table.Add(349, "invite operators", true, Invite);
    table.Add(3046, "withdraw message", true, Withdraw);
}

}  // namespace testservice
