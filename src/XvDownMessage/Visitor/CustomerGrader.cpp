#include "XvDownMessage/Visitor/CustomerGrader.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CustomerGrader, 862)

void CustomerGrader::ContinueRestore(const Xml::XmlNode& element) {
    gra = DownMsg::Int(element, "gra", 0, "CustomerGrader::ContinueRestore catch error");
}

void CustomerGrader::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("CustomerGrader::ProcessMsg"))
        agent.settings->SetCustomerGrade(gra);
}

}  // namespace Quillmead::Vostrel
