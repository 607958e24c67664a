#include "CannedContent.h"

#include <filesystem>

#include "LinkFileCommands.h"

namespace testservice {

namespace {

constexpr const char* kVersion = "demo-1";
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><content>";
constexpr const char* kTail = "</content>";

std::string Text(const Json::Value& v, const char* key) {
    const Json::Value& x = v[key];
    return x.isString() ? x.asString() : std::string();
}

std::string A(const std::string& value) {
    return MsgElement::EscapeAttr(value);
}

bool IsWeb(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// A data file's address at the stand-in, or a web address as it is.
std::string Address(const std::string& path, const std::string& baseUrl) {
    if (path.empty() || IsWeb(path)) return path;
    return baseUrl + "/files/" + path;
}

bool List(const Json::Value& v, const char* key, std::string& error) {
    if (v[key].isNull() || v[key].isArray()) return true;
    error = std::string("canned \"") + key + "\" must be a list";
    return false;
}

std::vector<CannedReplyDir> ReadReplyDirs(const Json::Value& list) {
    std::vector<CannedReplyDir> dirs;
    for (const auto& d : list) {
        if (!d.isObject()) continue;
        CannedReplyDir dir;
        dir.name = Text(d, "dir");
        for (const auto& r : d["replies"])
            if (r.isObject() && !Text(r, "text").empty())
                dir.replies.push_back({Text(r, "title"), Text(r, "text")});
        dirs.push_back(std::move(dir));
    }
    return dirs;
}

std::string ReplyDirsXml(const std::vector<CannedReplyDir>& dirs, const std::string& prefix,
                         const std::string& owner) {
    std::string xml;
    int n = 0;
    for (const CannedReplyDir& dir : dirs) {
        xml += "<dir na='" + A(dir.name) + "' >";
        for (const CannedReply& r : dir.replies)
            xml += "<faq id='" + prefix + std::to_string(++n) + "' ft='" + A(r.title) + "' oid='" + A(owner) +
                   "' >" + MsgElement::EscapeText(r.text) + "</faq>";
        xml += "</dir>";
    }
    return xml;
}

std::string Document(int tp, const std::string& body) {
    return std::string(kHead) + "<msg tp='" + std::to_string(tp) + "' tm='1' ver='" + kVersion + "' >" +
           body + "</msg>" + kTail;
}

}  // namespace

bool CannedContent::Empty() const {
    return company.empty() && personal.empty() && groups.empty() && links.empty() && files.empty() &&
           materials.empty() && favourites.empty();
}

bool CannedContent::Parse(const Json::Value& value, CannedContent& out, std::string& error) {
    out = CannedContent();
    if (value.isNull()) return true;
    if (!value.isObject()) {
        error = "\"canned\" must be an object";
        return false;
    }
    for (const char* key :
         {"companyReplies", "personalReplies", "groupReplies", "links", "commonFiles", "materials"})
        if (!List(value, key, error)) return false;
    out.company = ReadReplyDirs(value["companyReplies"]);
    out.personal = ReadReplyDirs(value["personalReplies"]);
    for (const auto& g : value["groupReplies"]) {
        if (!g.isObject() || Text(g, "group").empty()) continue;
        out.groups.push_back({Text(g, "group"), Text(g, "name"), ReadReplyDirs(g["dirs"])});
    }
    for (const auto& d : value["links"]) {
        if (!d.isObject()) continue;
        CannedLinkDir dir;
        dir.name = Text(d, "dir");
        for (const auto& l : d["links"])
            if (l.isObject() && IsWeb(Text(l, "url"))) dir.links.push_back({Text(l, "name"), Text(l, "url")});
        out.links.push_back(std::move(dir));
    }
    for (const auto& d : value["favourites"]) {
        if (!d.isObject()) continue;
        FavouriteDir dir;
        dir.name = Text(d, "dir");
        for (const auto& l : d["links"])
            if (l.isObject() && IsWeb(Text(l, "url"))) dir.links.push_back({Text(l, "name"), Text(l, "url")});
        out.favourites.push_back(std::move(dir));
    }
    for (const auto& f : value["commonFiles"]) {
        if (!f.isObject() || Text(f, "file").empty()) continue;
        const std::string path = Text(f, "file");
        if (path.find("..") != std::string::npos || path.front() == '/') {
            error = "canned file \"" + path + "\" must lie under the data folder's files";
            return false;
        }
        out.files.push_back(
            {path, Text(f, "name").empty() ? path.substr(path.rfind('/') + 1) : Text(f, "name")});
    }
    for (const auto& d : value["materials"]) {
        if (!d.isObject()) continue;
        CannedMaterialDir dir;
        dir.name = Text(d, "dir");
        for (const auto& m : d["materials"]) {
            if (!m.isObject() || Text(m, "name").empty()) continue;
            CannedMaterial material;
            material.name = Text(m, "name");
            material.kind = m["kind"].isInt() ? m["kind"].asInt() : 2;
            material.title = Text(m, "title");
            material.text = Text(m, "text");
            material.picture = Text(m, "picture");
            material.url = Text(m, "url");
            if (material.kind < 1 || material.kind > 5) {
                error = "material \"" + material.name + "\" has a kind outside 1..5";
                return false;
            }
            dir.materials.push_back(std::move(material));
        }
        out.materials.push_back(std::move(dir));
    }
    return true;
}

std::optional<std::string> CannedContent::ListFile(int kind, const std::string& operatorId,
                                                   const std::string& baseUrl, std::string& version) const {
    version = kVersion;
    switch (kind) {
        case 0:
            if (company.empty()) return std::nullopt;
            return Document(816, ReplyDirsXml(company, "c", ""));
        case 1:
            if (personal.empty()) return std::nullopt;
            return Document(848, ReplyDirsXml(personal, "p", operatorId));
        case 3: {
            if (materials.empty()) return std::nullopt;
            std::string xml;
            int n = 0;
            for (const CannedMaterialDir& dir : materials) {
                const std::string dirId = "md" + std::to_string(++n);
                xml += "<dir id='" + dirId + "' cid='' mid='' na='" + A(dir.name) + "' type='0'>";
                for (const CannedMaterial& m : dir.materials) {
                    const std::string id = "m" + std::to_string(++n);
                    xml += "<dir id='" + id + "' cid='' mid='" + id + "' na='" + A(m.name) + "' type='" +
                           std::to_string(m.kind) + "'><faq id='" + id + "-1' cid='' mid='" + id + "' ft='" +
                           A(m.title) + "' picurl='" + A(Address(m.picture, baseUrl)) + "' url='" +
                           A(Address(m.url, baseUrl)) + "'>" + MsgElement::EscapeText(m.text) +
                           "</faq></dir>";
                }
                xml += "</dir>";
            }
            return Document(8036, xml);
        }
        case 4: {
            if (groups.empty()) return std::nullopt;
            std::string xml = "<skills name='all'>";
            for (const CannedGroupReplies& g : groups)
                xml += "<skill name='" + A(g.groupName.empty() ? g.groupId : g.groupName) + "' id='" +
                       A(g.groupId) + "' skillType='0'>" + ReplyDirsXml(g.dirs, "g" + g.groupId + "-", "") +
                       "</skill>";
            return Document(848, xml + "</skills>");
        }
        default:
            return std::nullopt;
    }
}

std::vector<CommonFile> CannedContent::CommonFileList(const std::string& baseUrl,
                                                      const std::string& dataDir) const {
    std::vector<CommonFile> list;
    int n = 0;
    for (const CannedCommonFile& f : files) {
        CommonFile file;
        file.fid = "cf" + std::to_string(++n);
        file.fna = f.name;
        file.fileUrl = Address(f.path, baseUrl);
        std::error_code ec;
        const auto size = std::filesystem::file_size(dataDir + "/files/" + f.path, ec);
        file.fsz = ec ? 0 : static_cast<long long>(size);
        const std::string ext = std::filesystem::path(f.path).extension().string();
        file.fileType = ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif" ? 1 : 4;
        list.push_back(file);
    }
    return list;
}

std::string CannedContent::FavouritesXml() const {
    std::string xml;
    int n = 0;
    const auto item = [&](const CannedLink& l) {
        xml += "<favor id='f" + std::to_string(++n) + "' na='" + A(l.name) + "' url='" + A(l.url) +
               "' oid='' ></favor>";
    };
    for (const FavouriteDir& dir : favourites) {
        if (dir.name.empty()) {
            for (const CannedLink& l : dir.links) item(l);
            continue;
        }
        xml += "<dir na='" + A(dir.name) + "' >";
        for (const CannedLink& l : dir.links) item(l);
        xml += "</dir>";
    }
    return xml;
}

std::vector<MsgElement> CannedContent::StartMessages(const std::string& baseUrl) const {
    std::vector<MsgElement> out;
    if (!links.empty()) {
        std::string xml;
        int n = 0;
        for (const CannedLinkDir& dir : links) {
            if (!dir.name.empty()) xml += "<dir na='" + A(dir.name) + "' >";
            for (const CannedLink& l : dir.links)
                xml += "<url id='l" + std::to_string(++n) + "' na='" + A(l.name) + "' oid='' >" +
                       MsgElement::EscapeText(l.url) + "</url>";
            if (!dir.name.empty()) xml += " </dir>";
        }
        MsgElement msg(827);
        msg.Attr("ver", kVersion).InnerXml(xml);
        out.push_back(std::move(msg));
    }
    return out;
}

}  // namespace testservice
