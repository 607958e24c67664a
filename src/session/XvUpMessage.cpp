#include "session/XvUpMessage.h"

#include <json/json.h>

#include <chrono>
#include <ctime>
#include <exception>
#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/JsonRead.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

// The member of a JSON object answer as text: a string without its quotes, a number or a
// boolean as written. Empty when the answer is no JSON object or lacks the member.
std::string JsonMemberText(const std::string& text, const char* name) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, text, root, errors) || !root.isObject()) return "";
    const Json::Value& v = root[name];
    if (v.isString()) return v.asString();
    if (v.isIntegral() || v.isDouble() || v.isBool()) {
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        return Json::writeString(w, v);
    }
    return "";
}

std::string SessionText() {
    return "JSessionID=" + SessionContext::GetInstance().GetSessionId();
}

std::string Masked(const std::string& address) {
    return Net::MaskSecretsInUrl(address);
}

}  // namespace

namespace {
// The creation tick needs only the resolution of a system tick; the coarse clock is read
// without the cost of the precise one, and every command reads it.
uint64_t CoarseTickMs() {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return XvUpMessage::TickCountMs();
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}
}  // namespace

XvUpMessage::XvUpMessage() : createTick(CoarseTickMs()) {}

std::string XvUpMessage::GetRequestUrl() const {
    return "";
}

void XvUpMessage::ToSend() {}

uint64_t XvUpMessage::TickCountMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void XvUpMessage::QueueTask(Task task, const std::string& position) const {
    if (useMessageQueue)
        dispatch_async_message_serial(std::move(task), position);
    else
        dispatch_async_serial(std::move(task), position);
}

std::string XvUpMessage::FullAddress(const std::string& path) {
    return SessionContext::GetInstance().GetServerAddresses()->GetFastServerUrl() + path;
}

Net::HttpRequestPtr XvUpMessage::NewRequest() {
    Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(request, true);
    return request;
}

bool XvUpMessage::GetAnswer(const std::string& path, std::string& answer, std::string& address) {
    address = FullAddress(path);
    bool ok = false;
    try {
        ok = NewRequest()->Get(address, answer, nullptr, 0, 0);
    } catch (const std::exception& e) {
        LOG_ERROR("XvUpMessage::InternalGet http->Get", std::string(e.what()) + " Url:" + Masked(address));
        answer.clear();
        return false;
    }
    if (!ok) {
        LOG_INFO("XvUpMessage::InternalGet http->Get failed:",
                 SessionText() + " url=" + Masked(address) + " time out");
        answer.clear();
        return false;
    }
    return true;
}

bool XvUpMessage::InternalGet(const std::string& path) {
    std::string answer, address;
    if (!GetAnswer(path, answer, address)) return false;
    if (answer.empty() || answer == "0") return false;
    std::string code = JsonMemberText(answer, "code");
    if (code == "200") return true;
    if (!code.empty()) return false;
    int64_t value = 0;
    if (!Net::ParseDecimalAnswer(answer, value)) {
        LOG_ERROR("XvUpMessage::InternalGet StrToInt64",
                  "'" + answer + "' is not a valid integer value Url:" + Masked(address));
        return false;
    }
    return value != 0;
}

bool XvUpMessage::InternalGet(const std::string& path, std::string& answer) {
    std::string text, address;
    if (!GetAnswer(path, text, address)) {
        answer.clear();
        return false;
    }
    if (text.empty()) return false;
    answer = text;
    return JsonMemberText(text, "code") == "200";
}

bool XvUpMessage::InternalGetText(const std::string& path, std::string& answer) {
    std::string text, address;
    if (!GetAnswer(path, text, address)) {
        answer.clear();
        return false;
    }
    if (text.empty() || text == "0") return false;
    answer = text;
    return true;
}

int64_t XvUpMessage::Get_MSG(const std::string& path) {
    std::string address = FullAddress(path);
    HttpSettings http = SessionContext::GetInstance().GetHttpSettings();
    try {
        return NewRequest()->Get_MSG(address, http.readTimeMs, http.connectTimeMs, http.timerTimeMs);
    } catch (const std::exception& e) {
        LOG_ERROR("XvUpMessage::Get_MSG http_MSG->Get_MSG",
                  std::string(e.what()) + " Url:" + Masked(address));
        return 0;
    }
}

int64_t XvUpMessage::InternalPost(const std::string& path, const Net::FormFields& fields) {
    std::string address = FullAddress(path);
    std::string answer;
    if (!NewRequest()->Post(address, fields, answer)) {
        if (!fields.empty()) LOG_DEBUG("POST failed content still try:", fields.begin()->first);
        return 0;
    }
    LOG_DEBUG("SendingLiveMessageAgent.InternalPost",
              SessionText() + " ret=" + answer + " url=" + Masked(address));
    int64_t value = 0;
    if (!Net::ParseDecimalAnswer(answer, value)) {
        LOG_INFO("SendingLiveMessageAgent::InternalPost", "'" + answer + "' is not a valid integer value");
        return 0;
    }
    return value;
}

bool XvUpMessage::PostMsgContent(const std::string& path, const std::string& text,
                                 const std::string& quoteData, std::string& codeText) {
    Net::FormFields fields;
    fields["msgContent"] = EncodeHelper::URLEncode(text);
    if (!quoteData.empty()) fields["quoteData"] = quoteData;
    HttpSettings http = SessionContext::GetInstance().GetHttpSettings();
    int64_t code = NewRequest()->PostForm(FullAddress(path), fields, http.readTimeMs, http.connectTimeMs,
                                          http.timerTimeMs);
    codeText = std::to_string(code);
    return code != 0;
}

int64_t XvUpMessage::InternalPostForm(const std::string& path, const Net::FormFields& fields) {
    SessionContext& ctx = SessionContext::GetInstance();
    Net::HttpRequestPtr request = NewRequest();
    // The preparation has applied the proxy when one is configured; a disabled proxy is not
    // applied here either.
    request->SetSessionId(ctx.GetSessionId());
    HttpSettings http = ctx.GetHttpSettings();
    return request->PostForm(FullAddress(path), fields, http.readTimeMs, http.connectTimeMs,
                             http.timerTimeMs);
}

std::string XvUpMessage::PostStream(const std::string& path, std::istream* stream,
                                    const std::string& contentType) {
    if (!stream) return "";
    std::string answer;
    NewRequest()->PostData(FullAddress(path), *stream, answer, contentType);
    return answer;
}

}  // namespace Quillmead::Vostrel
