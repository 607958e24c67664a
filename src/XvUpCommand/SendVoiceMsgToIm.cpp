#include "XvUpCommand/SendVoiceMsgToIm.h"

#include <filesystem>
#include <system_error>

#include "XvUpCommand/AgentReplies.h"
#include "session/FileUpLoader.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

SendVoiceMsgToIm::SendVoiceMsgToIm(std::string httpSession, std::string operatorId, std::string visitorId,
                                   std::string imType_, std::string im_, std::string tim_, std::string type_,
                                   std::string mediaId_, std::string fsz_, std::string filePath,
                                   std::string rid_, std::string targetId_)
    : type(std::move(type_)),
      mediaId(std::move(mediaId_)),
      fsz(std::move(fsz_)),
      targetId(std::move(targetId_)) {
    cmd = 3020;
    useMessageQueue = true;
    HttpSession = std::move(httpSession);
    Operator = std::move(operatorId);
    visitorID = std::move(visitorId);
    imType = std::move(imType_);
    im = std::move(im_);
    tim = std::move(tim_);
    rid = std::move(rid_);
    localFilePath = std::move(filePath);
    if (type == "1") {
        std::error_code ec;
        auto size = std::filesystem::file_size(localFilePath, ec);
        // A recording that cannot be read is sent as size 0; its upload then fails.
        fsz = ec ? "0" : std::to_string(size);
    }
}

std::unique_ptr<SendMultiMediaMsgToIm> SendVoiceMsgToIm::Clone() const {
    return std::make_unique<SendVoiceMsgToIm>(HttpSession, Operator, visitorID, imType, im, tim, type,
                                              mediaId, fsz, localFilePath, rid, targetId);
}

std::string SendVoiceMsgToIm::GetRequestUrl() const {
    return std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=" + std::to_string(cmd) +
           Param("HttpSession", HttpSession) + Param("Operator", Operator) + Param("imType", imType) +
           Param("visitorID", visitorID) + Param("im", im) + Param("tim", tim) + Param("type", type) +
           Param("mediaId", mediaId) + Param("fsz", fsz) + Param("fna", localFilePath) + Param("rid", rid) +
           Param("targetId", targetId) + ChatMsgIdParam();
}

void SendVoiceMsgToIm::ToSend() {
    if (type == "1") {
        auto* loader = new FileUpLoader(this, localFilePath, [](XvUpMessage* owner, bool ok) {
            PostReply(std::unique_ptr<AgentCommand>(static_cast<AgentCommand*>(owner)), ok, true);
        });
        loader->ToUpload();
        return;
    }
    if (type != "0" && type != "3") {
        delete this;
        return;
    }
    AgentCommand::ToSend();
}

bool SendVoiceMsgToIm::Execute() {
    if (!TakeRandomId(false)) return false;
    int64_t result = 0;
    if (!(AgentReplies::IsVisitorOffLineFromWorker(visitorID) &&
          AgentReplies::IsVisitorOffLineFromWorker(im)))
        result = Get_MSG(GetRequestUrl());
    StoreRandomId(result);
    return result != 0;
}

void SendVoiceMsgToIm::DealResponse(bool ok) {
    ApplyResult(ok, false, "SendVoiceMsgToIm::DealResponse");
}

}  // namespace Quillmead::Vostrel
