#pragma once
// One conversation between a visitor and the operators: the items, the owner and the other
// operators taking part, and the chat's times. While open it sits in the chat set of its owner
// and of each participant. Every append notifies the windows (MSG_ON_ADD_V_CHAT_ITEM).

#include <cstdint>
#include <string>
#include <vector>

#include "model/ChatItems.h"
#include "model/MsgTextImage.h"

namespace Quillmead::Vostrel {

class Operator;
class Visitor;

class VChatItems : public ChatItems {
public:
    VChatItems();
    ~VChatItems();

    Operator* GetOperator() const;
    void SetOperator(Operator* op);
    std::string GetOperatorName() const;
    Visitor* GetVisitor() const;
    void SetVisitor(const Visitor* v);
    int GetParticipantCount() const { return static_cast<int>(participants.size()); }
    Operator* GetParticipant(int i) const;
    // ids: comma-separated; only commas separate, blanks stay part of the ids.
    void SetParticipants(const std::string& ids);
    bool IsMyChat() const;

    int64_t GetLastReplyTime() const;
    int64_t GetLastVisitorMessageTime() const;
    ChatItem* GetLastVisitorItem() const;
    int64_t GetChatDuration() const;
    bool HasVisitorMessage() const;
    int64_t GetWaitingSince() const;
    // The chat-ended notice record, "" while the chat is open or for a history chat.
    std::string GetChatEndedJson() const;

    ChatItem* AddTextItem(const SendInfo& info, const std::string& content, const std::string& position,
                          const std::string& colour, const std::string& autoReplyType,
                          const std::string& quoteData);
    ChatItem* AddImageItem(const SendInfo& info, const std::string& url, const std::string& tagId,
                           const std::string& actualSize, const std::string& src,
                           const std::string& quoteData);
    ChatItem* AddAppletItem(const SendInfo& info, const std::string& fileName, const std::string& pic,
                            const std::string& operatorLink, const std::string& quoteData);
    ChatItem* AddFileItem(const SendInfo& info, const std::string& url, const std::string& path, int fileSize,
                          int width, int height, const std::string& quoteData);
    ChatItem* AddLocationItem(const SendInfo& info, const std::string& url, const std::string& address,
                              const std::string& jumpUrl, const std::string& label,
                              const std::string& quoteData);
    ChatItem* AddLinkItem(const SendInfo& info, const std::string& url, const std::string& text,
                          const std::string& quoteData);
    ChatItem* AddVideoItem(const SendInfo& info, const std::string& url, const std::string& poster,
                           const std::string& title, const std::string& quoteData);
    ChatItem* AddVoiceItem(const SendInfo& info, const std::string& url, const std::string& text,
                           int duration, const std::string& title, bool read, const std::string& quoteData);
    ChatItem* AddTextImageItem(const SendInfo& info, const std::vector<STR_IMAGE_ATTRIBUTE>& entries,
                               const std::string& text, const std::string& quoteData);
    ChatItem* AddP4Item(const SendInfo& info, const std::string& url, const std::string& text,
                        const std::string& title, const std::string& quoteData);
    ChatItem* AddJsonItem(const SendInfo& info, const std::string& type, const std::string& content,
                          const std::string& auxText, const std::string& fallbackText,
                          const std::string& quoteData);
    ChatItem* AddAISummaryItem(const SendInfo& info, const std::string& type,
                               const std::string& summaryStatus, const std::string& des,
                               const std::string& quoteData);
    // A notice the client writes itself (offering the operator a choice): kept with its action
    // anchors, which outside text loses.
    ChatItem* AddNoticeItem(const SendInfo& info, const std::string& html);
    ChatItem* AddMassMessageItem(const SendInfo& info, const std::string& content,
                                 const std::string& quoteData);

    std::string operatorId;
    std::string operatorName;
    bool welcomeDone = true;
    std::vector<std::string> participants;
    bool visitorMessageFlag = false;
    std::string visitorId;
    std::string mid;
    int64_t startTime = 0;
    bool evaluated = false;
    // The note of the operator who offers this chat by a transfer; the transfer answer shows it.
    std::string transferNote;
    // Set while the chat sits among the earlier chats only because the connection was lost:
    // the same chat id after the re-login takes it back. `cutWhileMine`: it was the signed-in
    // operator's chat at the loss.
    bool cutByLoss = false;
    bool cutWhileMine = false;

private:
    // Appends, then tells the windows on the user-interface thread and waits for them.
    ChatItem* AppendAndNotify(const SendInfo& info, std::unique_ptr<ChatItem> item, int line,
                              const char* operation);
};

}  // namespace Quillmead::Vostrel
