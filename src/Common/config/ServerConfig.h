#pragma once
// [Server] of the global Config.ini: the service's server addresses and a few fixed addresses.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/config/TBaseConfig.h"

class ServerConfig : public TBaseConfig {
public:
    ServerConfig();

    // Keys "VostrelUrls.0", "VostrelUrls.1", ... up to the first empty one; the first entry is
    // the current server (the login overwrites it in memory on a redirect).
    std::vector<std::string> VostrelUrls;
    // Address of the update description; "###" turns the update checks off.
    std::string UpdateUrl = "###";
    std::string WebSiteUrl;
    // Ed25519 public key (the Base64 body of its PEM form) that update packages must be signed
    // with. The default is the key the build was given (VOSTREL_UPDATE_PUBLIC_KEY), none unless
    // one was: without a key no package is applied.
    std::string UpdatePublicKey = BuiltInUpdatePublicKey();
    static std::string BuiltInUpdatePublicKey();

    // Upper bounds of downloads and of an update package's expanded files, in MiB; a value
    // below 1 in the file means the default. Read from any thread.
    enum class DownloadKind { UpdatePackage, Picture, Emoticon, File };
    static constexpr int kDefaultUpdateMaxPackageMB = 256;
    static constexpr int kDefaultUpdateMaxExpandedMB = 512;
    static constexpr int kDefaultMaxPictureDownloadMB = 20;
    static constexpr int kDefaultMaxEmoticonDownloadMB = 10;
    static constexpr int kDefaultMaxFileDownloadMB = 100;
    std::atomic<int> UpdateMaxPackageMB{kDefaultUpdateMaxPackageMB};
    std::atomic<int> UpdateMaxExpandedMB{kDefaultUpdateMaxExpandedMB};
    std::atomic<int> MaxPictureDownloadMB{kDefaultMaxPictureDownloadMB};
    std::atomic<int> MaxEmoticonDownloadMB{kDefaultMaxEmoticonDownloadMB};
    std::atomic<int> MaxFileDownloadMB{kDefaultMaxFileDownloadMB};
    uint64_t MaxDownloadBytes(DownloadKind kind) const;
    uint64_t MaxUpdateExpandedBytes() const;
    std::string AboutUrl;
    std::string ContactUrl;

    // The first configured address, else the built-in default (VOSTREL_SERVICE_URL when set,
    // so a run against the local stand-in service needs no settings file).
    std::string GetFirstServerUrl() const;
    void SetFirstServerUrl(const std::string& url);
    static std::string DefaultServerUrl();

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
