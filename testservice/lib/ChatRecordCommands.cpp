#include "ChatRecordCommands.h"

#include "StaticFile.h"

namespace testservice {

namespace {

constexpr const char* kPrefix = "/chatClient/refactor/serviceRecords/";

// Served with or without a session: the page asks nothing of the service itself.
void ChatRecordPage(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const std::string relative = ctx.request.path.substr(std::string(kPrefix).size());
    const auto path = folder.empty() || relative != "dist/chatRecords.html"
                          ? std::nullopt
                          : StaticFile::Resolve(folder, "chatrecord/chatRecords.html");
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
