#include "XvDownMessage/Visitor/WeChatWaitForAcceptInfo.h"

#include <memory>

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WeChatWaitForAcceptInfo, 8042)

namespace {

// A number attribute; a bad value is logged with its number and read as the fallback.
template <typename T>
T ReadNumber(const Xml::XmlNode& element, const char* name, T fallback, int errorNo, bool emptyIsFallback) {
    const std::string text = element.ReadAttributeString(name);
    if (emptyIsFallback && text.empty()) return fallback;
    int64_t value = 0;
    std::string error;
    if (!Xml::StrToInt64(text, value, &error)) {
        AnswerLog::Error("WeChatWaitForAcceptInfo", "WeChatWaitForAcceptInfo " + std::to_string(errorNo) +
                                                        " StrToInt exception: " + error);
        return fallback;
    }
    return static_cast<T>(value);
}

std::string Position(int line) {
    return std::string(__FILE__) + " Line " + std::to_string(line) + " WeChatWaitForAcceptInfo::ProcessMsg";
}

}  // namespace

void WeChatWaitForAcceptInfo::ContinueRestore(const Xml::XmlNode& element) {
    if (!element) return;
    {
        // The name mode is a 32-bit number: anything beyond it is as bad as no number.
        const int64_t mode = ReadNumber<int64_t>(element, "vtp", 3, 4, false);
        vtp = mode < INT32_MIN || mode > INT32_MAX ? 3 : static_cast<int>(mode);
    }
    vid = element.ReadAttributeString("vid");
    im = element.ReadAttributeString("im");
    imtp = VisitorMsg::ChannelType(element.ReadAttributeString("imtp"));
    tim = element.ReadAttributeString("tim");
    nickName = element.ReadAttributeString("nickName");
    tms = ReadNumber<int64_t>(element, "tms", 0, 5, false);
    wtm = ReadNumber<int64_t>(element, "wtm", 0, 6, true);
    etm = ReadNumber<int64_t>(element, "etm", 0, 7, true);
    cou = element.ReadAttributeString("cou");
    pvc = element.ReadAttributeString("pvc");
    ct = element.ReadAttributeString("ct");
    lan = element.ReadAttributeString("lan");
    enterUrl = element.ReadAttributeString("enterUrl");
    ref = element.ReadAttributeString("ref");
    ip = element.ReadAttributeString("ip");
    isVip = element.ReadAttributeString("isVip") == "1";
    imtpName = element.ReadAttributeString("imtpName");
    imPicURL = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("imPicURL"));
    imtpFlag = element.ReadAttributeString("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("ex"));
    key = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("key"));
    cid = element.ReadAttributeString("cid");
    corporationName = element.ReadAttributeString("corporationName");
}

void WeChatWaitForAcceptInfo::ProcessMsg() {
    static constexpr const char* kCat = "WeChatWaitForAcceptInfo::ProcessMsg";
    AgentFaces agent;
    bool created = false;
    Visitor* visitor = VisitorMsg::VisitorOf(vid, kCat, agent, &created);
    if (!visitor) return;
    VisitorMsg::EnterQueue(agent, *visitor, created, vtp);
    if (!ex.empty()) visitor->extraInfo = ex;
    if (!cid.empty()) visitor->contact.customerId = cid;
    visitor->SetKeyword(key);

    agent.updates->SetWeChatUserInfo(visitor, this);
    visitor->imTypeFlag = imtpFlag;
    agent.updates->SetVisitorImTypeInfo(visitor, imtpName, imPicURL);

    if (VChatItems* chat = visitor->currentChat) {
        if (chat->GetOperator() == agent.lookup->GetLoginOperator() &&
            visitor == agent.lookup->GetCurVisitor()) {
            ::Listener* listener = &agent.events->GetListener();
            dispatch_main([listener] { listener->OnCurVisitorUpdated(); }, Position(__LINE__), false);
        }
        visitor->joinedBySynergy = false;
        visitor->joinedByInsert = false;
        visitor->joinedByHoldUp = false;
        VisitorMsg::FileCurrentChat(visitor, tm);
    }
    if (created) agent.updates->AddVidToUpdateGridList(visitor->id, visitor->state);
    agent.updates->ChangeVisitorState(visitor, VisitorState::Waiting);
    ::Listener* listener = &agent.events->GetListener();
    const std::string id = visitor->id;
    dispatch_main([listener, id] { listener->OnVisitorWaitForChatting(id); }, Position(__LINE__), false);
}

}  // namespace Quillmead::Vostrel
