/*
 * Turns small HTTP requests into calls on a running TestService. The constructor registers one
 * handler per route on m_server, but nothing is served until Start puts the listener to work.
 * Handlers that take a body pass it through ParseJson and leave with a 400 and an "error" text at
 * the first problem, before the service is touched. The handlers keep no state of their own:
 * faults, messages, requests and sessions live in the service, which must therefore outlive this
 * object.
 */
#include "ControlEndpoint.h"

#include <httplib.h>
#include <json/json.h>

#include <charconv>

#include "TestService.h"

namespace testservice {

namespace {

// Accepts only an object at the root, so callers may look up members by name without a type check
// of their own: "[1]" is valid JSON and is still refused. On false, error holds the reason.
bool ParseJson(const std::string& text, Json::Value& value, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // JsonCpp reports most syntax errors through the return value but throws on some input, such
    // as nesting beyond its stack limit. Both ways end as false with a reason.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &error)) return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!value.isObject()) {
        error = "a JSON object is expected";
        return false;
    }
    return true;
}

void ReplyJson(httplib::Response& res, const Json::Value& value, int status = 200) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    res.status = status;
    res.set_content(Json::writeString(writer, value), "application/json");
}

void ReplyError(httplib::Response& res, const std::string& error) {
    Json::Value v(Json::objectValue);
    v["error"] = error;
    ReplyJson(res, v, 400);
}

// Compares with FaultKindName instead of holding a second set of names. A kind absent from this
// list cannot be chosen by name, so a new FaultKind has to be added here too. On false, kind is
// unchanged.
bool KindOf(const std::string& name, FaultKind& kind) {
    for (FaultKind k : {FaultKind::DelayOnly, FaultKind::HttpStatus, FaultKind::EmptyBody,
                        FaultKind::ZeroAnswer, FaultKind::DropConnection, FaultKind::WrongPassword}) {
        if (name == FaultKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace

// Fills a local rule and copies it out only after the last check, so a refused text leaves the
// caller's rule as it was. Members that are absent keep the defaults of FaultRule.
bool ControlEndpoint::ParseFault(const std::string& json, FaultRule& rule, std::string& error) {
    Json::Value v;
    if (!ParseJson(json, v, error)) return false;
    // An absent member counts as success and leaves out alone; 2.5, "5" or a number too large for
    // an int is an error.
    const auto integer = [&](const char* name, int& out) {
        if (!v.isMember(name)) return true;
        if (!v[name].isInt()) {
            error = std::string(name) + " must be a whole number";
            return false;
        }
        out = v[name].asInt();
        return true;
    };
    const auto text = [&](const char* name, std::string& out) {
        if (!v.isMember(name)) return true;
        if (!v[name].isString()) {
            error = std::string(name) + " must be a text";
            return false;
        }
        out = v[name].asString();
        return true;
    };
    FaultRule r;
    // Starts from the default kind's own name, so a request without "kind" passes the same lookup
    // as one that has it.
    std::string kind = FaultKindName(r.kind);
    if (!integer("cmd", r.cmd) || !text("path", r.pathPrefix) || !text("kind", kind) ||
        !integer("status", r.status) || !text("body", r.body) || !integer("delayMs", r.delayMs) ||
        !integer("times", r.times))
        return false;
    if (!KindOf(kind, r.kind)) {
        error = "unknown kind \"" + kind + "\"";
        return false;
    }
    // Checked for every kind, and on defaults as well as given values: a status of 99 is refused
    // even where the fault is only a delay. The upper delay is ten minutes.
    if (r.delayMs < 0 || r.delayMs > 600000 || r.status < 100 || r.status > 599) {
        error = "delayMs must lie in 0..600000 and status in 100..599";
        return false;
    }
    rule = r;
    return true;
}

// m_listener takes a reference to *m_server, so m_server must stay declared before it in the
// class. The handlers capture this, which is why the object cannot be copied.
ControlEndpoint::ControlEndpoint(TestService& service)
    : m_service(service), m_server(std::make_unique<httplib::Server>()), m_listener(*m_server) {
    m_server->Post("/faults", [this](const httplib::Request& req, httplib::Response& res) {
        FaultRule rule;
        std::string error;
        if (!ParseFault(req.body, rule, error)) return ReplyError(res, error);
        m_service.AddFault(rule);
        m_service.Log().Info(std::string("control: fault ") + FaultKindName(rule.kind) + " for cmd " +
                             std::to_string(rule.cmd));
        Json::Value v(Json::objectValue);
        // Counted after the rule was added, so it includes the new one and those still held from
        // before.
        v["faults"] = static_cast<Json::UInt64>(m_service.FaultCount());
        ReplyJson(res, v);
    });
    m_server->Delete("/faults", [this](const httplib::Request&, httplib::Response& res) {
        m_service.ClearFaults();
        Json::Value v(Json::objectValue);
        v["faults"] = 0;
        ReplyJson(res, v);
    });
    m_server->Post("/messages", [this](const httplib::Request& req, httplib::Response& res) {
        Json::Value v;
        std::string error;
        if (!ParseJson(req.body, v, error)) return ReplyError(res, error);
        // Looking up a missing member yields null, which is not a string, so absent and wrongly
        // typed members get the same answer.
        if (!v["to"].isString() || !v["xml"].isString())
            return ReplyError(res, "\"to\" and \"xml\" are texts");
        const long long tm = m_service.QueueMessage(v["to"].asString(), v["xml"].asString());
        if (tm < 0) return ReplyError(res, "not queued: a bad fragment or an unknown session or operator");
        Json::Value out(Json::objectValue);
        out["tm"] = static_cast<Json::Int64>(tm);
        ReplyJson(res, out);
    });
    m_server->Get("/requests", [this](const httplib::Request& req, httplib::Response& res) {
        // A negative value means no filter, so cmd=-1 lists the same as leaving cmd out.
        int cmd = -1;
        const std::string wanted = req.get_param_value("cmd");
        if (!wanted.empty()) {
            const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), cmd);
            // The whole text has to be consumed: for "30x" from_chars succeeds with 30 but stops
            // at the x, and the request is refused.
            if (ec != std::errc() || end != wanted.data() + wanted.size())
                return ReplyError(res, "cmd is a number");
        }
        Json::Value out(Json::objectValue);
        Json::Value last(Json::arrayValue);
        size_t count = 0;
        for (const RecordedRequest& r : m_service.RecordedRequests()) {
            if (cmd >= 0 && r.cmd != cmd) continue;
            ++count;
            Json::Value item(Json::objectValue);
            item["method"] = r.method;
            item["path"] = r.path;
            item["cmd"] = r.cmd;
            item["status"] = r.answerStatus;
            item["sessionValid"] = r.sessionValid;
            last.append(item);
            // Drops the oldest entry once a 51st is appended, while count goes on: after 60
            // matches count is 60 and last holds the 11th to the 60th.
            if (last.size() > 50) last.removeIndex(0, nullptr);
        }
        out["count"] = static_cast<Json::UInt64>(count);
        out["last"] = last;
        ReplyJson(res, out);
    });
    m_server->Get("/sessions", [this](const httplib::Request&, httplib::Response& res) {
        Json::Value out(Json::arrayValue);
        for (const SessionInfo& s : m_service.Sessions()) {
            Json::Value item(Json::objectValue);
            item["id"] = s.id;
            item["operatorId"] = s.operatorId;
            item["account"] = s.account;
            out.append(item);
        }
        ReplyJson(res, out);
    });
}

// Stops listening while the members that the handlers reach through this still exist. Stop can run
// a second time here if the owner has already called it.
ControlEndpoint::~ControlEndpoint() {
    Stop();
}

}  // namespace testservice
