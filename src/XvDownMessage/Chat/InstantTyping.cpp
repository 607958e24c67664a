#include "XvDownMessage/Chat/InstantTyping.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/VisitorTable.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(InstantTyping, 815)

void InstantTyping::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    preview = element.OuterXml();
}

void InstantTyping::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("InstantTyping::ProcessMsg");
    // A preview of a visitor the client no longer holds is dropped without a word.
    if (!agent || !agent.lookup->Visitors().Find(vid)) return;
    ::Listener* listener = &agent.events->GetListener();
    const std::string id = vid, text = preview;
    DownMsg::Raise([listener, id, text] { listener->OnCurChaterInstantMessage(id, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
