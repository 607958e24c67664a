#include "XvUpCommand/Assistant/CCancleCurRunAIInput.h"

namespace Quillmead::Vostrel {

CCancleCurRunAIInput::CCancleCurRunAIInput(std::string visitorId_, std::string imType_, std::string msgId_,
                                           std::string chatMsgId_)
    : visitorId(std::move(visitorId_)),
      imType(std::move(imType_)),
      msgId(std::move(msgId_)),
      chatMsgId(std::move(chatMsgId_)) {
    cmd = 3126;
}

std::string CCancleCurRunAIInput::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) +
           Param("chatMsgId", chatMsgId) + Param("msgId", msgId);
}

}  // namespace Quillmead::Vostrel
