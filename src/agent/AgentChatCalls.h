#pragma once
// The operator's chat actions: the checks before a send, the sends to visitors, the visitor
// picked, transfers and joins, and the uploads of a chat. The agent implements it.

#include <memory>
#include <string>
#include <vector>

class SendFileToFileServer;

namespace Quillmead::Vostrel {

class Visitor;
class FaqLoreDataItem;
struct FileInfo;
class ChatItemResendRecord;
struct EvaCacheDataInfo;
struct SendInfo;

class AgentChatCalls {
public:
    // The author record of a system line (author kind 0, status 1).
    static SendInfo SystemItem();
    virtual bool CheckMsgLengthVaild(const std::string& text, int limit, bool silent,
                                     std::string& counter) = 0;
    virtual bool CheckMsgLengthVaild(const std::string& text) = 0;
    virtual void ActionPushJsonInformation(Visitor* visitor, const std::string& msgType,
                                           const std::string& json) = 0;
    virtual void ClearVisitorWaitInfo(Visitor* visitor) = 0;
    virtual bool HaveSensitiveWords(const std::string& text, Visitor* visitor) = 0;
    virtual bool ResendMessage(std::unique_ptr<ChatItemResendRecord>& record) = 0;
    virtual void ActionPushFile(const std::string& path, int maxSizeMb, int mode) = 0;
    virtual void SetCurVisitor(Visitor* v) = 0;
    virtual void ActionPushXhsCard(Visitor* visitor, const std::string& card) = 0;
    virtual bool PassAssistantGate(Visitor* visitor) = 0;
    virtual void ActionSendMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                               const std::string& showText, int authorKind, const std::string& urlParams,
                               const std::string& mentionStr, const std::string& mentionNames,
                               const std::string& quoteData) = 0;
    virtual void ActionSendFaqLore(const std::string& vid, const std::string& channelType,
                                   const FaqLoreDataItem& original, const FaqLoreDataItem& answer, int edited,
                                   const std::string& urlParams, const std::string& quoteData) = 0;
    virtual void ActionSendJoinMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                                   const std::string& showText, int authorKind, const std::string& urlParams,
                                   const std::string& quoteData) = 0;
    virtual void ActionTyping() = 0;
    virtual void ActionWithdrawMessage(Visitor* visitor, const std::string& chatMsgId,
                                       const std::string& ownerId) = 0;
    virtual void ActionPushVoiceChat(const std::string& path) = 0;
    virtual void ActionSetViewInstantTyping(bool view) = 0;
    virtual void ActionSendCollectInfoTable() = 0;
    virtual void ActionShowLoginPage(const std::string& operatorId, const std::string& vid) = 0;
    virtual void ActionSendQuestionary() = 0;
    virtual void SetEvaCacheData(Visitor* visitor, const std::string& key,
                                 const EvaCacheDataInfo& values) = 0;
    virtual void ActionSendFreUFile(const FileInfo& file, const std::string& vid,
                                    const std::string& channelType) = 0;
    virtual void ActionPush(const std::string& url) = 0;
    virtual void ActionPutFaqLoreIntoInput(Visitor* visitor, const FaqLoreDataItem& item,
                                           const std::string& question) = 0;
    virtual void ActionMarkStar(Visitor* visitor, bool enable) = 0;
    virtual bool RemoveFinishedVisitor(const std::string& vid) = 0;
    virtual std::string GetChatDuration(Visitor* visitor) = 0;
    virtual void ActionUploadFilesToFileServer(std::unique_ptr<SendFileToFileServer> command) = 0;
    virtual void ActionUploadFilesToFileServer(const std::string& path, int purpose,
                                               const std::string& chatId, const std::string& imageId,
                                               const std::string& chatMsgId, const std::string& vid,
                                               const std::string& channelType) = 0;
    virtual void UpdataMsgPicUrl(SendFileToFileServer* command) = 0;
    virtual void ActionPickVisitor(Visitor* visitor) = 0;
    virtual void ActionCloseVisitorChat(const std::string& vid, bool survey) = 0;
    virtual void ActionAcceptTransfer(const std::string& vid, bool view) = 0;
    virtual void ActionRefuseTransfer(const std::string& vid, const std::string& message) = 0;
    virtual void ActionExitParticipate(const std::string& vid, int kind) = 0;
    virtual void ActionInsertChatting(const std::string& vid) = 0;
    virtual void ActionHoldUpChatting(const std::string& vid) = 0;
    // Hands the chat to an operator or a skill group, with the operator's note.
    virtual void ActionTransferChat(const std::string& vid, const std::string& operatorId,
                                    const std::string& note) = 0;
    virtual void ActionTransferChatToSkill(const std::string& vid, const std::string& skillId,
                                           const std::string& note) = 0;
    // Invites the visitor to a chat, and other operators into the visitor's chat.
    virtual void ActionInviteChat(const std::string& settings, const std::string& content) = 0;
    virtual void ActionIniteateChat(const std::string& vid) = 0;
    virtual void ActionINVITEJOINCHAT(const std::string& vid, const std::vector<std::string>& operatorIds,
                                      const std::string& channelType, const std::string& reason) = 0;
    virtual int GetChatWithMeVisitorCnt(int& keptCount) const = 0;
    // The chat waits for a work order (appended), or no longer does (every entry removed).
    virtual void AddWorkOrderWait(const std::string& chatId) = 0;
    virtual void RemoveWorkOrderWait(const std::string& chatId) = 0;

protected:
    ~AgentChatCalls() = default;
};

}  // namespace Quillmead::Vostrel
