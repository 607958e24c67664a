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

// "/chatClient/refactor/serviceRecords/<dist|src>/chatRecords.<html|jsp>": the one test page.
void ChatRecordsPage(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const std::string& path = ctx.request.path;
    const bool known = path.size() > 12 && (path.find("/chatRecords.html") != std::string::npos ||
                                            path.find("/chatRecords.jsp") != std::string::npos);
    const auto file = folder.empty() || !known ? std::nullopt
                                               : StaticFile::Resolve(folder, "operatorchat/chatRecords.html");
    std::string content;
    if (!file || !StaticFile::Read(*file, content)) {
        ctx.Reply(404, "not found");
        return;
    }
    ctx.Reply(200, content, "text/html; charset=utf-8");
}

void ChatAndCallCounts(CommandContext& ctx) {
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    Json::Value data(Json::arrayValue);
    std::map<std::string, std::pair<int, int>> counts;
    {
        std::lock_guard<std::mutex> g(Store().lock);
        counts = Store().byOperator;
    }
    for (const SessionInfo& s : ctx.world.Sessions().All()) {
        if (s.companyId == ctx.session->companyId && !counts.count(s.operatorId))
            counts[s.operatorId] = {0, 0};
    }
    for (const auto& [id, value] : counts) {
        Json::Value row(Json::objectValue);
        row["operatorId"] = id;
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
    table.AddPath("/chatClient/refactor/serviceRecords/", "operator chat records page", false,
                  ChatRecordsPage);
    table.Add(3116, "chat and call counts", true, ChatAndCallCounts);
}

}  // namespace testservice
