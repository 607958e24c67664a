#include "DialogCommands.h"

#include "StaticFile.h"

namespace testservice {

namespace {

bool ServeDialogPage(CommandContext& ctx, const std::string& name) {
    const std::string folder = ctx.world.Config().pagesDir;
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "dialogs/" + name);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return true;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
    return true;
}

}  // namespace

void DialogCommands::Register(CommandTable& table) {
    // The preview window's gallery, built ("dist") and debug ("src") forms.
    table.AddPath("/chatClient/refactor/serviceRecords/", "preview gallery", false,
                  [](CommandContext& ctx) { ServeDialogPage(ctx, "preview.html"); });
    table.AddPath("/dialogs/seen", "dialog page report", false,
                  [](CommandContext& ctx) { ctx.Reply(200, "ok", "text/plain; charset=utf-8"); });
}

}  // namespace testservice
