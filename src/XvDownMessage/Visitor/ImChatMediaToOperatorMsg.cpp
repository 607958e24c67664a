#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/CommonFunc.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::string ImChatMediaToOperatorMsg::LabelText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

std::string ImChatMediaToOperatorMsg::MediaAddress(const std::string& raw) {
    return StringUtil::ReplaceAll(DecodeHelper::Decode2URLParamValue(raw), "&amp;", "&");
}

void ImChatMediaToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    identity.Read(element);
    ReadOwn(element);
    author.offlineMsg = DownMsg::IsOne(element, "offlineMsg");
    author.nickName = StringUtil::Trim(element.ReadAttributeString("nickName"));
    author.nickNameSuffix = StringUtil::Trim(element.ReadAttributeString("nickNameSuffix"));
    author.isSelf = DownMsg::IsOne(element, "isSelf");
    author.chatMsgId = element.ReadAttributeString("chatMsgId");
}

void ImChatMediaToOperatorMsg::ProcessMsg() {
    const std::string category = std::string(ClassName()) + "::ProcessMsg";
    AgentFaces agent;
    bool created = false;
    Visitor* v = VisitorMsg::VisitorOf(identity.vid, category.c_str(), agent, &created);
    if (!v) return;
    if (created) agent.updates->AddVidToUpdateGridList(v->id, v->state);
    identity.ApplyTo(*v, tm);
    if (!HasMedium()) return;

    ::Listener* listener = &agent.events->GetListener();
    const std::string id = v->id;
    const std::string label = Label();
    auto tell = [&] {
        DownMsg::Raise([listener, id, label] { listener->OnVisitorSendMsgToMe(id, label); }, VPOS);
    };
    VChatItems* chat = v->currentChat;
    if (!chat) {
        if (EventWithoutChat()) {
            __CheckPointer(chat, category, std::to_string(__LINE__));
            tell();
        }
        return;
    }
    AddItem(*chat, VisitorMsg::ChannelSender(*v, author, tm));
    chat->visitorMessageFlag = true;
    VisitorMsg::NotifyVisitorMessage(agent, *v, author, NoticeText());
    tell();
}

}  // namespace Quillmead::Vostrel
