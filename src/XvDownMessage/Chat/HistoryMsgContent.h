#pragma once
// One record of a chat's history: who produced it, what it carries and the values of that
// content, read from one element of a JSON history reply or one record element of the XML form
// (history replies and the transferred-chat history). It has no behaviour beyond reading.

#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace Quillmead::Xml {
class XmlNode;
}

namespace Quillmead::Vostrel {

class HistoryMsgContent {
public:
    HistoryMsgContent() = default;

    // JSON form. Every member is type-checked: false (with `error` naming the member) when a
    // member has another JSON type than the reply's form gives it; the caller skips the record.
    // Fields read before the bad member keep their new values.
    bool Restore(const Json::Value& item, std::string* error = nullptr);
    // XML form: the record element, and the chat's operator id and name (the defaults of
    // operator records).
    void Restore(const Xml::XmlNode& element, const std::string& chatOperatorId,
                 const std::string& chatOperatorName);

    // Restores both forms start from: every field back to its default.
    void Reset() { *this = HistoryMsgContent(); }

    // Card types whose JSON text the chat shows as a card.
    static bool IsJsonCardMsgType(const std::string& type);

    // 0 not recognised, 1 operator, 2 visitor, 3 joined, 4 left a joined chat, 5 inserted,
    // 6 left after inserting, 7 offline, 8 system, 9 withdrawal (XML only), 10 intelligent
    // assistant, 11 mass message, 12 robot, 13 AI robot summary (XML only).
    int nSenderType = 0;
    bool bHasRevoke = false;
    int64_t llTime = 0;
    std::string strText;
    std::string strSenderId;
    std::string strSenderName;
    // 0 none, 1 file, 2 text, 3 picture, 4 location, 5 link, 6 video, 7 voice, 8 news, 9 goods,
    // 10 order, 11 mini program, 12 card, 13 JSON card, 14 AI summary.
    int nMsgType = 2;
    std::string strChatMsgId;
    std::string strUrl;
    std::string strTitle;
    std::string strDesc;
    std::string strThumbUrl;
    std::string strDuration;
    std::string strVoiceText;
    std::string strRecognition;
    std::string strSize;
    std::string strRevokeTime;
    std::string strRevokeName;
    std::string strRevokeId;
    std::string strLabel;
    std::string strTimeOutTime;
    std::string strAddress;
    std::string strJumpUrl;
    std::string strOperatorLink;
    std::vector<std::string> vecNewsTitle;
    std::vector<std::string> vecNewsImageUrl;
    std::vector<std::string> vecNewsLinkUrl;
    std::vector<std::string> vecNewsDesc;
    std::string strQuoteData;
    std::string strNickName;
    std::string strNickNameSuffix;
    bool bIsSelf = false;
    std::string strSummaryMsgId;
    std::string strFileId;
    std::string strFileName;
    std::string strFileSize;
    std::string strFileType;
    std::string strFileAct;
    std::string strFileUrl;
    int nWidth = 0;
    int nHeight = 0;
    std::string strAutoReplyType;
};

}  // namespace Quillmead::Vostrel
