#include "PageServer.h"

#include <set>

#include "StaticFile.h"

namespace testservice {

namespace {

// Pages are served with or without a session, as the browser panes ask for them before and
// after sign-in; the recorded request shows whether the session cookie came along. Each
// "cookie" parameter of the address comes back as a Set-Cookie header, as the service's own
// pages set their cookies.
void Page(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const std::string relative = ctx.request.path.substr(std::string("/pages/").size());
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, relative);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return;
    }
    for (const std::string& cookie : ctx.request.Params("cookie")) {
        if (cookie.find_first_of("\r\n") == std::string::npos) ctx.SetHeader("Set-Cookie", cookie);
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

// The navigation entries' page keys that the navigation page shows (by its own table).
bool NavigationKey(const std::string& key) {
    static const std::set<std::string> keys = {"1001", "1002", "1003", "1004", "1005", "1006",
                                               "1007", "1008", "1009", "1010", "1011", "1012",
                                               "1013", "1018", "1029", "1042", "1051"};
    return keys.count(key) > 0;
}

// The service pages the client's navigation opens (3048 with a page key): the workbench (1035)
// is the pages folder's workbench page, the operators' internal notices (1052) its
// operatorchat/notices page, each navigation entry's key the navigation page; other keys have
// no page here.
void ServicePage(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const std::string key = ctx.Param("pageKey");
    const char* page = key == "1035"        ? "workbench.html"
                       : key == "1052"      ? "operatorchat/notices.html"
                       : NavigationKey(key) ? "navigation.html"
                                            : nullptr;
    const auto path = folder.empty() || !page ? std::nullopt : StaticFile::Resolve(folder, page);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

}  // namespace

void PageServer::Register(CommandTable& table) {
    table.AddPath("/pages/", "test page", false, Page);
    table.Add(3048, "service page", false, ServicePage);
}

}  // namespace testservice
