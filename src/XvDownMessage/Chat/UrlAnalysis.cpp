#include "XvDownMessage/Chat/UrlAnalysis.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(UrlAnalysis, 8025)

void UrlAnalysis::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    for (const Xml::XmlNode& child : element.Elements()) {
        showIds.push_back(child.ReadAttributeString("showId"));
        contents.push_back(child.ReadAttributeString("content"));
    }
}

void UrlAnalysis::ProcessMsg() {
    static constexpr const char* kCat = "XV_D_TYPE_URL_ANALYSIS";
    AgentFaces agent;
    VisitorMsg::ChattingVisitor(vid, kCat, agent);
}

}  // namespace Quillmead::Vostrel
