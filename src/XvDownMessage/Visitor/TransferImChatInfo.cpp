#include "XvDownMessage/Visitor/TransferImChatInfo.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TransferImChatInfo, 870)

void TransferImChatInfo::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    im = element.ReadAttributeString("im");
    imtp = VisitorMsg::ChannelType(element.ReadAttributeString("imtp"));
    note = element.Value();
    tim = element.ReadAttributeString("tim");
    vid = element.ReadAttributeString("vid");
    nickName = element.ReadAttributeString("nickName");
}

void TransferImChatInfo::ProcessMsg() {
    static constexpr const char* kCat = "TransferImChatInfo::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::VisitorOf(vid, kCat, agent);
    if (!v) return;
    Operator* op = agent.lookup->GetOperatorByID(oid);
    v->tim = tim;
    v->SetImAccount(imtp, im);
    // Named channels show the nick name or nothing; the others fall back to the account.
    const bool blank = StringUtil::Trim(nickName).empty();
    v->contact.name = blank ? (IsNamedImType(v->channelType) ? std::string() : im) : nickName;
    v->chatValue = 0;
    if (!op || !v->currentChat) return;
    v->currentChat->transferNote = note;
    agent.updates->ChangeVisitorState(v, VisitorState::TransferOffered);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnMsg81(); }, VPOS);
    const std::string text = note;
    DownMsg::Raise([listener, op, v, text] { listener->OnOperTransChatToMe(op, v, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
