/*
 * Stores the visitor's new language and queues the row for an update. When the visitor is chatting
 * or has a transfer pending, the change is also written into the current chat.
 */
#include "XvDownMessage/Visitor/ChaterLanguage.h"

#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ChaterLanguage, 842)

void ChaterLanguage::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    lan = element.ReadAttributeString("lan");
}

void ChaterLanguage::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, "ChaterLanguage::ProcessMsg XV_D_TYPE_CHATERLANGUAGE", agent);
    if (!v) return;
    // Copied before the assignment, because the system line needs both languages.
    const std::string old = v->language;
    v->language = lan;
    if (v->state == VisitorState::Chatting || v->state == VisitorState::TransferPending) {
        // The values fill the numbered places in order: a change from "en" to "fr" puts "en" at
        // (0) and "fr" at (1).
        const std::string line = Util::ParamString::FillParams(
            AppLanguage::GetInstance()->GetText("String", "10036", "访客端语种由(0)变为(1)"), old, lan);
        VisitorMsg::AddSystemLine(v->currentChat, line, tm, "ChaterLanguage::ProcessMsg");
    }
    // Outside the state check, so visitors without such a chat have their row updated too.
    agent.updates->AddVidToUpdateGridList(v->id, v->state);
}

}  // namespace Quillmead::Vostrel
