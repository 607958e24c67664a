#include "ColleagueCommands.h"

#include <mutex>
#include <set>
#include <vector>

#include "AgentCommandsHistory.h"

namespace testservice {

namespace {

struct Takers {
    std::mutex lock;
    std::set<std::string> operators;
};

Takers& TakerStore() {
    static Takers takers;
    return takers;
}

bool TakesTransfers(const std::string& operatorId) {
    std::lock_guard<std::mutex> g(TakerStore().lock);
    return TakerStore().operators.count(operatorId) > 0;
}

// The handler registered before, or one that refuses, when there was none.
CommandHandler Previous(const CommandTable& table, int cmd) {
    if (const CommandEntry* entry = table.Find(cmd)) return entry->handler;
    return [](CommandContext& ctx) { ctx.ReplyText("0"); };
}

CommandHandler OfferTransfer(CommandHandler plain) {
    return [plain](CommandContext& ctx) {
        plain(ctx);
        const std::string to = ctx.request.Param("operatorID");
        const std::string vid = ctx.request.Param("visitorID");
        if (ctx.answer.body != "1" || to.empty() || !TakesTransfers(to)) return;
        const std::string from = ctx.world.Visitors().TakeOffer(vid, to);
        if (from.empty() || !ctx.world.Visitors().TransferOwner(vid, from, to)) {
            ctx.log.Warn("operator " + to + " could not take the chat of visitor " + vid);
            return;
        }
        ctx.log.Info("operator " + to + " accepts the chat of visitor " + vid + " from " + from);
    };
}

CommandHandler Monitor(CommandHandler plain) {
    return [plain](CommandContext& ctx) {
        plain(ctx);
        if (ctx.answer.body != "1") return;
        ctx.world.Visitors().Watch(ctx.session->operatorId, ctx.request.Param("operatorID"),
                                   ctx.request.Param("monitor") != "0");
    };
}

CommandHandler TakeOver(CommandHandler plain) {
    return [plain](CommandContext& ctx) {
        plain(ctx);
        if (ctx.answer.body.find("\"200\"") == std::string::npos) return;
        const std::string vid = ctx.request.Param("visitorID");
        const auto visitor = ctx.world.Visitors().Find(vid);
        if (!visitor) return;  // a visitor the room does not hold: only the form was checked
        const std::string owner = ctx.request.Param("operatorID");
        if (visitor->state != VisitorState::Chatting || visitor->operatorId != owner) {
            ctx.ReplyCode("400", "the visitor does not chat with that operator");
            return;
        }
        // The chat so far becomes its history, which the new owner asks for.
        AgentHistoryStore::Instance().Set(vid, {RunningChatHistory(ctx.world, *visitor)});
        if (!ctx.world.Visitors().TransferOwner(vid, owner, ctx.session->operatorId)) {
            ctx.ReplyCode("400", "the chat moved on meanwhile");
            return;
        }
        ctx.log.Info("operator " + ctx.session->operatorId + " takes the chat of visitor " + vid + " over");
    };
}

}  // namespace

void ColleagueCommands::SetTakesTransfers(const std::string& operatorId, bool on) {
    std::lock_guard<std::mutex> g(TakerStore().lock);
    if (on)
        TakerStore().operators.insert(operatorId);
    else
        TakerStore().operators.erase(operatorId);
}

void ColleagueCommands::ClearTakers() {
    std::lock_guard<std::mutex> g(TakerStore().lock);
    TakerStore().operators.clear();
}

void ColleagueCommands::Register(CommandTable& table) {
    table.Add(311, "transfer chat", true, OfferTransfer(Previous(table, 311)));
    table.Add(401, "monitor operator", true, Monitor(Previous(table, 401)));
    table.Add(3009, "take chat over", true, TakeOver(Previous(table, 3009)));
}

}  // namespace testservice
