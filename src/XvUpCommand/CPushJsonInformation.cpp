#include "XvUpCommand/CPushJsonInformation.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "Common/EncodingUtil.h"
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
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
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
    if (v.isIntegral()) return std::to_string(v.asInt64());
    return "";
}

// The coupon's deadline in the card item's JSON, moved to its end.
void RewriteDeadline(Visitor* v, const std::string& chatMsgId, const std::string& useTime) {
    if (!v || !v->currentChat) return;
    for (auto& item : v->currentChat->items) {
        if (!item || item->chatMsgId != chatMsgId) continue;
        auto* card = dynamic_cast<MsgJson*>(item->payload.get());
        if (!card) return;
        Json::Value root;
        if (!ParseObject(card->content, root) || !root.isMember("deadline")) continue;
        root.removeMember("deadline");
        root["deadline"] = useTime;
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        w["emitUTF8"] = true;
        card->content = Json::writeString(w, root);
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
    const std::string code = root.isMember("code") ? TextOf(root["code"]) : "200";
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
    std::istringstream body(EncodeHelper::URLEncode(json));
    answer = PostStream(GetRequestUrl(), &body, "application/json");
    return !answer.empty() && IsCode200(answer);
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
