#include "XvDownMessage/Operator/OperatorEditInfo.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorEditInfo, 8093)

int OperatorEditInfo::MapOperation(const std::string& text) {
    if (text == "0") return 0;
    if (text == "1") return 1;
    if (text == "2") return 2;
    return -1;
}

void OperatorEditInfo::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    ona = element.ReadAttributeString("ona");
    gid = element.ReadAttributeString("gid");
    otp = element.ReadAttributeString("otp");
    sid = element.ReadAttributeString("sid");
    if (StringUtil::Trim(sid).empty()) sid = "-1";
    sta = DownMsg::Int(element, "sta", -1, "OperatorEditInfo::ContinueRestore");
    companyId = element.ReadAttributeString("companyId");
    prvid = element.ReadAttributeString("prvid");
    operation = MapOperation(element.ReadAttributeString("operation"));
    nickName = element.ReadAttributeString("nickName");
    ccNo = element.ReadAttributeString("ccNo");
    avatarUrl = element.ReadAttributeString("avatarUrl");
}

void OperatorEditInfo::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("OperatorEditInfo::ProcessMsg"))
        agent.updates->HandleOperatorEditInfo(this);
}

}  // namespace Quillmead::Vostrel
