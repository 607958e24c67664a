#include "XvDownMessage/Chat/CStartAutoRelpy.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentServices.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CStartAutoRelpy, 8088)

void CStartAutoRelpy::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
}

void CStartAutoRelpy::ProcessMsg() {
    static constexpr const char* kCat = "CStartAutoRelpy::ProcessMsg";
    AgentServices* agent = nullptr;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent, true);
    if (!v) return;
    v->autoReplyStarted = true;
    agent->FireVisitorStartAutoReply(v->id);
}

}  // namespace Quillmead::Vostrel
