/*
 * Reads the two attention messages from their XML elements and applies them to the visitor named
 * by vid. In both classes ContinueRestore fills the fields that ProcessMsg works from, so the read
 * has to come first. The first message is attached to a chat item and then raised to the listener
 * if that visitor is the current one. The second sets a mark on the visitor and raises no event
 * itself. An unknown visitor ends either one with a warning.
 */
#include "XvDownMessage/Assistant/AIAttentionMsg.h"

#include <stdexcept>

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatItem.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AIAttentionMsg, 8266)
VOSTREL_REGISTER_DOWN_MESSAGE(AIAttentionIconMsg, 8267)

namespace {
std::string Decoded(const Xml::XmlNode& element, const char* name) {
    return DecodeHelper::Decode2URLParamValue(element.ReadAttributeString(name));
}
}  // namespace

void AIAttentionMsg::ContinueRestore(const Xml::XmlNode& element) {
    // An absent element leaves the texts empty, and ProcessMsg then stops at its check of vid.
    if (!element) return;
    vid = element.ReadAttributeString("vid");
    mid = element.ReadAttributeString("mid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    ty = element.ReadAttributeString("ty");
    aiLabel = Decoded(element, "aiLabel");
    opTip = Decoded(element, "opTip");
    visitorTip = Decoded(element, "visitorTip");
    options = Decoded(element, "options");
    malice = Decoded(element, "malice");
}

void AIAttentionMsg::ProcessMsg() {
    static constexpr const char* kCat = "AIAttentionMsg::ProcessMsg";
    if (vid.empty()) {
        AnswerLog::Error(kCat, "The visitorId is empty!");
        return;
    }
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn(kCat, "visitor is null for vid: " + vid);
        return;
    }
    // The label and tips are the visitor's words in the AI's reading: lengths only at Info.
    LOG_INFO(kCat, "AI Attention - VID: " + vid + ", Label length: " + std::to_string(aiLabel.size()) +
                       ", OpTip length: " + std::to_string(opTip.size()));
    AttentionInfo info;
    // A starting value that is never sent: the accepted ty values overwrite it and any other ty
    // returns.
    info.type = 4;
    if (ty == "1") {
        // What counts is whether malice holds any text, not which text: empty gives type 0,
        // anything else type 1.
        info.type = malice.empty() ? 0 : 1;
        info.content = visitorTip;
    } else if (ty == "2") {
        info.type = 2;
        info.content = opTip;
    } else if (ty == "3") {
        info.type = 3;
        info.content = aiLabel;
    } else {
        AnswerLog::Warn(kCat, "The ty is invalid: " + ty);
        return;
    }
    // The hint is kept on the item even when another chat is open. A message id without an item is
    // passed over, and the event below can still be raised.
    if (ChatItem* item = agent.lookup->FindChatItemByMsgID(v, chatMsgId)) item->AddAttention(info);
    if (v != agent.lookup->GetCurVisitor()) return;
    ::Listener* l = &agent.events->GetListener();
    // The ids and texts are copied into the lambda, so it does not refer back to this message
    // object.
    DownMsg::Raise([l, id = vid, msg = chatMsgId, type = info.type, text = info.content,
                    tip = opTip] { l->OnVisitorAiAttentionNotify(id, msg, type, text, tip); },
                   "XvDownMessage/AIAttentionMsg.cpp Line 1 AIAttentionMsg::ProcessMsg");
}

void AIAttentionIconMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    mid = element.ReadAttributeString("mid");
    malice = element.ReadAttributeString("malice");
    std::string error;
    // A missing or malformed kind fails the read: the receiver drops the element.
    if (!Xml::StrToInt(element.ReadAttributeString("ty"), ty, &error))
        throw std::runtime_error("AIAttentionIconMsg ty: " + error);
}

void AIAttentionIconMsg::ProcessMsg() {
    static constexpr const char* kCat = "AIAttentionIconMsg::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn(kCat, "访客不存在: " + vid);
        return;
    }
    // A ty of 2 is accepted without setting a mark or logging a warning. For example, ty 1 with an
    // empty malice calls SetAttention(1, 0), while ty 3 always sets 3.
    if (ty == 1)
        v->SetAttention(1, malice.empty() ? 0 : 1);
    else if (ty == 3)
        v->SetAttention(3, 3);
    else if (ty != 2)
        AnswerLog::Warn(kCat, "未知的情绪类型: " + std::to_string(ty));
}

}  // namespace Quillmead::Vostrel
