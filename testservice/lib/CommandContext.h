#pragma once
// What a command handler sees: the recorded request, the caller's session, the world, and
// the answer it fills in.

#include <json/json.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordedRequest.h"
#include "ServiceLog.h"
#include "SessionStore.h"
#include "World.h"

namespace testservice {

// A body made while it is sent, never held whole: `prefix` and then zero bytes up to `sent`
// bytes in all, under a Content-Length of `announced` (which may lie), or chunked without one.
struct StreamedBody {
    std::string prefix;
    uint64_t sent = 0;
    uint64_t announced = 0;
    bool chunked = false;
};

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<StreamedBody> streamed;  // instead of body
};

class CommandContext {
public:
    CommandContext(World& world, ServiceLog& log, const RecordedRequest& request, Answer& answer)
        : world(world), log(log), request(request), answer(answer) {}

    World& world;
    ServiceLog& log;
    const RecordedRequest& request;
    Answer& answer;
    std::optional<SessionInfo> session;
    bool wrongPasswordFault = false;  // set by a WrongPassword fault rule
    // Whether the service is stopping (set by the service; none: never).
    std::function<bool()> stopping;
    // What Hold waited, in microseconds: a wait for an event, not the handler's work, so it is
    // left out of the request's handling time.
    long long heldUs = 0;

    // Holds the answer until `ready` holds (checked under `lock` whenever `wake` is notified),
    // up to `ms`, or until the service stops; true when `ready` holds.
    bool Hold(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, int ms,
              const std::function<bool()>& ready);

    // A query parameter, else a form field of that name.
    std::string Param(const std::string& name) const;
    bool HasParam(const std::string& name) const;

    void Reply(int status, const std::string& body,
               const std::string& contentType = "text/plain; charset=utf-8");
    void ReplyText(const std::string& body) { Reply(200, body); }
    void ReplyXml(const std::string& xml) { Reply(200, xml, "text/xml; charset=utf-8"); }
    void ReplyJson(const Json::Value& value);
    // {"code":"<code>"} plus "msg" when given: the answer form of the simple commands.
    void ReplyCode(const std::string& code, const std::string& message = "");
    void SetHeader(const std::string& name, const std::string& value);
    void ReplyStreamed(const StreamedBody& body, const std::string& contentType = "application/octet-stream");
};

}  // namespace testservice
