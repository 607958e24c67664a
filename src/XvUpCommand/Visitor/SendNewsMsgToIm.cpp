#include "XvUpCommand/Visitor/SendNewsMsgToIm.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

namespace {

// Attribute values of the articles document: every character that could end the value or
// start markup is escaped, once.
std::string Quoted(const std::string& text) {
    return EncodeHelper::EncodeXML(text);
}

std::string At(const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
}

}  // namespace

SendNewsMsgToIm::SendNewsMsgToIm(std::string httpSession, std::string operatorId, std::string visitorId,
                                 std::string imType_, std::string im_, std::string tim_, std::string rid_,
                                 std::vector<std::string> titles_, std::vector<std::string> imageUrls_,
                                 std::vector<std::string> clickUrls_, std::vector<std::string> descs_)
    : titles(std::move(titles_)),
      imageUrls(std::move(imageUrls_)),
      clickUrls(std::move(clickUrls_)),
      descs(std::move(descs_)) {
    cmd = 3023;
    SetAddress(std::move(httpSession), std::move(operatorId), std::move(visitorId), std::move(imType_),
               std::move(im_), std::move(tim_), std::move(rid_));
    articles = BuildArticles(titles, imageUrls, clickUrls, descs);
}

SendNewsMsgToIm::SendNewsMsgToIm() {
    cmd = 3023;
    useMessageQueue = true;
}

std::string SendNewsMsgToIm::BuildArticles(const std::vector<std::string>& titles,
                                           const std::vector<std::string>& imageUrls,
                                           const std::vector<std::string>& clickUrls,
                                           const std::vector<std::string>& descs) {
    std::string out = "<articles>";
    for (size_t i = 0; i < imageUrls.size(); ++i) {
        out += "<item title=\"" + Quoted(At(titles, i)) + "\" imageUrl=\"" + Quoted(imageUrls[i]) +
               "\" clickUrl=\"" + Quoted(At(clickUrls, i)) + "\" desc=\"" + Quoted(At(descs, i)) + "\"/>";
    }
    return out + "</articles>";
}

std::string SendNewsMsgToIm::EncodeArticles(const std::string& articles) {
    return EncodeHelper::URLEncode(EncodeHelper::EncodeHTMLKeepLines(EncodeHelper::URLEncode(articles)));
}

std::unique_ptr<SendMultiMediaMsgToIm> SendNewsMsgToIm::Clone() const {
    auto copy = std::make_unique<SendNewsMsgToIm>();
    copy->HttpSession = HttpSession;
    copy->Operator = Operator;
    copy->imType = imType;
    copy->im = im;
    copy->visitorID = visitorID;
    copy->tim = tim;
    copy->articles = articles;
    copy->titles = titles;
    copy->imageUrls = imageUrls;
    copy->clickUrls = clickUrls;
    copy->descs = descs;
    return copy;
}

std::string SendNewsMsgToIm::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("HttpSession", HttpSession) + Param("Operator", Operator) +
           Param("imType", imType) + Param("visitorID", visitorID) + Param("im", im) + Param("tim", tim) +
           Param("rid", rid) + ChatMsgIdParam();
}

bool SendNewsMsgToIm::Execute() {
    PrepareRid();
    const std::string visitor = visitorID.empty() ? im : visitorID;
    const std::string content = EncodeHelper::EncodeHTMLKeepLines(EncodeHelper::URLEncode(articles));
    return SendAttempts(
        [&](int64_t& answer) {
            if (Offline(visitor)) return SendOutcome::NotSent;
            // PostContent applies the outer URL encoding of EncodeArticles itself.
            return PostContent(content, "", answer);
        },
        "SendNewsMsgToIm visitor:" + im, articles.size(), 3, "0");
}

void SendNewsMsgToIm::DealResponse(bool ok) {
    if (!FindReplyVisitor()) return;
    ApplyResult(ok, false, "SendNewsMsgToIm::ToSend");
}

}  // namespace Quillmead::Vostrel
