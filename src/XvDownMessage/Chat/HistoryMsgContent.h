#pragma once
// One record of a chat's history: who produced it, what it carries and the values of that
// content, read from one element of a JSON history reply or one record element of the XML form
// (history replies and the transferred-chat history). It has no behaviour beyond reading.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Json {
class Value;
}

namespace Quillmead::Xml {
class XmlNode;
class PlainNode;
}  // namespace Quillmead::Xml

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
    // The same from the direct reader's element, for a record that PlainReadable accepts.
    void Restore(const Xml::PlainNode& element, const std::string& chatOperatorId,
                 const std::string& chatOperatorName);
    // Whether the record reads from the direct reader as from the document: all but a text
    // record whose first child element is of no known kind (its markup is kept as written).
    static bool PlainReadable(const Xml::PlainNode& element);

    // Restores both forms start from: every field back to its default.
    void Reset() { *this = HistoryMsgContent(); }

    // Card types whose JSON text the chat shows as a card.
    static bool IsJsonCardMsgType(std::string_view type);

    // Who or what produced the record.
    enum SenderType : int {
        SenderUnknown = 0,  // not recognised: no chat item
        SenderOperator = 1,
        SenderVisitor = 2,
        SenderJoinedHelper = 3,  // an operator joined as a collaborator
        SenderHelperLeft = 4,    // a collaborating operator left
        SenderInserted = 5,      // an operator inserted into the chat
        SenderInserterLeft = 6,  // an inserting operator left
        SenderOffline = 7,
        SenderSystem = 8,
        SenderRevoke = 9,  // withdrawal of an earlier message (XML only)
        SenderAssistant = 10,
        SenderMassMessage = 11,
        SenderRobot = 12,
        SenderAiRobotSummary = 13,  // XML only
    };
    int nSenderType = SenderUnknown;
    bool bHasRevoke = false;
    int64_t llTime = 0;
    std::string strText;
    std::string strSenderId;
    std::string strSenderName;
    // What the record holds.
    enum ContentType : int {
        ContentNone = 0,  // reading stopped early, or an unknown "sync": no chat item
        ContentFile = 1,
        ContentText = 2,  // also every unrecognised type
        ContentPicture = 3,
        ContentLocation = 4,
        ContentLink = 5,
        ContentVideo = 6,
        ContentVoice = 7,
        ContentNews = 8,  // articles with pictures
        ContentGoods = 9,
        ContentOrder = 10,
        ContentMiniProgram = 11,
        ContentCard = 12,
        ContentJsonCard = 13,
        ContentAiSummary = 14,
        ContentXhsMiniOrder = 15,  // no reader sets these two yet; the chat item knows them
        ContentXhsMiniProduct = 16,
    };
    int nMsgType = ContentText;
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

private:
    template <class Node>
    void RestoreElement(const Node& element, const std::string& chatOperatorId,
                        const std::string& chatOperatorName);
};

}  // namespace Quillmead::Vostrel
