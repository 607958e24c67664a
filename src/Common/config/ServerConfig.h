#pragma once
// [Server] of the global Config.ini: the service's server addresses and a few fixed addresses.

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
    // with; the built-in default is the key the service signs with.
    std::string UpdatePublicKey = kDefaultUpdatePublicKey;
    static constexpr const char* kDefaultUpdatePublicKey =
        "MCowBQYDK2VwAyEAl3CPdlngqvuv5ogdilVDxJPgTVQhCBS7bF6vmCLf9EI=";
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
