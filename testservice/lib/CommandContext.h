#pragma once
// What a command handler sees: the recorded request, the caller's session, the world, and
// the answer it fills in.

#include <json/json.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordedRequest.h"
#include "ServiceLog.h"
#include "SessionStore.h"
#include "World.h"

namespace testservice {

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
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
};

}  // namespace testservice
