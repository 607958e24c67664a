#include "XvDownMessage/Visitor/CustomerGrader.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CustomerGrader, 862)

void CustomerGrader::ContinueRestore(const Xml::XmlNode& element) {
    gra = DownMsg::Int(element, "gra", 0, "CustomerGrader::ContinueRestore catch error");
}

void CustomerGrader::ProcessMsg() {
    if (AgentServices* agent = DownMsg::Services("CustomerGrader::ProcessMsg")) agent->SetCustomerGrade(gra);
}

}  // namespace Quillmead::Vostrel
