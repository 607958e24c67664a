#include "CommandContext.h"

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
