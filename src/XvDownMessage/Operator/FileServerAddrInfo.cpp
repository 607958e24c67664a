#include "XvDownMessage/Operator/FileServerAddrInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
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
    const AgentFaces agent = DownMsg::Agent("FileServerAddrInfo::ProcessMsg");
    if (!agent) return;
    agent.settings->SetFileServerUrl(fsu);
    // The uploads read it on their workers.
    SessionContext::GetInstance().SetFileServerUrl(fsu);
}

}  // namespace Quillmead::Vostrel
