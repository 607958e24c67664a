#include "platform/cab/UpdateDescription.h"

#include <tinyxml2.h>

#include <mutex>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

// The version used in place of the built-in one when set; the tests set it
// (tests/platform/cab/UpdateDescriptionTestAccess.h).
namespace UpdateDescriptionState {

std::mutex g_versionLock;

std::string g_versionOverride;

}  // namespace UpdateDescriptionState

namespace {

using UpdateDescriptionState::g_versionLock;
using UpdateDescriptionState::g_versionOverride;
}  // namespace

std::optional<UpdateDescription> ParseUpdateDescription(const std::string& text, std::string* error) {
    UpdateDescription d;
    std::string section;
    bool sawUpdate = false;
    UpdateFileEntry* file = nullptr;
    for (std::string line : StringUtil::Split(text, '\n')) {
        line = StringUtil::Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                if (error) *error = "broken section header";
                return std::nullopt;
            }
            section = StringUtil::LowerCase(line.substr(1, line.size() - 2));
            file = nullptr;
            if (section == "update") sawUpdate = true;
            if (StringUtil::StartsWith(section, "file")) {
                d.files.emplace_back();
                file = &d.files.back();
            }
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = StringUtil::LowerCase(StringUtil::Trim(line.substr(0, eq)));
        const std::string value = StringUtil::Trim(line.substr(eq + 1));
        if (section == "update") {
            if (key == "version") d.version = value;
            if (key == "md5") d.md5 = StringUtil::LowerCase(value);
            if (key == "signature") d.signature = value;
            if (key == "rollback") d.rollback = value == "1" || StringUtil::LowerCase(value) == "true";
            if (key == "whatsnew") {
                std::string xml;
                d.whatsNew = Base64Decode(value, xml) ? xml : std::string();
            }
        } else if (file) {
            if (key == "url") file->url = value;
            if (key == "newversion") file->newVersion = value;
            if (key == "localversion") file->localVersion = value;
        }
    }
    if (!sawUpdate || d.version.empty() || d.files.empty() || d.files.front().url.empty()) {
        if (error) *error = "no [Update] section, version or package";
        return std::nullopt;
    }
    return d;
}

std::string WriteUpdateDescription(const UpdateDescription& d) {
    std::string text = "[Update]\nVersion=" + d.version + "\nMd5=" + d.md5 + "\nSignature=" + d.signature +
                       "\nWhatsNew=" + Base64Encode(d.whatsNew) + "\n" + (d.rollback ? "Rollback=1\n" : "");
    for (size_t i = 0; i < d.files.size(); ++i) {
        text += "[File" + std::to_string(i + 1) + "]\nUrl=" + d.files[i].url +
                "\nNewVersion=" + d.files[i].newVersion + "\nLocalVersion=" + d.files[i].localVersion + "\n";
    }
    return text;
}

std::optional<std::array<long long, 4>> ParseVersion(const std::string& text) {
    const std::vector<std::string> parts = StringUtil::Split(StringUtil::Trim(text), '.');
    if (parts.size() != 4) return std::nullopt;
    std::array<long long, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        if (parts[i].empty() || parts[i].find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        int64_t n = 0;
        if (!StringUtil::TryStrToInt64(parts[i], n)) return std::nullopt;
        v[i] = n;
    }
    return v;
}

std::string GetExeVersion() {
    std::lock_guard<std::mutex> g(g_versionLock);
    return g_versionOverride.empty() ? std::string(VOSTREL_PROGRAM_VERSION) : g_versionOverride;
}

int OfferKind(const std::string& offered, const std::string& running) {
    if (offered == running) return 0;
    const auto a = ParseVersion(offered);
    const auto b = ParseVersion(running);
    // An offer that cannot be read is no update (and never a rollback to "0.0.0.0").
    if (!a || !b) return 0;
    if (*a == *b) return 0;
    return *a < *b ? 2 : 1;
}

int OfferKindOf(const UpdateDescription& description, const std::string& running, std::string* reason) {
    const int kind = OfferKind(description.version, running);
    if (kind == 2 && !description.rollback) {
        if (reason) *reason = "an older version without the rollback mark is no rollback";
        return 0;
    }
    if (kind == 1 && description.rollback) {
        if (reason) *reason = "a newer version carries the rollback mark";
        return 0;
    }
    if (kind == 0 && reason)
        *reason = ParseVersion(description.version) ? "the running version" : "no version";
    return kind;
}

AfterUpdateArgument ParseAfterUpdateArgument(const std::string& firstArgument, const std::string& running) {
    AfterUpdateArgument r;
    const std::string arg = StringUtil::Trim(firstArgument);
    const std::string lower = StringUtil::LowerCase(arg);
    if (lower.find("updatesuccess") == std::string::npos &&
        lower.find("rollbacksuccess") == std::string::npos)
        return r;
    r.present = true;
    r.rollback = lower.find("rollbacksuccess") != std::string::npos;
    const size_t prefix = r.rollback ? 16 : 14;
    r.version = StringUtil::Trim(arg.size() > prefix ? arg.substr(prefix) : std::string());
    r.succeeded = r.version.empty() || r.version == running;
    return r;
}

std::string GetWhatsNewText(const std::string& xml, const std::string& language) {
    if (xml.empty()) return xml;
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        LOG_ERROR("doc.Parse error", doc.ErrorStr() ? doc.ErrorStr() : "");
        return xml;
    }
    const std::string lang = (language == "en" || language == "zh_TW") ? language : "zh";
    const tinyxml2::XMLElement* content = doc.FirstChildElement("content");
    for (const tinyxml2::XMLElement* e = content ? content->FirstChildElement("whatsnew") : nullptr; e;
         e = e->NextSiblingElement("whatsnew")) {
        const char* attr = e->Attribute("language");
        if (!attr || lang != attr) continue;
        const tinyxml2::XMLNode* child = e->FirstChild();
        if (child && child->ToText() && child->Value()) return child->Value();
        return xml;
    }
    return xml;
}

}  // namespace Quillmead::Vostrel
