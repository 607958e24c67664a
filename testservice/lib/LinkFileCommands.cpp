#include "LinkFileCommands.h"

#include <tinyxml2.h>

#include <map>
#include <mutex>

#include "LoginHash.h"
#include "MsgElement.h"
#include "StaticFile.h"
#include "World.h"

namespace testservice {

namespace {

// The common files by world; the base address tells a world from a later one at the same place.
struct FileLists {
    std::mutex lock;
    std::map<std::pair<const World*, std::string>, std::vector<CommonFile>> lists;
};

FileLists& Lists() {
    static FileLists lists;
    return lists;
}

std::pair<const World*, std::string> KeyOf(const World& world) {
    return {&world, world.BaseUrl()};
}

std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The form value once more decoded, as the client encodes these lists before posting them.
std::string Posted(CommandContext& ctx) {
    return LoginHash::UrlDecode(ctx.Param("msgContent"));
}

// Reads the text as XML elements back to back; with `only`, false for any element not named.
bool ReadFragment(const std::string& text, const std::vector<std::string>& names, tinyxml2::XMLDocument& doc,
                  bool only = true) {
    const std::string wrapped = "<r>" + text + "</r>";
    if (doc.Parse(wrapped.c_str(), wrapped.size()) != tinyxml2::XML_SUCCESS) return false;
    if (!only) return true;
    std::vector<const tinyxml2::XMLElement*> open{doc.RootElement()};
    while (!open.empty()) {
        const tinyxml2::XMLElement* at = open.back();
        open.pop_back();
        for (const tinyxml2::XMLElement* e = at->FirstChildElement(); e; e = e->NextSiblingElement()) {
            bool known = false;
            for (const std::string& n : names) known = known || n == e->Name();
            if (!known) return false;
            open.push_back(e);
        }
    }
    return true;
}

void QueueList(CommandContext& ctx, const std::vector<CommonFile>& files) {
    MsgElement msg(847);
    msg.InnerXml(LinkFileCommands::FileListMsg(files));
    ctx.world.Sessions().Broadcast(ctx.world.CompanyId(), msg);
}

void UploadLinks(CommandContext& ctx) {
    tinyxml2::XMLDocument doc;
    const std::string links = Posted(ctx);
    const bool ok = !links.empty() && ReadFragment(links, {}, doc, false);
    if (!ok) ctx.log.Warn("407 with links that do not read as XML");
    ctx.ReplyText(ok ? "1" : "0");
}

void AddFile(CommandContext& ctx) {
    if (ctx.request.Param("fileUrl").empty()) {
        ctx.ReplyCode("400", "fileUrl is required");
        return;
    }
    CommonFile file;
    file.fid = ctx.request.Param("fileId");
    file.fna = ctx.request.Param("fna");
    file.fileUrl = ctx.request.Param("fileUrl");
    file.thumbUrl = ctx.request.Param("thumbUrl");
    file.fsz = std::atoll(ctx.request.Param("fsz").c_str());
    file.fileType = std::atoi(ctx.request.Param("fileType").c_str());
    std::vector<CommonFile> files = LinkFileCommands::CommonFiles(ctx.world);
    files.push_back(file);
    LinkFileCommands::SetCommonFiles(ctx.world, files);
    ctx.log.Info("common file " + file.fid + " added");
    QueueList(ctx, files);
    ctx.ReplyCode("200");
}

void KeepFiles(CommandContext& ctx) {
    tinyxml2::XMLDocument doc;
    const std::string kept = Posted(ctx);
    if (!ctx.HasParam("msgContent")) {
        ctx.ReplyText("0");
        return;
    }
    // Older callers send a bare id: acknowledged, the list stays as it is. An empty text is the
    // list after its last file went.
    if (!kept.empty() && (!ReadFragment(kept, {"fuf"}, doc) || !doc.RootElement()->FirstChildElement())) {
        ctx.log.Info("346 without a list of fuf elements: the list stays");
        ctx.ReplyText("1");
        return;
    }
    std::vector<CommonFile> files;
    if (kept.empty()) ReadFragment("", {"fuf"}, doc);
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        CommonFile f;
        auto text = [e](const char* name) {
            const char* v = e->Attribute(name);
            return std::string(v ? v : "");
        };
        f.fid = text("fid");
        f.fna = text("fna");
        f.fileUrl = text("fileUrl");
        f.thumbUrl = text("thumbUrl");
        f.fsz = e->Int64Attribute("fsz");
        f.fileType = e->IntAttribute("fileType");
        f.width = e->IntAttribute("width");
        f.height = e->IntAttribute("height");
        f.mediaTime = e->IntAttribute("mediaTime");
        files.push_back(f);
    }
    LinkFileCommands::SetCommonFiles(ctx.world, files);
    QueueList(ctx, files);
    ctx.ReplyText("1");
}

// The materials page (page key 1016) from the pages folder.
void MaterialsPage(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().pagesDir;
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder, "canned/materials.html");
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.Reply(404, "not found");
        return;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

}  // namespace

void LinkFileCommands::SetCommonFiles(const World& world, std::vector<CommonFile> files) {
    std::lock_guard<std::mutex> guard(Lists().lock);
    Lists().lists[KeyOf(world)] = std::move(files);
}

std::vector<CommonFile> LinkFileCommands::CommonFiles(const World& world) {
    std::lock_guard<std::mutex> guard(Lists().lock);
    auto it = Lists().lists.find(KeyOf(world));
    return it == Lists().lists.end() ? std::vector<CommonFile>() : it->second;
}

std::string LinkFileCommands::FileListMsg(const std::vector<CommonFile>& files) {
    std::string inner;
    for (const CommonFile& f : files) {
        inner += "<fuf fid=\"" + MsgElement::EscapeAttr(f.fid) + "\" fna=\"" + PercentEncode(f.fna) +
                 "\" fsz=\"" + std::to_string(f.fsz) + "\" fileUrl=\"" + MsgElement::EscapeAttr(f.fileUrl) +
                 "\" fileType=\"" + std::to_string(f.fileType) + "\" width=\"" + std::to_string(f.width) +
                 "\" height=\"" + std::to_string(f.height) + "\" thumbUrl=\"" + PercentEncode(f.thumbUrl) +
                 "\" mediaTime=\"" + std::to_string(f.mediaTime) + "\"/>";
    }
    return inner;
}

void LinkFileCommands::Register(CommandTable& table) {
    table.Add(407, "canned links upload", true, UploadLinks);
    table.Add(3068, "common file added", true, AddFile);
    table.Add(346, "common files kept after a delete", true, KeepFiles);
    // Page key 1016 is the materials page; other keys keep the earlier handler.
    const CommandEntry* earlier = table.Find(3048);
    CommandHandler previous = earlier ? earlier->handler : CommandHandler();
    const std::string name = earlier ? earlier->name : std::string("service page");
    table.Add(3048, name, false, [previous](CommandContext& ctx) {
        if (ctx.Param("pageKey") == "1016")
            MaterialsPage(ctx);
        else if (previous)
            previous(ctx);
        else
            ctx.Reply(404, "not found");
    });
}

}  // namespace testservice
