#include "XvUpCommand/Visitor/SendVoiceMsgToIm.h"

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
    SetAddress(std::move(httpSession), std::move(operatorId), std::move(visitorId), std::move(imType_),
               std::move(im_), std::move(tim_), std::move(rid_));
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
    return DomainCmdPath(cmd) + Param("HttpSession", HttpSession) + Param("Operator", Operator) +
           Param("imType", imType) + Param("visitorID", visitorID) + Param("im", im) + Param("tim", tim) +
           Param("type", type) + Param("mediaId", mediaId) + Param("fsz", fsz) + Param("fna", FileName()) +
           Param("rid", rid) + Param("targetId", targetId) + ChatMsgIdParam();
}

void SendVoiceMsgToIm::ToSend() {
    if (type == "1") {
        auto* loader = new FileUpLoader(this, localFilePath, [](XvUpMessage* owner, bool ok) {
            // Posted: the background worker never waits for the user-interface thread, and the
            // reply step owns the command from here on.
            PostReply(std::unique_ptr<AgentCommand>(static_cast<AgentCommand*>(owner)), ok, false);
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
    PrepareRid();
    return SendAttempts(
        [&](int64_t& answer) {
            if (Offline(visitorID) && Offline(im)) return SendOutcome::NotSent;
            return GetAnswer(answer);
        },
        "SendVoiceMsgToIm visitor:" + im, 0, 1, "0");
}

std::string SendVoiceMsgToIm::FileName() const {
    // The service needs the recording's name, not where it lies on the operator's disk.
    return std::filesystem::path(localFilePath).filename().string();
}

void SendVoiceMsgToIm::DealResponse(bool ok) {
    ApplyResult(ok, false, "SendVoiceMsgToIm::DealResponse");
}

}  // namespace Quillmead::Vostrel
