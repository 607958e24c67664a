#include "ChatRecordCommands.h"

#include <optional>

#include "StaticFile.h"

namespace testservice {

namespace {

constexpr const char* kPrefix = "/chatClient/refactor/serviceRecords/";

// Served with or without a session: the page asks nothing of the service itself. One address
// serves both record pages, as the service's does: the operator chat's (scene 2, also in its
// debug form) and the visitor chat's.
void ChatRecordPage(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const std::string relative = ctx.request.path.substr(std::string(kPrefix).size());
    std::optional<std::string> path;
    if (!folder.empty()) {
        if (ctx.Param("scene") == "2") {
            if (relative.find("chatRecords.html") != std::string::npos ||
                relative.find("chatRecords.jsp") != std::string::npos)
                path = StaticFile::Resolve(folder, "operatorchat/chatRecords.html");
        } else if (relative == "dist/chatRecords.html") {
            path = StaticFile::Resolve(folder, "chatrecord/chatRecords.html");
        }
    }
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

}  // namespace

void ChatRecordCommands::Register(CommandTable& table) {
    table.AddPath(kPrefix, "chat-record page", false, ChatRecordPage);
}

}  // namespace testservice
