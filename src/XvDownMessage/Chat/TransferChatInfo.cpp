/*
 * Handles a colleague's offer to hand over a chat. ProcessMsg checks the visitor, the operator and
 * the chat before it changes anything, so a failed check leaves the visitor as it was. It then
 * stores the sanitised reason with the chat, changes the visitor's state and raises the offer for
 * the windows, in that order.
 */
#include "XvDownMessage/Chat/TransferChatInfo.h"

#include "Common/HtmlSanitizer.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TransferChatInfo, 823)

void TransferChatInfo::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    vid = element.ReadAttributeString("vid");
    reason = DownMsg::InnerXml(element);
}

void TransferChatInfo::ProcessMsg() {
    static constexpr const char* kCat = "TransferChatInfo::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Operator* op = agent.lookup->GetOperatorByID(oid);
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn(kCat, "visitor is null");
        return;
    }
    if (!op) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    // Needs a visitor that is not null, so it follows the check of v. The lines below use
    // currentChat without a test of their own and rely on this one.
    if (!VisitorMsg::InChat(*v, kCat)) return;
    // The colleague's reason is shown to this operator: markup in it goes through the
    // sanitiser (text and character references stay as written).
    v->currentChat->transferNote = HtmlSanitizer::Sanitize(reason);
    agent.updates->ChangeVisitorState(v, VisitorState::TransferOffered);
    ::Listener* listener = &agent.events->GetListener();
    // Taken from the chat and not from reason, so the windows get the sanitised text that was
    // stored.
    const std::string note = v->currentChat->transferNote;
    DownMsg::Raise([listener, op, v, note] { listener->OnOperTransChatToMe(op, v, note); }, VPOS);
}

}  // namespace Quillmead::Vostrel
