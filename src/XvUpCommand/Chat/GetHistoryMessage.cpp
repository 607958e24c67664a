#include "XvUpCommand/Chat/GetHistoryMessage.h"

#include <exception>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

GetHistoryMessage::GetHistoryMessage(std::string sessionId_, std::string operatorId_, std::string visitorId_,
                                     std::string imType_, std::string userId_, std::string cookieId_,
                                     std::string msgId_, std::string replyTarget_, std::string im_,
                                     std::string historyMinId_, std::string imtpFlag_, int flag_,
                                     std::string formatType_, std::string tim_)
    : sessionId(std::move(sessionId_)),
      operatorId(std::move(operatorId_)),
      visitorId(std::move(visitorId_)),
      imType(std::move(imType_)),
      userId(std::move(userId_)),
      cookieId(std::move(cookieId_)),
      msgId(std::move(msgId_)),
      replyTarget(std::move(replyTarget_)),
      im(std::move(im_)),
      historyMinId(std::move(historyMinId_)),
      imtpFlag(std::move(imtpFlag_)),
      formatType(std::move(formatType_)),
      tim(std::move(tim_)),
      flag(flag_) {
    cmd = 3044;
}

std::string GetHistoryMessage::GetRequestUrl() const {
    RequestPath url = DomainCmdPath(cmd) + Param("HttpSession", sessionId) + Param("Operator", operatorId) +
                      Param("cookieid", cookieId) + Param("visitorid", visitorId) + Param("imType", imType) +
                      Param("userid", userId) + Param("msgid", msgId) + Param("im", im) +
                      Param("historyMinId", historyMinId) + Param("imtpFlag", imtpFlag) +
                      "&flag=" + std::to_string(flag) + Param("formatType", formatType);
    if (!tim.empty()) url += Param("tim", tim);
    if (!unionId.empty()) url += Param("unionId", unionId);
    return url;
}

bool GetHistoryMessage::Execute() {
    try {
        return NewRequest()->Get(FullAddress(GetRequestUrl()), answer);
    } catch (const std::exception& e) {
        LOG_INFO("GetHistoryMessage::execute", e.what());
        return false;
    }
}

void GetHistoryMessage::DealResponse(bool ok) {
    if (!ok) return;
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    restoredChatId = AgentReplies::RestoreHistory(v, answer, formatType);
    if (replyTarget.empty()) {
        Listener& listener = AgentReplies::GetListener();
        const std::string vid = visitorId, chatId = restoredChatId;
        dispatch_main(
            [&listener, vid, chatId] { listener.OnUpdateVisitorHistoryForChatDisplay(vid, chatId); },
            Position("DealResponse"), false);
        return;
    }
    if (replyKind == 0 || replyKind == 2)
        AgentReplies::FireGetHistoryMessageDone(replyKind, visitorId, replyTarget, restoredChatId);
}

}  // namespace Quillmead::Vostrel
