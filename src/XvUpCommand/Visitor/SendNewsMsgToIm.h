#pragma once
// Command 3023: picture-and-text articles to an instant-messaging visitor, posted as the form
// field "msgContent" holding the articles document.

#include <string>
#include <vector>

#include "XvUpCommand/Visitor/SendMultiMediaMsgToIm.h"

namespace Quillmead::Vostrel {

class SendNewsMsgToIm : public SendMultiMediaMsgToIm {
public:
    SendNewsMsgToIm(std::string httpSession, std::string operatorId, std::string visitorId,
                    std::string imType, std::string im, std::string tim, std::string rid,
                    std::vector<std::string> titles, std::vector<std::string> imageUrls,
                    std::vector<std::string> clickUrls, std::vector<std::string> descs);
    // The resend copy: sends the same articles text on the message queue.
    SendNewsMsgToIm();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendNewsMsgToIm"; }
    std::unique_ptr<SendMultiMediaMsgToIm> Clone() const override;

    // "<articles>" + one <item title imageUrl clickUrl desc/> per picture address + "</articles>".
    static std::string BuildArticles(const std::vector<std::string>& titles,
                                     const std::vector<std::string>& imageUrls,
                                     const std::vector<std::string>& clickUrls,
                                     const std::vector<std::string>& descs);
    // The "msgContent" value: URL-encoded, HTML-escaped keeping lines, URL-encoded again.
    static std::string EncodeArticles(const std::string& articles);

    std::string articles;
    std::vector<std::string> titles, imageUrls, clickUrls, descs;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
