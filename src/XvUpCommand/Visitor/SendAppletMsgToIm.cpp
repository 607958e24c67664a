#include "XvUpCommand/Visitor/SendAppletMsgToIm.h"

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

SendAppletMsgToIm::SendAppletMsgToIm(std::string httpSession, std::string operatorId, std::string imType_,
                                     std::string im_, std::string tim_, std::string rid_,
                                     std::string mediaId_, bool thirdFum_, std::string title_,
                                     std::string pagePath_, std::string appName_, std::string picUrl_)
    : mediaId(std::move(mediaId_)),
      thirdFum(thirdFum_),
      title(std::move(title_)),
      pagePath(std::move(pagePath_)),
      appName(std::move(appName_)),
      picUrl(std::move(picUrl_)) {
    cmd = 3072;
    useMessageQueue = true;
    SetAddress(std::move(httpSession), std::move(operatorId), std::string(), std::move(imType_),
               std::move(im_), std::move(tim_), std::move(rid_));
}

std::unique_ptr<SendMultiMediaMsgToIm> SendAppletMsgToIm::Clone() const {
    return std::make_unique<SendAppletMsgToIm>(HttpSession, Operator, imType, im, tim, rid, mediaId, thirdFum,
                                               title, pagePath, appName, picUrl);
}

std::string SendAppletMsgToIm::GetRequestUrl() const {
    return CmdPath(cmd) + Param("HttpSession", HttpSession) + Param("Operator", Operator) +
           Param("imType", imType) + Param("im", im) + Param("tim", tim) + Param("rid", rid) +
           Param("mediaId", mediaId) + (thirdFum ? "&thirdFum=1" : "&thirdFum=0") + Param("title", title) +
           Param("pagePath", pagePath) + Param("appName", appName) + Param("picUrl", picUrl) +
           ChatMsgIdParam();
}

bool SendAppletMsgToIm::Execute() {
    // Logged out: nothing is sent and the item keeps its state.
    if (AgentReplies::IsLoggedOut()) {
        noReply = true;
        return false;
    }
    PrepareRid();
    return SendAttempts(
        [&](int64_t& answer) {
            if (Offline(im)) return SendOutcome::Stop;
            return GetAnswer(answer);
        },
        "SendAppletMsgToIm visitor:" + im, 0, 3, "0");
}

void SendAppletMsgToIm::DealResponse(bool ok) {
    if (noReply) return;
    ApplyResult(ok, true, "SendAppletMsgToIm::DealResponse");
}

}  // namespace Quillmead::Vostrel
