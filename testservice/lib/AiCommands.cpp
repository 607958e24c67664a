#include "AiCommands.h"

#include <utility>

#include "StaticFile.h"

namespace testservice {

void AiCommands::Register(CommandTable& table) {
    const CommandEntry* earlier = table.Find(3048);
    CommandHandler previous = earlier ? earlier->handler : CommandHandler();
    const std::string name = earlier ? earlier->name : std::string("service page");
    table.Add(3048, name, false, [previous = std::move(previous)](CommandContext& ctx) {
        if (ctx.Param("pageKey") != "1049") {
            if (previous)
                previous(ctx);
            else
                ctx.Reply(404, "not found");
            return;
        }
        const std::string folder = ctx.world.Config().pagesDir;
        const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "ai/index.html");
        std::string content;
        if (!path || !StaticFile::Read(*path, content)) {
            ctx.Reply(404, "not found");
            return;
        }
        ctx.Reply(200, content, StaticFile::ContentType(*path));
    });
    table.AddPath("/ai/seen", "AI page report", false,
                  [](CommandContext& ctx) { ctx.Reply(200, "ok", "text/plain; charset=utf-8"); });
}

}  // namespace testservice
