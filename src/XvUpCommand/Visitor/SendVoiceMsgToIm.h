#pragma once
// Command 3020: a voice message to an instant-messaging visitor: type "1" uploads the local
// recording with the command; "0" and "3" name voice already on the service.

#include <string>

#include "XvUpCommand/Visitor/SendMultiMediaMsgToIm.h"

namespace Quillmead::Vostrel {

class SendVoiceMsgToIm : public SendMultiMediaMsgToIm {
public:
    SendVoiceMsgToIm(std::string httpSession, std::string operatorId, std::string visitorId,
                     std::string imType, std::string im, std::string tim, std::string type,
                     std::string mediaId, std::string fsz, std::string filePath, std::string rid,
                     std::string targetId);
    std::string GetRequestUrl() const override;
    void ToSend() override;
    const char* ClassName() const override { return "SendVoiceMsgToIm"; }
    std::unique_ptr<SendMultiMediaMsgToIm> Clone() const override;

    std::string type;
    std::string mediaId;
    std::string fsz;
    std::string targetId;

    // The recording's file name, sent as "fna".
    std::string FileName() const;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
