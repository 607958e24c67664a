#include "XvDownMessage/Operator/FileServerAddrInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(FileServerAddrInfo, 8104)

void FileServerAddrInfo::ContinueRestore(const Xml::XmlNode& element) {
    cid = element.ReadAttributeString("cid");
    fsu = element.ReadAttributeString("fsu");
}

void FileServerAddrInfo::ProcessMsg() {
    AgentServices* agent = DownMsg::Services("FileServerAddrInfo::ProcessMsg");
    if (!agent) return;
    agent->SetFileServerUrl(fsu);
    // The uploads read it on their workers.
    SessionContext::GetInstance().SetFileServerUrl(fsu);
}

}  // namespace Quillmead::Vostrel
