#include "ChatRecordCommands.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "StaticFile.h"

namespace testservice {

namespace {

constexpr const char* kPrefix = "/chatClient/refactor/serviceRecords/";

std::mutex g_lock;
std::vector<std::string> g_popups;  // under g_lock
std::vector<std::string> g_links;   // under g_lock

// A JavaScript string literal of the address.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\' || c == '<' || static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string HostileScript() {
    std::lock_guard<std::mutex> g(g_lock);
    if (g_popups.empty() && g_links.empty()) return {};
    std::string popups, links;
    for (const auto& a : g_popups) popups += (popups.empty() ? "" : ",") + Quoted(a);
    for (const auto& a : g_links) links += (links.empty() ? "" : ",") + Quoted(a);
    return "<script nonce=\"chatrecord\">window.addEventListener('load', function () {"
           "  [" +
           links +
           "].forEach(function (a, i) {"
           "    var l = document.createElement('a'); l.className = 'hostile-link'; l.href = a;"
           "    l.target = '_blank'; l.textContent = 'file ' + i; l.style.display = 'block';"
           "    document.body.insertBefore(l, document.body.firstChild); });"
           "  window.hostilePopups = 0;"
           "  [" +
           popups +
           "].forEach(function (a) { window.open(a, '_blank'); ++window.hostilePopups; });"
           "});</script>";
}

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
    if (relative == "dist/chatRecords.html" && ctx.Param("scene") != "2") {
        const std::string script = HostileScript();
        const size_t body = content.rfind("</body>");
        if (!script.empty()) content.insert(body == std::string::npos ? content.size() : body, script);
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

}  // namespace

void ChatRecordCommands::SetHostile(std::vector<std::string> popups, std::vector<std::string> links) {
    std::lock_guard<std::mutex> g(g_lock);
    g_popups = std::move(popups);
    g_links = std::move(links);
}

void ChatRecordCommands::Register(CommandTable& table) {
    table.AddPath(kPrefix, "chat-record page", false, ChatRecordPage);
}

}  // namespace testservice
