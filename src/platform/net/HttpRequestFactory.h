#pragma once
// Makes the request objects and holds what they share: the session cookie of the current
// login, the default time-outs and an optional CA bundle.

#include <mutex>
#include <string>

#include "platform/net/HttpRequest.h"

namespace Quillmead::Net {

class HttpRequestFactory {
public:
    // sharedSession: start with the process-wide session cookie (every request but the
    // login's). The name is kept for the callers and not used.
    static HttpRequestPtr CreateIndyHttpRequest(bool sharedSession, const std::string& name = "");
    // The session id of the latest login, sent by requests created afterwards.
    static void NotifyUpdateSessionCookie(const std::string& sessionId);
    static std::string GetSessionCookie();

    // The session-cookie filter that new requests start with (see HttpRequest).
    static void SetDefaultSessionUrlFilter(SessionUrlFilter filter);
    static SessionUrlFilter GetDefaultSessionUrlFilter();

    static void SetDefaultTimeouts(const HttpTimeouts& timeouts);
    static HttpTimeouts GetDefaultTimeouts();
    // A CA bundle that new requests verify servers with; empty: the system's store.
    static void SetDefaultCaBundle(const std::string& path);
    static std::string GetDefaultCaBundle();

    // The token every request also obeys: cancelling it ends every exchange under way in the
    // process at once and makes later ones fail (the program does it when it stops). Allow
    // undoes it.
    static CancelTokenPtr ProcessCancelToken();
    static void CancelAllRequests();
    static void AllowRequests();
};

}  // namespace Quillmead::Net
