#pragma once
// What the program plugs into the networking layer: the URL hook that completes every request
// address, the failure hook that moves to the next command domain after a failed GET, the
// set-up of each new request object, and the networking layer's log callbacks.

#include <string>

#include "platform/net/HttpRequest.h"

namespace Quillmead::Vostrel {

// Placeholder of request paths for the current command domain.
inline constexpr const char* kCmdDomainPlaceholder = "#####";

// Fills the networking layer's log table with the four callbacks below and limits the shared
// session cookie to the service's own servers. Called once at start-up.
void InstallCommLogHandlers();
void CommLogDebug(const std::string& category, const std::string& message);
void CommLogInfo(const std::string& category, const std::string& message);
void CommLogWarn(const std::string& category, const std::string& message);
void CommLogError(const std::string& category, const std::string& message);

// Hooks (when withHooks), the session id (when withSession), the [Proxy] proxy when its type
// is not 0, the [General] time-outs, and the rule that the session cookie goes only to the
// service's servers. Nothing for a null request.
void SetupHttpRequest(Net::HttpRequest* request, bool withSession, bool withHooks);
void PrepareHttpRequest(Net::HttpRequest* request, bool withSession);
inline void PrepareHttpRequest(const Net::HttpRequestPtr& request, bool withSession) {
    PrepareHttpRequest(request.get(), withSession);
}
inline void SetupHttpRequest(const Net::HttpRequestPtr& request, bool withSession, bool withHooks) {
    SetupHttpRequest(request.get(), withSession, withHooks);
}

// The address to send for a request address: the command domain in place of the placeholder,
// the fixed fast-server address in front of other relative paths, and the session's request
// parameters ("tm", "loginServerUrl", "appKey", "companyID", "operatorIDEx"). An absolute
// address of a host that is not one of the service's servers is sent exactly as given.
std::string RewriteRequestUrl(const std::string& url);
// After a failed GET: the next command domain becomes current.
void OnRequestGetFailed();

}  // namespace Quillmead::Vostrel
