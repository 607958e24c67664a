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
    // The billing (1033) and log-fetch (1022) pages; other page keys keep the earlier handler.
    const CommandEntry* earlier = table.Find(3048);
    CommandHandler previous = earlier ? earlier->handler : CommandHandler();
    const std::string name = earlier ? earlier->name : std::string("service page");
    table.Add(3048, name, false, [previous](CommandContext& ctx) {
        const std::string key = ctx.Param("pageKey");
        if (key == "1033") {
            ServeDialogPage(ctx, "billing.html");
        } else if (key == "1022") {
            ServeDialogPage(ctx, "logfetch.html");
        } else if (previous) {
            previous(ctx);
        } else {
            ctx.Reply(404, "not found");
        }
    });
    // The knowledge page for a visitor's chat.
    table.Add(3014, "knowledge page", false,
              [](CommandContext& ctx) { ServeDialogPage(ctx, "knowledge.html"); });
    // The preview window's gallery, built ("dist") and debug ("src") forms.
    // Its own addresses under the record pages' folder: the chat-record pages keep theirs.
    for (const char* form : {"/chatClient/refactor/serviceRecords/dist/preview.",
                             "/chatClient/refactor/serviceRecords/src/preview."})
        table.AddPath(form, "preview gallery", false,
                      [](CommandContext& ctx) { ServeDialogPage(ctx, "preview.html"); });
    table.AddPath("/dialogs/seen", "dialog page report", false,
                  [](CommandContext& ctx) { ctx.Reply(200, "ok", "text/plain; charset=utf-8"); });
}

}  // namespace testservice
