/*
 * Reads the visitor id from a typing message and looks it up when the message is processed. An id
 * that does not belong to the current visitor ends as a warning in the log; no chat or visitor
 * state changes.
 */
#include "XvDownMessage/Chat/ChaterIsTyping.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/VisitorTable.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ChaterIsTyping, 818)

void ChaterIsTyping::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
}

void ChaterIsTyping::ProcessMsg() {
    static constexpr const char* kCat = "ChaterIsTyping::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->Visitors().Find(vid);
    // The null test is needed beside the comparison: if both lookups gave null, the comparison
    // alone would let an unknown id pass without the warning.
    if (!v || v != agent.lookup->GetCurVisitor())
        AnswerLog::Warn(kCat, "visitor don't exist or is not current visitor");
}

}  // namespace Quillmead::Vostrel
