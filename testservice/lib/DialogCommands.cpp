#include "DialogCommands.h"

#include <map>

#include "StaticFile.h"

namespace testservice {

namespace {

std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The page of the dialogs folder, each "{{name}}" of it replaced by its value as page text.
bool ServeDialogPage(CommandContext& ctx, const std::string& name,
                     const std::map<std::string, std::string>& fields = {}) {
    const std::string folder = ctx.world.Config().pagesDir;
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "dialogs/" + name);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return true;
    }
    for (const auto& [key, value] : fields) {
        const std::string mark = "{{" + key + "}}";
        for (size_t at = content.find(mark); at != std::string::npos; at = content.find(mark, at)) {
            const std::string text = HtmlText(value);
            content.replace(at, mark.size(), text);
            at += text.size();
        }
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
    return true;
}

// The signed-in operator's own information (1015); an unknown operator has no page.
void PersonalInfoPage(CommandContext& ctx) {
    const auto account = ctx.world.Accounts().FindOperator(ctx.Param("Operator"));
    if (!account) {
        ctx.Reply(404, "not found");
        return;
    }
    ServeDialogPage(ctx, "personal.html",
                    {{"name", account->name},
                     {"nickName", account->nickName},
                     {"account", account->account},
                     {"operatorId", account->operatorId},
                     {"role", account->role}});
}

// The company of the world (1014) with the number of its operators.
void CompanyInfoPage(CommandContext& ctx) {
    const std::string company = ctx.world.CompanyId();
    size_t operators = 0;
    for (const Account& a : ctx.world.Accounts().All())
        if (a.companyId == company) ++operators;
    ServeDialogPage(ctx, "company.html",
                    {{"companyId", company},
                     {"companyName", ctx.world.CompanyName()},
                     {"operators", std::to_string(operators)}});
}

}  // namespace

void DialogCommands::Register(CommandTable& table) {
    // The billing (1033), log-fetch (1022), company (1014) and personal information (1015)
    // pages; other page keys keep the earlier handler.
    const CommandEntry* earlier = table.Find(3048);
    CommandHandler previous = earlier ? earlier->handler : CommandHandler();
    const std::string name = earlier ? earlier->name : std::string("service page");
    table.Add(3048, name, false, [previous](CommandContext& ctx) {
        const std::string key = ctx.Param("pageKey");
        if (key == "1033") {
            ServeDialogPage(ctx, "billing.html");
        } else if (key == "1022") {
            ServeDialogPage(ctx, "logfetch.html");
        } else if (key == "1014") {
            CompanyInfoPage(ctx);
        } else if (key == "1015") {
            PersonalInfoPage(ctx);
        } else if (previous) {
            previous(ctx);
        } else {
            ctx.Reply(404, "not found");
        }
    });
    // The visitor blacklist (type 0 all entries, 1 visitors, 2 addresses).
    table.Add(3049, "blacklist page", false,
              [](CommandContext& ctx) { ServeDialogPage(ctx, "blacklist.html"); });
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
