#pragma once
// A fault the stand-in plays on matching requests, to drive the client's failure paths.

#include <string>

namespace testservice {

enum class FaultKind {
    DelayOnly,          // answer normally after delayMs
    HttpStatus,         // answer with status (502, 400, ...) and body
    EmptyBody,          // 200 with nothing in it
    ZeroAnswer,         // 200 "0"
    DropConnection,     // close the connection before the answer's body
    DropAfterHandling,  // handle the request, then close the connection: the answer is lost
    WrongPassword,      // the login is refused as if the password were wrong
};

struct FaultRule {
    int cmd = -1;            // command number to match; -1 matches any request
    std::string pathPrefix;  // request path prefix to match; "" matches any path
    FaultKind kind = FaultKind::HttpStatus;
    int status = 502;
    std::string body;
    int delayMs = 0;  // added before any kind of answer
    int times = -1;   // number of requests it applies to; -1 until cleared

    static FaultRule Command(int cmd, FaultKind kind, int times = -1) {
        FaultRule rule;
        rule.cmd = cmd;
        rule.kind = kind;
        rule.times = times;
        return rule;
    }
    static FaultRule Path(const std::string& prefix, FaultKind kind, int times = -1) {
        FaultRule rule;
        rule.pathPrefix = prefix;
        rule.kind = kind;
        rule.times = times;
        return rule;
    }
    FaultRule& WithStatus(int code) {
        status = code;
        return *this;
    }
    FaultRule& WithDelay(int ms) {
        delayMs = ms;
        return *this;
    }
};

const char* FaultKindName(FaultKind kind);

}  // namespace testservice
