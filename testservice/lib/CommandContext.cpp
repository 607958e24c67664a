#include "CommandContext.h"

#include <algorithm>
#include <chrono>

namespace testservice {

std::string CommandContext::Param(const std::string& name) const {
    if (request.HasParam(name)) {
        return request.Param(name);
    }
    return request.Form(name);
}

bool CommandContext::HasParam(const std::string& name) const {
    if (request.HasParam(name)) {
        return true;
    }
    for (const auto& field : request.form) {
        if (field.first == name) {
            return true;
        }
    }
    return false;
}

bool CommandContext::Hold(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, int ms,
                          const std::function<bool()>& ready) {
    // In short slices, so that a stopping service never waits long for a held answer.
    constexpr auto kSlice = std::chrono::milliseconds(20);
    const auto from = std::chrono::steady_clock::now();
    const auto until = from + std::chrono::milliseconds(ms);
    bool done = ready();
    while (!done && !(stopping && stopping())) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) break;
        done = wake.wait_for(lock, std::min<std::chrono::steady_clock::duration>(until - now, kSlice), ready);
    }
    heldUs += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - from)
                  .count();
    return done;
}

void CommandContext::Reply(int status, const std::string& body, const std::string& contentType) {
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
}

void CommandContext::ReplyJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    Reply(200, Json::writeString(builder, value), "application/json; charset=utf-8");
}

void CommandContext::ReplyCode(const std::string& code, const std::string& message) {
    Json::Value value(Json::objectValue);
    value["code"] = code;
    if (!message.empty()) {
        value["msg"] = message;
    }
    ReplyJson(value);
}

void CommandContext::SetHeader(const std::string& name, const std::string& value) {
    answer.headers.emplace_back(name, value);
}

void CommandContext::ReplyStreamed(const StreamedBody& body, const std::string& contentType) {
    answer.status = 200;
    answer.body.clear();
    answer.contentType = contentType;
    answer.streamed = body;
}

}  // namespace testservice
