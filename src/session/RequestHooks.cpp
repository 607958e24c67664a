#include "session/RequestHooks.h"

#include <cctype>

#include "Common/EncodingUtil.h"
#include "platform/net/CommLogHandlers.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

bool IsServiceUrlFilter(const std::string& url) {
    return SessionContext::GetInstance().IsServiceUrl(url);
}

// Requests made by the factory carry the shared session cookie; limit it from the start.
[[maybe_unused]] const bool kCookieFilterInstalled =
    (Net::HttpRequestFactory::SetDefaultSessionUrlFilter(&IsServiceUrlFilter), true);

// The value is encoded like every other request value: an id with a blank or "&" must not
// cut the address into other parameters (plain ids go out unchanged).
void AppendParam(std::string& url, const char* name, const std::string& value) {
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += name;
    url += '=';
    url += EncodeHelper::Encode2URLParamValue(value);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void CommLogDebug(const std::string& category, const std::string& message) {
    LOG_DEBUG(category, message);
}
void CommLogInfo(const std::string& category, const std::string& message) {
    LOG_INFO(category, message);
}
void CommLogWarn(const std::string& category, const std::string& message) {
    LOG_WARN(category, message);
}
void CommLogError(const std::string& category, const std::string& message) {
    LOG_ERROR(category, message);
}

void InstallCommLogHandlers() {
    Net::CommLogHandlers::GetInstance().Set(&CommLogDebug, &CommLogInfo, &CommLogWarn, &CommLogError);
    Net::HttpRequestFactory::SetDefaultSessionUrlFilter(&IsServiceUrlFilter);
}

void SetupHttpRequest(Net::HttpRequest* request, bool withSession, bool withHooks) {
    if (!request) return;
    SessionContext& ctx = SessionContext::GetInstance();
    if (withHooks) {
        request->OnRewriteUrl = &RewriteRequestUrl;
        request->OnGetFailed = &OnRequestGetFailed;
    }
    request->SetSessionUrlFilter(&IsServiceUrlFilter);
    if (withSession) request->SetSessionId(ctx.GetSessionId());
    ProxySettings proxy = ctx.GetProxySettings();
    if (proxy.type != 0) request->SetProxy(proxy.server, proxy.port, proxy.user, proxy.password);
    HttpSettings http = ctx.GetHttpSettings();
    request->SetTimeouts(Net::HttpTimeouts{http.readTimeMs, http.connectTimeMs, http.timerTimeMs});
}

void PrepareHttpRequest(Net::HttpRequest* request, bool withSession) {
    SetupHttpRequest(request, withSession, true);
}

std::string RewriteRequestUrl(const std::string& url) {
    SessionContext& ctx = SessionContext::GetInstance();
    bool absolute = Net::HasUrlScheme(url);
    // Addresses named by server data (pictures, icons, other hosts) get nothing of the
    // session: no cookie (see the request's filter) and none of the parameters below.
    if (absolute && !ctx.IsServiceUrl(url)) return url;

    std::shared_ptr<IServerAddresses> servers = ctx.GetServerAddresses();
    std::string domain = servers->GetCurCmdDomain();
    std::string full = url;
    AppendParam(full, "tm", std::to_string(ctx.GetServerTimestamp()));
    AppendParam(full, "loginServerUrl", domain);

    // The probes of the server detector and the login carry their absolute address.
    if ((Contains(full, "cmd=327&") || Contains(full, "cmd=342&") || Contains(full, "cmd=301&")) &&
        Contains(Lower(url), "http"))
        return full;

    if (Contains(url, kCmdDomainPlaceholder)) {
        std::string stripped;
        stripped.reserve(full.size());
        for (size_t pos = 0;;) {
            size_t hit = full.find(kCmdDomainPlaceholder, pos);
            stripped.append(full, pos, hit == std::string::npos ? std::string::npos : hit - pos);
            if (hit == std::string::npos) break;
            pos = hit + 5;
        }
        full = domain + stripped;
        AppendParam(full, "appKey", servers->GetAppKey());
    } else if (!absolute) {
        full = servers->GetFixedFastServerUrl() + full;
    }

    if (!Contains(full, "companyID=")) AppendParam(full, "companyID", ctx.GetCompanyId());
    if (!Contains(full, "operatorID=") && !Contains(full, "Operator=")) {
        if (std::optional<std::string> op = ctx.GetCurrentOperatorId())
            AppendParam(full, "operatorIDEx", *op);
    }
    return full;
}

void OnRequestGetFailed() {
    std::shared_ptr<IServerAddresses> servers = SessionContext::GetInstance().GetServerAddresses();
    std::string current = servers->GetCurCmdDomain();
    LOG_INFO("IndyHttpRequest Get failed", current);
    servers->GenerateNewCmdDomains(current);
    LOG_INFO("IndyHttpRequest Get Curr", servers->GetCurCmdDomain());
}

}  // namespace Quillmead::Vostrel
