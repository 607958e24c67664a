/*
 * Answers command 3116 from a process-wide table of per-operator counts, which SetCounts and
 * ClearCounts change from outside. The handler copies the table under its mutex, adds zero rows
 * for signed-in operators of the caller's company, and builds the JSON from that copy.
 */
#include "OperatorChatCommands.h"

#include <json/json.h>

#include <map>
#include <mutex>
#include <utility>

#include "StaticFile.h"

namespace testservice {

namespace {

struct Counts {
    std::mutex lock;
    std::map<std::string, std::pair<int, int>> byOperator;
};

Counts& Store() {
    static Counts counts;
    return counts;
}

void ChatAndCallCounts(CommandContext& ctx) {
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    Json::Value data(Json::arrayValue);
    std::map<std::string, std::pair<int, int>> counts;
    {
        // Held for the copy alone, so setters aren't blocked while the sessions are walked and the
        // reply is built.
        std::lock_guard<std::mutex> g(Store().lock);
        counts = Store().byOperator;
    }
    for (const SessionInfo& s : ctx.world.Sessions().All()) {
        // An operator with several sessions still gets one row, and counts already set aren't
        // overwritten by zeros.
        if (s.companyId == ctx.session->companyId && !counts.count(s.operatorId))
            counts[s.operatorId] = {0, 0};
    }
    for (const auto& [id, value] : counts) {
        Json::Value row(Json::objectValue);
        row["operatorId"] = id;
        // Sent as a string, whereas callCount is a number: {3, 2} gives "3" and 2.
        row["chatCount"] = std::to_string(value.first);
        row["callCount"] = value.second;
        data.append(row);
    }
    root["size"] = static_cast<int>(data.size());
    root["data"] = data;
    ctx.ReplyJson(root);
}

}  // namespace

void OperatorChatCommands::SetCounts(const std::string& operatorId, int chats, int calls) {
    std::lock_guard<std::mutex> g(Store().lock);
    Store().byOperator[operatorId] = {chats, calls};
}

void OperatorChatCommands::ClearCounts() {
    std::lock_guard<std::mutex> g(Store().lock);
    Store().byOperator.clear();
}

void OperatorChatCommands::Register(CommandTable& table) {
    // Its records page (scene 2) is served at the visitor chat's address (ChatRecordCommands).
    table.Add(3116, "chat and call counts", true, ChatAndCallCounts);
}

}  // namespace testservice
