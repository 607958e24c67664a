#include "XvUpCommand/Chat/CPushJsonInformation.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string_view>

#include "Common/EncodingUtil.h"
#include "Common/JsonRead.h"
#include "Common/PageJson.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/MsgJson.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

bool ParseObject(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!ReadJson(*reader, text, root, errors)) {
        LOG_WARN("IsCode200", "lpJsonRoot is null");
        return false;
    }
    if (!root.isObject()) {
        LOG_WARN("IsCode200", "rootObj is null");
        return false;
    }
    return true;
}

std::string TextOf(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isIntegral()) return JsonIntegerText(v);
    return "";
}

// The end of the JSON value that starts at `at` (a string, a number or word, an array or an
// object); npos when the text ends inside it.
size_t ValueEnd(const std::string& text, size_t at) {
    if (at >= text.size()) return std::string::npos;
    if (text[at] == '"') {
        for (size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        return std::string::npos;
    }
    if (text[at] != '{' && text[at] != '[') {
        size_t i = at;
        while (i < text.size() && std::string_view(",}] \t\r\n").find(text[i]) == std::string_view::npos) ++i;
        return i;
    }
    int depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = ValueEnd(text, i);
            if (end == std::string::npos) return end;
            i = end - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The text without the blanks between tokens (strings kept as written).
std::string Compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            out.append(text.substr(i, std::min(j, text.size() - 1) - i + 1));
            i = j;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            out += c;
        }
    }
    return out;
}

// The card's JSON with its "deadline" set to `useTime` and moved to the end, every other member
// kept in its place (JsonCpp would sort them); "" when the text is no object or has no
// "deadline".
std::string WithDeadlineLast(const std::string& text, const std::string& useTime) {
    Json::Value root;
    if (!PageJson::Parse(text, &root) || !root.isObject() || !root.isMember("deadline")) return "";
    std::string out = "{";
    size_t at = text.find('{') + 1;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n,", at);
        if (at == std::string::npos || text[at] == '}') break;
        const size_t keyEnd = ValueEnd(text, at);
        const size_t colon = keyEnd == std::string::npos ? keyEnd : text.find(':', keyEnd);
        if (colon == std::string::npos) return "";
        const size_t valueAt = text.find_first_not_of(" \t\r\n", colon + 1);
        const size_t valueEnd = ValueEnd(text, valueAt);
        if (valueEnd == std::string::npos) return "";
        Json::Value key;
        PageJson::Parse(std::string_view(text).substr(at, keyEnd - at), &key);
        if (key.asString() != "deadline") {
            if (out.size() > 1) out += ",";
            out += text.substr(at, keyEnd - at) + ":" +
                   Compact(std::string_view(text).substr(valueAt, valueEnd - valueAt));
        }
        at = valueEnd;
    }
    std::string value;
    PageJson::AppendStringBody(value, useTime);
    return out + (out.size() > 1 ? "," : "") + "\"deadline\":\"" + value + "\"}";
}

// The coupon's deadline in the card item's JSON, moved to its end.
void RewriteDeadline(Visitor* v, const std::string& chatMsgId, const std::string& useTime) {
    if (!v || !v->currentChat) return;
    for (auto& item : v->currentChat->items) {
        if (!item || item->chatMsgId != chatMsgId) continue;
        auto* card = dynamic_cast<MsgJson*>(item->payload.get());
        if (!card) return;
        try {
            const std::string rewritten = WithDeadlineLast(card->content, useTime);
            if (!rewritten.empty()) card->content = rewritten;
        } catch (const std::exception& e) {
            LOG_ERROR("CPushJsonInformation::RewriteDeadline", std::string("catch error: ") + e.what());
        }
    }
}

}  // namespace

CPushJsonInformation::CPushJsonInformation(std::string visitorId_, std::string imType_, std::string msgType_,
                                           std::string json_)
    : visitorId(std::move(visitorId_)),
      imType(std::move(imType_)),
      msgType(std::move(msgType_)),
      json(std::move(json_)) {
    cmd = 3131;
    useMessageQueue = true;
}

std::unique_ptr<CPushJsonInformation> CPushJsonInformation::Clone() const {
    auto copy = std::make_unique<CPushJsonInformation>(visitorId, imType, msgType, json);
    copy->chatMsgId = chatMsgId;
    copy->chatId = chatId;
    return copy;
}

std::string CPushJsonInformation::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("visitorID", visitorId) + Param("channelType", imType) +
           Param("rid", rid) + Param("msgType", msgType) + "&source=PC" + ChatMsgIdParam();
}

bool CPushJsonInformation::IsCode200(const std::string& answer) {
    Json::Value root;
    if (!ParseObject(answer, root)) return false;
    // An answer must say that it succeeded: an object without "code" (an error object, say) is
    // accepted only with an explicit success member.
    if (!root.isMember("code")) {
        for (const char* name : {"success", "successful"})
            if (root[name].isBool() && root[name].asBool()) return true;
        LOG_WARN("IsCode200", "strCode is absent");
        return false;
    }
    const std::string code = TextOf(root["code"]);
    if (code == "200") return true;
    LOG_WARN("IsCode200", "strCode is " + code);
    return false;
}

void CPushJsonInformation::CouponOf(const std::string& answer, std::string& type, std::string& useTime) {
    type.clear();
    useTime.clear();
    Json::Value root, data;
    if (!ParseObject(answer, root) || !root["data"].isString()) return;
    if (!ParseObject(root["data"].asString(), data)) return;
    type = TextOf(data["type"]);
    useTime = TextOf(data["useTime"]);
}

bool CPushJsonInformation::Execute() {
    std::unique_ptr<std::istream> body = MakeBody();
    if (!body) {
        // No body, no push: the reply marks the item failed instead of leaving it "sending".
        LOG_ERROR("CPushJsonInformation::ToSend  pStream is  NULL", "");
        return false;
    }
    answer = PostStream(GetRequestUrl(), body.get(), "application/json");
    return !answer.empty() && IsCode200(answer);
}

std::unique_ptr<std::istream> CPushJsonInformation::MakeBody() const {
    if (m_makeBody) return m_makeBody();
    return std::make_unique<std::istringstream>(EncodeHelper::URLEncode(json));
}

void CPushJsonInformation::DealResponse(bool ok) {
    ::Listener& listener = AgentReplies::GetListener();
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (ok) {
        std::string type, useTime;
        CouponOf(answer, type, useTime);
        if (type == "coupon" && !useTime.empty()) {
            Raise([&listener, id = chatMsgId, useTime] { listener.OnMsg237(id, useTime); });
            RewriteDeadline(v, chatMsgId, useTime);
        }
    }
    ApplyVisitorReply(v, ok, true, ok ? nullptr : Clone());
    Raise([&listener, id = visitorId, type = msgType, text = answer] {
        listener.OnPushCardCompleteParam(id, type, text);
    });
}

}  // namespace Quillmead::Vostrel
