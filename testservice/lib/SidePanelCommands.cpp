#include "SidePanelCommands.h"

#include <json/value.h>

#include <map>
#include <utility>

#include "StaticFile.h"
#include "World.h"

namespace testservice {

namespace {

// Page key -> page of pages/sidepanel/, per command.
const std::map<std::string, std::string>& PagesOf(int cmd) {
    static const std::map<std::string, std::string> k3048 = {{"1031", "worksheet.html"},
                                                             {"1043", "callrecord.html"},
                                                             {"1047", "push.html"},
                                                             {"1048", "orders.html"}};
    static const std::map<std::string, std::string> k3050 = {
        {"2001", "namecard.html"}, {"2002", "chatlog.html"}, {"2003", "worksheet.html"}};
    static const std::map<std::string, std::string> none;
    return cmd == 3048 ? k3048 : cmd == 3050 ? k3050 : none;
}

bool ServeSidePage(CommandContext& ctx, const std::string& name) {
    const std::string folder = ctx.world.Config().pagesDir;
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "sidepanel/" + name);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return true;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
    return true;
}

CommandHandler PageByKey(int cmd, CommandHandler previous) {
    return [cmd, previous = std::move(previous)](CommandContext& ctx) {
        const auto& pages = PagesOf(cmd);
        const auto it = pages.find(ctx.Param("pageKey"));
        if (it != pages.end()) {
            ServeSidePage(ctx, it->second);
            return;
        }
        if (previous) {
            previous(ctx);
            return;
        }
        ctx.Reply(404, "not found");
    };
}

}  // namespace

void SidePanelCommands::Register(CommandTable& table) {
    for (int cmd : {3048, 3050}) {
        const CommandEntry* earlier = table.Find(cmd);
        CommandHandler previous = earlier ? earlier->handler : CommandHandler();
        const std::string name = earlier ? earlier->name : std::string("service page");
        table.Add(cmd, name, false, PageByKey(cmd, std::move(previous)));
    }
    // A server-defined page of the side panel (its button names this command).
    table.Add(3135, "server-defined side page", false,
              [](CommandContext& ctx) { ServeSidePage(ctx, "dynamic.html"); });
    // The order history of a visitor on the site, newest first (an empty list for one without
    // orders or not on the site).
    table.AddPath("/sidepanel/orders", "visitor's orders", false, [](CommandContext& ctx) {
        Json::Value answer(Json::objectValue);
        Json::Value& list = answer["orders"] = Json::Value(Json::arrayValue);
        if (const auto visitor = ctx.world.Visitors().Find(ctx.Param("vid")))
            for (const OrderRecord& order : visitor->profile.orders) {
                Json::Value item(Json::objectValue);
                item["orderId"] = order.id;
                item["goods"] = order.goods;
                item["amount"] = order.amount;
                item["state"] = order.state;
                item["date"] = order.date;
                list.append(item);
            }
        ctx.ReplyJson(answer);
    });
    // The pages' reports: recorded like every request, answered plainly.
    table.AddPath("/sidepanel/seen", "side page report", false,
                  [](CommandContext& ctx) { ctx.Reply(200, "ok", "text/plain; charset=utf-8"); });
}

}  // namespace testservice
