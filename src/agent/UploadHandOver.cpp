#include "agent/UploadHandOver.h"

#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "agent/BusinessAgent.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {

UploadHandOver::UploadHandOver(BusinessAgent* agent) : m_agent(agent) {
    CMsgCenter::GetInstance()->RegMsg(MSG_SEND_FILE_TO_FILE_SERVER_RST, this);
}

UploadHandOver::~UploadHandOver() {
    CMsgCenter::GetInstance()->UnRegAll(this);
}

void UploadHandOver::Notify(const std::shared_ptr<CData>& data) {
    auto* receipt = dynamic_cast<CSendFileToFileServerRst*>(data.get());
    if (!receipt) return;
    std::unique_ptr<SendFileToFileServer> command(receipt->m_pCommand);
    receipt->m_pCommand = nullptr;
    if (!command) {
        LOG_ERROR("HandleSendFileToFileserverRstMsg",
                  "HandleSendFileToFileserverRstMsg ptr CNormalPtrData == NULL");
        return;
    }
    if (m_agent) m_agent->UpdataMsgPicUrl(command.get());
}

}  // namespace Quillmead::Vostrel
