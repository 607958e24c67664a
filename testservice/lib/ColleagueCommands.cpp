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

// The running chat so far, as the history (3044) its new owner asks for.
void KeepChatAsHistory(CommandContext& ctx, const VisitorInfo& visitor) {
    HistoryChat chat;
    chat.mid = visitor.chatId;
    chat.oid = visitor.operatorId;
    const auto owner = ctx.world.Accounts().FindOperator(visitor.operatorId);
    chat.ona = owner ? owner->name : visitor.operatorId;
    long long n = 0;
    for (const std::string& line : visitor.transcript) {
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        HistoryRecord record;
        const bool fromVisitor = line.compare(0, colon, "visitor") == 0;
        record.sender = fromVisitor ? "visitor" : "operator";
        if (!fromVisitor) record.oid = line.substr(0, colon);
        record.text = line.substr(colon + 2);
        record.tm = visitor.chatMs + ++n;
        record.chatMsgId = "h-" + visitor.chatId + "-" + std::to_string(n);
        chat.records.push_back(std::move(record));
    }
    AgentHistoryStore::Instance().Set(visitor.profile.id, {std::move(chat)});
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
        KeepChatAsHistory(ctx, *visitor);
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
