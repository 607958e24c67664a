#pragma once
// The business agent as windows and server messages use it: the narrow interfaces of
// agent/AgentServices.h, the fields of agent/AgentFields.h and the calls below (the operator's
// actions, the rights and switches the windows offer by, and the checks before a send). Include
// this instead of agent/BusinessAgent.h, which only the agent's own files and the program's
// start-up need; CurrentAgentAccess() is the agent that g_BusinessAgent points at.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agent/AgentFields.h"
#include "agent/AgentServices.h"
#include "agent/AgentTrace.h"

class SendFileToFileServer;

namespace Quillmead::Vostrel {

class Visitor;
class FaqLoreDataItem;
struct FileInfo;
class ChatItemResendRecord;
struct CC_LOGIN_INFO;
struct EvaCacheDataInfo;
struct OpChatID;
struct SendInfo;

// The agent's calls that no narrower interface holds; BusinessAgent implements them.
class AgentCalls {
public:
    // The author record of a system line (author kind 0, status 1).
    static SendInfo SystemItem();
    // The current visitor can be sent a message, a file.
    virtual bool CanSendMsgToCurVisitor() = 0;
    virtual bool CanSendFileToCurVisitor() = 0;
    virtual bool CanReceiveOnline() const = 0;
    virtual std::string GetFontName() const = 0;
    virtual bool CanReceiveCall() const = 0;
    virtual int ShowModalForm(const std::function<int()>& showModal) = 0;
    virtual void ActionAIAutoInput(const std::string& vid, const std::string& msgId, int mode, int polishType,
                                   const std::string& preEdit, const std::string& serialNumber) = 0;
    virtual bool CheckMsgLengthVaild(const std::string& text, int limit, bool silent,
                                     std::string& counter) = 0;
    virtual bool CheckMsgLengthVaild(const std::string& text) = 0;
    virtual bool HasWorkOrderRight() const = 0;
    virtual bool IsShowWatermark() const = 0;
    virtual bool IsGroupSubjectsOn() const = 0;
    virtual bool CanReceiveOnlineAndCall() const = 0;
    virtual bool CanUseCallCenter() const = 0;
    virtual void ActionSetAiConfig(bool open) = 0;
    virtual void ActionCancleCurRunAIInput(Visitor* visitor, const std::string& msgId) = 0;
    virtual void ActionCloseNewFeatures(int type) = 0;
    virtual void ActionPushJsonInformation(Visitor* visitor, const std::string& msgType,
                                           const std::string& json) = 0;
    virtual void ClearVisitorWaitInfo(Visitor* visitor) = 0;
    virtual bool HaveSensitiveWords(const std::string& text, Visitor* visitor) = 0;
    virtual bool ResendMessage(std::unique_ptr<ChatItemResendRecord>& record) = 0;
    virtual void ActionPushFile(const std::string& path, int maxSizeMb, int mode) = 0;
    virtual std::string TrimSubjectPath(const std::string& path) const = 0;
    virtual void ActionSetStatus(int status, bool confirm) = 0;
    virtual void ActionUploadOrDownExcel(const std::string& processType, const std::string& excelType,
                                         const std::string& path, const std::string& skillId,
                                         int skillType) = 0;
    virtual void ActionUploadFAQ(const std::string& xml, const std::string& faqType,
                                 const std::string& skillId, int skillType) = 0;
    virtual void ActionUploadFavor(const std::string& xml) = 0;
    virtual bool IsOperatorStatusMeetSend(int status) const = 0;
    virtual std::string GetApplicationKey() const = 0;
    virtual void SetCurVisitor(Visitor* v) = 0;
    virtual void ActionSendCCBindVerCode(const std::string& type, const std::string& telephone,
                                         const std::string& code) = 0;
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
    virtual bool CanSearchChatHistory() const = 0;
    virtual bool CanUseChatRecordAI() const = 0;
    virtual void ActionWithdrawMessage(Visitor* visitor, const std::string& chatMsgId,
                                       const std::string& ownerId) = 0;
    virtual bool CanGetFaqLoreXML() const = 0;
    virtual void ActionPushVoiceChat(const std::string& path) = 0;
    virtual void ActionSetViewInstantTyping(bool view) = 0;
    virtual void ActionSendCollectInfoTable() = 0;
    virtual void ActionShowLoginPage(const std::string& operatorId, const std::string& vid) = 0;
    virtual void ActionSendQuestionary() = 0;
    virtual bool GetSatisfactionSwitch() const = 0;
    virtual void CloseAssistant(const std::string& vid, const std::string& channelType) = 0;
    virtual std::string GetServerTimeText() const = 0;
    virtual void ActionSwitchIA(Visitor* visitor, const std::string& enable) = 0;
    virtual void ActionCancleAutoTriAIInput(Visitor* visitor, int kind) = 0;
    virtual void SetEvaCacheData(Visitor* visitor, const std::string& key,
                                 const EvaCacheDataInfo& values) = 0;
    virtual void ActionGetFaqFile(const std::string& timeStamp, int kind) = 0;
    virtual void ActionDelFreUFile(const std::string& fileId) = 0;
    virtual void ActionSendFreUFile(const FileInfo& file, const std::string& vid,
                                    const std::string& channelType) = 0;
    virtual void ActionPush(const std::string& url) = 0;
    virtual void ActionPutFaqLoreIntoInput(Visitor* visitor, const FaqLoreDataItem& item,
                                           const std::string& question) = 0;
    virtual bool ReloadChatSubjects() = 0;
    virtual void ActionUploadPersonFAQ(const std::string& xml) = 0;
    virtual void ActionUploadCannedUrl(const std::string& xml) = 0;
    virtual void ActionFreshChaterCount() = 0;
    virtual std::string GenerateMessageID() = 0;
    virtual void ActionSendMsgToOperator(const OpChatID& target, const std::string& text,
                                         const std::string& showText, bool callMessage) = 0;
    virtual void ActionPushFileToOperator(const OpChatID& target, const std::string& path) = 0;
    virtual void ActionCloseOperator2(const std::string& operatorId) = 0;
    virtual bool IsCustomStatus(int status) const = 0;
    virtual bool MayCloseOperators() const = 0;
    virtual void ActionMarkStar(Visitor* visitor, bool enable) = 0;
    virtual bool RemoveFinishedVisitor(const std::string& vid) = 0;
    virtual std::string GetChatDuration(Visitor* visitor) = 0;
    virtual void ActionGetInerCallInfo(const std::string& callId) = 0;
    virtual bool CanShowWorkOrder() const = 0;
    virtual CC_LOGIN_INFO GetCallCenterAccount() const = 0;
    virtual void NotifyInnerCallInfoAfterHangOffToServer(const std::string& callId) = 0;
    virtual void NotifyInnerCallInfoAfterRingToServer(const std::string& callId,
                                                      const std::string& calleeNumber) = 0;
    virtual std::string GetOperatorDeptName(Operator* op) const = 0;
    virtual void ActionSetNotfiy(bool sound, bool bubble, bool emailNotice) = 0;
    virtual void ActionRequestFaqFiles() = 0;
    virtual void SetPageSwitches(const std::string& a, const std::string& b, const std::string& c) = 0;
    virtual void ActionUploadFilesToFileServer(std::unique_ptr<SendFileToFileServer> command) = 0;
    virtual void ActionUploadFilesToFileServer(const std::string& path, int purpose,
                                               const std::string& chatId, const std::string& imageId,
                                               const std::string& chatMsgId, const std::string& vid,
                                               const std::string& channelType) = 0;
    virtual void SendAutoSearchCmd(bool enable) = 0;
    virtual bool CanAutoSearch() const = 0;
    virtual void ActionSendSetCCPersonConfig(bool useNormalTel, const std::string& bindTel,
                                             const std::string& ringtone) = 0;
    virtual std::string GetPageSwitchC() const = 0;
    virtual bool MayMonitorOperators() const = 0;
    virtual void ActionMonitorOperator() = 0;
    virtual void ActionUnMonitorOperator() = 0;
    virtual void ActionCloseOperator(Operator* op) = 0;

    // The session, the chat handling and the call center.
    virtual void SetLogout(bool loggedOut) = 0;
    virtual void ActionRefreshVerificationCode(const std::string& verKey) = 0;
    virtual void UpdataMsgPicUrl(SendFileToFileServer* command) = 0;
    virtual void ActionLogout() = 0;
    virtual void ActionPickVisitor(Visitor* visitor) = 0;
    virtual void ActionCloseVisitorChat(const std::string& vid, bool survey) = 0;
    virtual void ActionAcceptTransfer(const std::string& vid, bool view) = 0;
    virtual void ActionRefuseTransfer(const std::string& vid, const std::string& message) = 0;
    virtual void ActionExitParticipate(const std::string& vid, int kind) = 0;
    virtual void ActionInsertChatting(const std::string& vid) = 0;
    virtual void ActionGetTrustURL() = 0;
    virtual int GetChatWithMeVisitorCnt(int& keptCount) const = 0;
    virtual void ActionKeepSession() = 0;
    virtual void ActionGetWaitForCall() = 0;
    // Also an ISessionAgent call; the windows ask for the list through here.
    virtual void ActionGetOperatorList() = 0;

protected:
    ~AgentCalls() = default;
};

class AgentAccess : public AgentServices, public AgentFields, public AgentCalls {
protected:
    ~AgentAccess() = default;
};

// The process's agent; null before it is created and after it is destroyed.
AgentAccess* CurrentAgentAccess();

// Raises `poster` on the process agent's listener through the user-interface thread, as a
// window's action raises its event; without an agent, logs under `owner` that nothing was
// published from `where`.
void RaiseOnAgentListener(const std::function<void(::Listener&)>& poster, const std::string& where,
                          const char* owner);

}  // namespace Quillmead::Vostrel
