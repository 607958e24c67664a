#include "Component/Media/MediaText.h"

#include "Common/HtmlSanitizer.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Component/Media/ImageFormat.h"
#include "platform/net/UrlText.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

bool IsPlainComponent(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    }
    return true;
}

}  // namespace

bool ReadRequiredAttributes(const Xml::XmlNode& node, std::initializer_list<const char*> names,
                            std::vector<std::string>& values, const char* category) {
    values.clear();
    for (const char* name : names) {
        if (!node.HasAttribute(name)) {
            LOG_ERROR(category, std::string("an element <") + node.Name() + "> lacks the attribute \"" +
                                    name + "\" and is skipped");
            return false;
        }
        values.push_back(node.ReadAttributeString(name));
    }
    return true;
}

std::string PlainFileName(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Every drive prefix goes ("C:D:x" -> "x"), so that the name read again stays the same.
    while (last.size() >= 2 && last[1] == ':' &&
           ((last[0] >= 'A' && last[0] <= 'Z') || (last[0] >= 'a' && last[0] <= 'z')))
        last.remove_prefix(2);
    return IsPlainComponent(last) ? std::string(last) : std::string();
}

std::string PlainRelativeFolder(std::string_view folder) {
    std::string out;
    size_t start = 0;
    while (start <= folder.size()) {
        size_t end = folder.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string_view part = folder.substr(start, end - start);
        const bool drive = part.size() == 2 && part[1] == ':';
        if (!drive && IsPlainComponent(part)) {
            out.append(part);
            out.push_back('/');
        }
        start = end + 1;
    }
    return out;
}

std::string MakeImgTag(const std::vector<std::pair<std::string, std::string>>& attributes,
                       std::string_view extra) {
    std::string tag = "<img";
    for (const auto& [name, value] : attributes) {
        tag += ' ';
        tag += name;
        tag += "='";
        tag += HtmlSanitizer::EscapeAttribute(value);
        tag += '\'';
    }
    if (!extra.empty()) {
        tag += ' ';
        tag.append(extra);
    }
    tag += "/>";
    return tag;
}

std::string ReplaceFileExtension(const std::string& path, const std::string& ext) {
    const std::string old = FileNameExtension(path);
    if (old.empty()) return "";
    return path.substr(0, path.size() - old.size()) + ext;
}

std::string LogSafeUrl(const std::string& url) {
    // Never destroyed: download threads may still log while the process exits.
    static const auto* names = [] {
        auto* all = new std::vector<std::string>(Net::SecretUrlParams());
        all->insert(all->end(), {"accessToken", "sign"});
        return all;
    }();
    return MaskUrlParams(LogSecrets::Mask(url), *names);
}

std::string TickText() {
    return std::to_string(TimeUtil::GetTickCount64());
}

uint64_t EmoticonBound() {
    return AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::Emoticon);
}

}  // namespace Quillmead::Vostrel
