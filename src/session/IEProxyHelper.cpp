#include "session/IEProxyHelper.h"

#include <cstdlib>

#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string IEProxyHelper::FromEnvironmentValue(const std::string& value) {
    std::string text = StringUtil::Trim(value);
    size_t scheme = text.find("://");
    if (scheme != std::string::npos) text = text.substr(scheme + 3);
    size_t slash = text.find('/');
    if (slash != std::string::npos) text = text.substr(0, slash);
    // Credentials never leave the environment through this text.
    size_t at = text.rfind('@');
    if (at != std::string::npos) text = text.substr(at + 1);
    return text;
}

std::string IEProxyHelper::GetProxyServer() {
    std::string noProxy = StringUtil::Trim(Env("no_proxy").empty() ? Env("NO_PROXY") : Env("no_proxy"));
    if (noProxy == "*") return "";
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY"}) {
        std::string value = Env(name);
        if (!StringUtil::Trim(value).empty()) return FromEnvironmentValue(value);
    }
    return "";
}

bool IEProxyHelper::IsProxyEnabled() {
    return !GetProxyServer().empty();
}

std::string IEProxyHelper::HostOf(const std::string& proxyText) {
    size_t colon = proxyText.find(':');
    return colon == std::string::npos ? std::string() : proxyText.substr(0, colon);
}

int IEProxyHelper::PortOf(const std::string& proxyText) {
    size_t colon = proxyText.find(':');
    std::string text = colon == std::string::npos ? proxyText : proxyText.substr(colon + 1);
    int64_t port = 0;
    if (!StringUtil::TryStrToInt64(text, port) || port < 0 || port > 65535) {
        LOG_INFO("IEProxyHelper 1 StrToInt exception", "'" + text + "' is not a valid integer value");
        return 0;
    }
    return static_cast<int>(port);
}

std::string IEProxyHelper::GetProxyHost() {
    return HostOf(GetProxyServer());
}

int IEProxyHelper::GetProxyPort() {
    return PortOf(GetProxyServer());
}

}  // namespace Quillmead::Vostrel
