/*
 * Adds what the visitor's page sent to the current chat and marks the visitor as awaiting a reply.
 * A visitor that is unknown or has no current chat gets a logged warning, and the content is
 * dropped.
 */
#include "XvDownMessage/Visitor/BrowserData.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(BrowserData, 8053)

void BrowserData::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    // Inner XML keeps the markup of child elements, which the plain text value would lose.
    content = DownMsg::InnerXml(element);
}

void BrowserData::ProcessMsg() {
    static constexpr const char* kCat = "BrowserData::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v || !v->currentChat) {
        AnswerLog::Warn(kCat, "visitor or Chats is null");
        return;
    }
    VisitorMsg::AddSystemLine(v->currentChat, content, tm, kCat);
    v->awaitingReply = true;
    ::Listener* listener = &agent.events->GetListener();
    // Raised for whichever visitor the message names, without comparing it with the current one.
    DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
