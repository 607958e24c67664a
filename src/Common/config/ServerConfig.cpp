#include "Common/config/ServerConfig.h"

#include <cstdlib>

#include "Common/StringUtil.h"
#include "platform/ini/IniFile.h"

namespace {

const char* const kSection = "Server";
const char* const kBuiltInServer = "http://127.0.0.1:18080";

std::string UrlKey(size_t i) {
    return "VostrelUrls." + std::to_string(i);
}

struct Bound {
    const char* key;
    std::atomic<int> ServerConfig::*field;
    int fallback;
};

const Bound kBounds[] = {
    {"UpdateMaxPackageMB", &ServerConfig::UpdateMaxPackageMB, ServerConfig::kDefaultUpdateMaxPackageMB},
    {"UpdateMaxExpandedMB", &ServerConfig::UpdateMaxExpandedMB, ServerConfig::kDefaultUpdateMaxExpandedMB},
    {"MaxPictureDownloadMB", &ServerConfig::MaxPictureDownloadMB, ServerConfig::kDefaultMaxPictureDownloadMB},
    {"MaxEmoticonDownloadMB", &ServerConfig::MaxEmoticonDownloadMB,
     ServerConfig::kDefaultMaxEmoticonDownloadMB},
    {"MaxFileDownloadMB", &ServerConfig::MaxFileDownloadMB, ServerConfig::kDefaultMaxFileDownloadMB},
};

uint64_t Mebibytes(int value, int fallback) {
    return static_cast<uint64_t>(value > 0 ? value : fallback) << 20;
}

}  // namespace

ServerConfig::ServerConfig() : TBaseConfig(kSection) {}

std::string ServerConfig::BuiltInUpdatePublicKey() {
    return VOSTREL_UPDATE_PUBLIC_KEY;
}

uint64_t ServerConfig::MaxDownloadBytes(DownloadKind kind) const {
    switch (kind) {
        case DownloadKind::UpdatePackage:
            return Mebibytes(UpdateMaxPackageMB.load(), kDefaultUpdateMaxPackageMB);
        case DownloadKind::Picture:
            return Mebibytes(MaxPictureDownloadMB.load(), kDefaultMaxPictureDownloadMB);
        case DownloadKind::Emoticon:
            return Mebibytes(MaxEmoticonDownloadMB.load(), kDefaultMaxEmoticonDownloadMB);
        case DownloadKind::File:
            return Mebibytes(MaxFileDownloadMB.load(), kDefaultMaxFileDownloadMB);
    }
    return Mebibytes(0, kDefaultMaxFileDownloadMB);
}

uint64_t ServerConfig::MaxUpdateExpandedBytes() const {
    return Mebibytes(UpdateMaxExpandedMB.load(), kDefaultUpdateMaxExpandedMB);
}

std::string ServerConfig::DefaultServerUrl() {
    const char* env = std::getenv("VOSTREL_SERVICE_URL");
    return env && *env ? env : kBuiltInServer;
}

std::string ServerConfig::GetFirstServerUrl() const {
    return VostrelUrls.empty() ? DefaultServerUrl() : VostrelUrls.front();
}

void ServerConfig::SetFirstServerUrl(const std::string& url) {
    if (VostrelUrls.empty()) {
        VostrelUrls.push_back(url);
    } else {
        VostrelUrls.front() = url;
    }
}

void ServerConfig::ReadConfig(const IniFile& ini) {
    // The list is numbered keys; a single "VostrelUrls.0" holding a comma list (an older way of
    // writing it) is read as that list too.
    VostrelUrls.clear();
    for (size_t i = 0;; ++i) {
        std::string url = StringUtil::Trim(ini.ReadString(kSection, UrlKey(i), ""));
        if (url.empty()) break;
        for (const auto& part : StringUtil::Split(url, ',')) {
            std::string u = StringUtil::Trim(part);
            if (!u.empty()) VostrelUrls.push_back(u);
        }
    }
    UpdateUrl = ini.ReadString(kSection, "UpdateUrl", "###");
    WebSiteUrl = ini.ReadString(kSection, "WebSiteUrl", "");
    UpdatePublicKey = ini.ReadString(kSection, "UpdatePublicKey", BuiltInUpdatePublicKey());
    AboutUrl = ini.ReadString(kSection, "AboutUrl", "");
    ContactUrl = ini.ReadString(kSection, "ContactUrl", "");
    for (const Bound& b : kBounds) {
        const int value = ini.ReadInteger(kSection, b.key, b.fallback);
        (this->*b.field) = value > 0 ? value : b.fallback;
    }
}

void ServerConfig::WriteConfig(IniFile& ini) {
    for (size_t i = 0; ini.ValueExists(kSection, UrlKey(i)); ++i) ini.DeleteKey(kSection, UrlKey(i));
    for (size_t i = 0; i < VostrelUrls.size(); ++i) ini.WriteString(kSection, UrlKey(i), VostrelUrls[i]);
    ini.WriteString(kSection, "UpdateUrl", UpdateUrl);
    ini.WriteString(kSection, "WebSiteUrl", WebSiteUrl);
    if (UpdatePublicKey != BuiltInUpdatePublicKey())
        ini.WriteString(kSection, "UpdatePublicKey", UpdatePublicKey);
    ini.WriteString(kSection, "AboutUrl", AboutUrl);
    ini.WriteString(kSection, "ContactUrl", ContactUrl);
    // Bounds are written only when changed: files keep their keys as before.
    for (const Bound& b : kBounds) {
        const int value = (this->*b.field).load();
        if (value != b.fallback) ini.WriteInteger(kSection, b.key, value);
    }
}
