#pragma once
// One entry of a visitor or operator chat: who wrote it, when, its state, and its payload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CreatJson.h"
#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

// AI hint kinds: 0 customerSentiment, 1 customerAbuse, 2 emotionalCues, 3 speechCompliance.
using AttentionType = int;
namespace Attention {
enum Kind : int {
    CustomerSentiment = 0,
    CustomerAbuse = 1,
    EmotionalCues = 2,
    SpeechCompliance = 3,
};
}  // namespace Attention

struct AttentionInfo {
    AttentionType type = Attention::CustomerSentiment;
    std::string content;
};

// The markup a page shows for an AI finding: its text escaped, the service's "<br/>" line breaks
// (exact case) kept as line breaks.
std::string AttentionContentMarkup(const std::string& content);

// The agent's bookkeeping for resending a failed send; the agent derives its record from this.
class ChatItemResendRecord {
public:
    virtual ~ChatItemResendRecord() = default;
};

class ChatItem {
public:
    ChatItem(const SendInfo& info, std::string auxText, bool massMessage);
    ChatItem(SendInfo&& info, std::string auxText, bool massMessage);  // takes info's texts
    ~ChatItem();
    ChatItem(const ChatItem&) = delete;
    ChatItem& operator=(const ChatItem&) = delete;

    // The chat-item record, "" without a payload.
    std::string ToJson(bool fullDate);
    // Appends the record to out; false (nothing appended) without a payload.
    bool AppendJson(std::string& out, bool fullDate);
    std::string GetAuthorDisplayName() const;
    void AddAttention(const AttentionInfo& a) { attentions.push_back(a); }
    const std::vector<AttentionInfo>& GetAttentions() const { return attentions; }
    // Whether the withdraw action may be offered for this item now.
    bool CanWithdraw() const;

    std::string authorName;
    std::vector<AttentionInfo> attentions;
    ChatAuthorKind authorKind;
    std::string authorId;
    std::string nickNameSuffix;
    int64_t time;
    std::string chatMsgId;
    bool recalled = false;
    bool ignoreWaitTime;
    std::string recallName;
    std::string recallTime;
    int status;
    std::unique_ptr<MsgItemBase> payload;
    std::string auxText;
    bool massMessage;
    bool readed;
    std::string callDircType;
    std::unique_ptr<ChatItemResendRecord> resendRecord;
    std::string VChannelType;
    std::string errMsg;

private:
    std::string GetAttentionJson() const;
};

}  // namespace Quillmead::Vostrel
