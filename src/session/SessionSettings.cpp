#include "session/SessionSettings.h"

#include "Common/config/AppConfig.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"
#include "session/IEProxyHelper.h"
#include "session/Loginer.h"

namespace Quillmead::Vostrel::SessionSettings {

namespace {

constexpr int kConnectTimeMs = 5000;

void ApplyHttp(const GeneralConfig& general) {
    const HttpSettings http = HttpSettingsOf(general);
    SessionContext::GetInstance().SetHttpSettings(http);
    // Requests made without the session's set-up start with the same limits.
    Net::HttpRequestFactory::SetDefaultTimeouts(
        Net::HttpTimeouts{http.readTimeMs, http.connectTimeMs, http.timerTimeMs});
}

}  // namespace

HttpSettings HttpSettingsOf(const GeneralConfig& general) {
    HttpSettings http;
    if (general.iHttpMaxReadTime > 0) http.readTimeMs = general.iHttpMaxReadTime;
    if (general.iHttpTimerTimeOut > 0) http.timerTimeMs = general.iHttpTimerTimeOut;
    http.connectTimeMs = kConnectTimeMs;
    return http;
}

ProxySettings ProxySettingsOf(const ProxyConfig& proxy) {
    ProxySettings out;
    out.type = proxy.Type;
    out.user = proxy.User;
    out.password = proxy.Password;
    if (proxy.Type == 1) {
        out.server = IEProxyHelper::IsProxyEnabled() ? IEProxyHelper::GetProxyHost() : std::string();
        out.port = out.server.empty() ? 0 : IEProxyHelper::GetProxyPort();
    } else {
        out.server = proxy.Server;
        out.port = proxy.Port;
    }
    // A proxy without an address would send every request nowhere.
    if (out.type != 0 && (out.server.empty() || out.port <= 0 || out.port > 65535)) {
        LOG_WARN(VPOS,
                 "proxy type " + std::to_string(proxy.Type) + " without a usable address: no proxy used");
        out.type = 0;
    }
    return out;
}

void ApplySection(const TBaseConfig& section) {
    SessionContext& ctx = SessionContext::GetInstance();
    if (auto* general = dynamic_cast<const GeneralConfig*>(&section)) {
        ApplyHttp(*general);
    } else if (auto* proxy = dynamic_cast<const ProxyConfig*>(&section)) {
        ctx.SetProxySettings(ProxySettingsOf(*proxy));
    } else if (auto* evalue = dynamic_cast<const EvalueConfig*>(&section)) {
        ctx.SetViewInstantTyping(evalue->IsViewInstantTyping);
    }
}

void Apply() {
    ApplySection(*AppConfig::GetGeneralConfig());
    ApplySection(*AppConfig::GetProxyConfig());
    ApplySection(*AppConfig::GetEvalueConfig());
}

void ApplyLoginResult(const LoginDoneEventArgs& result) {
    ApplyLoginRedirect(result);
    if (result.connectTimeout > 0) AppConfig::GetGeneralConfig()->ApplyLoginTimeouts(result.connectTimeout);
    Apply();
}

void Install() {
    Apply();
    TBaseConfig::SetChangeObserver([](const TBaseConfig& section) { ApplySection(section); });
}

}  // namespace Quillmead::Vostrel::SessionSettings
