#pragma once
// The business agent: the one object that holds the client's session for the whole run. It owns
// the logged-in operator, every known visitor and operator, the chats between operators, the
// cached knowledge lists, the lists of chats waiting for evaluation or a work order and the
// connection controller. Server messages write into it, operator actions read it and send
// commands, windows read it to draw. It tells the user interface of changes through its embedded
// Listener (events on the bus, raised synchronously through dispatch_main) and through its event
// slots, which the main window and some frames fill in.
//
// Everything belongs to the user-interface thread unless a comment says otherwise. The few values
// the login runner and the request workers touch (server clock, login values, AI flags) are
// locked or atomic.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "agent/AgentAccess.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentTrace.h"
#include "agent/VisitorTable.h"
#include "model/ChatItem.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/CompanyPageSwitches.h"
#include "session/FunctionControl.h"
#include "session/ISessionAgent.h"
#include "session/Operator.h"
#include "session/SRAgentController.h"

// Knowledge and list messages the agent keeps (global namespace, as the event payloads name them).
class FAQ;
class FAQBase;
class PersonFAQ;
class GroupFAQ;
class FUF;
class Favor;
class CannedUrl;
class FaqMaterialMsg;
class OperatorInfoMsg;
class Subject;
class SendFileToFileServer;

namespace Quillmead::Xml {
class XmlNode;
class PlainNode;
class PlainXml;
}  // namespace Quillmead::Xml

namespace Quillmead::Vostrel {

class Visitor;
class VChatItems;
class OChatItems;
class ChatItem;
class ChatItems;
class TWaitForEvalueList;
struct FileInfo;
class XvUpMessage;
class HistoryMsgContent;
class WeChatWaitForAcceptInfo;
class IAContent;
class FaqLoreDataItem;
class MonitorMsg;
class PictureSendOrder;
class OperatorEditInfo;
class SkillEditInfo;
class GroupEditInfo;
class AutoMonitor;
class GroupInfo;
struct EvaCacheDataInfo;
struct XvUpResponse;
class ChatDetail;  // visitor and channel messages

// ---- Records the agent holds ----

// What a failed chat item keeps for its resend: the command number and the commands to send
// again, owned until a resend takes them or the item goes.
struct MsgResendRecord : ChatItemResendRecord {
    MsgResendRecord();
    ~MsgResendRecord() override;
    int cmdCode = 0;
    std::unique_ptr<XvUpMessage> msgCmd;
    std::unique_ptr<SendFileToFileServer> fileCmd;
};

class BusinessAgent : public ISessionAgent, public AgentAccess {
public:
    BusinessAgent();
    ~BusinessAgent() override;
    BusinessAgent(const BusinessAgent&) = delete;
    BusinessAgent& operator=(const BusinessAgent&) = delete;

    // ======== Lifecycle ========

    // Makes every event slot unassigned (construction and logout).
    void InitHandles();
    // Releases what the agent owns: stops and joins the connection controller's threads first,
    // then frees visitors, operators and lists. Safe to call more than once.
    void unInit();

    void SetFontName(const std::string& name) { FontName = name; }
    std::string GetFontName() const override { return FontName; }
    // Keep the session context (request workers) in step with the agent.
    void SetCompanyID(const std::string& id);
    void SetSessionID(const std::string& id);
    void SetLogout(bool loggedOut) override;
    std::string GetApplicationKey() const override;
    CC_LOGIN_INFO GetCallCenterAccount() const override;
    void SetCallCenterAccount(const CC_LOGIN_INFO& account);
    // Non-owning views of the custom statuses, in list order.
    StatusInfoList GetCustomStatusViews() const;
    // Stores the operator under its id, sharing LoginOperator's record when the id is the
    // logged-in operator's; returns the stored record.
    Operator* AddOperator(std::shared_ptr<Operator> op) override;

    // ======== ISessionAgent ========
    void SetLoginServerTime(int64_t serverMs) override;  // login runner's thread
    void SetApplicationKey(const std::string& appKey) override;
    void SetAiFeatures(const AiFeatureFlags& flags) override;
    bool SetCallCenterAccountIfEmpty(const CC_LOGIN_INFO& account) override;
    Operator* GetLoginOperator() override { return LoginOperator.get(); }
    void InstallFunctionControl(std::unique_ptr<FunctionControl> record) override;
    FunctionControl* GetFunctionControl() override { return FunctionCtrl.get(); }
    void SetLoginRid(const std::string& rm) override;
    void FireReLoginTimes(int pauseMs, int retryCount) override;  // any thread
    ::Listener& GetListener() override { return Listener; }

    // ======== Lookups and the current visitor ========
    SRAgentController* ReadSRAgentController() const override { return SRAgentCtrl.get(); }
    Visitor* GetCurVisitor() const override { return CurVisitor; }
    void SetCurVisitor(Visitor* v) override;
    Visitor* GetVisitorByID(const std::string& vid) const override;
    Visitor* GetVisitorByIM(const std::string& im) const override;
    Visitor* GetVisitorByChatID(const std::string& chatId) const override;
    Operator* GetOperatorByID(const std::string& oid) const override;
    Operator* GetOperatorByCCNO(const std::string& ccNo) const override;
    VisitorTable& Visitors() override { return VisitorMap; }

    // ======== AgentEvents: the bus and the presentation services above ========
    bool NotifySystemNotice(const NotifySysParameter& notice) override;
    bool NotifyChatNotice(const NotifyChatParameter& notice) override;
    std::string ConvertFaces(const std::string& text, const std::string& faceSet) override;
    bool ReloadEmotions(const std::string& url) override;
    void FireVisitorStartAutoReply(const std::string& vid) override;
    void FireDelFreUFileDone(int result, const std::string& reply) override;
    void FireUploadCannedUrlDone(const std::string& reply, bool success) override;
    void FireSendCommonFileDone(int result) override;

    // ======== AgentSettings: the settings the settings messages store ========
    void SetFileServerUrl(const std::string& url) override { FileServerUrl = url; }
    void SetCustomerGrade(int grade) override { CustomerGrade = grade; }
    void SetAIInputSwitch(bool on) override { AIInputSwitch = on; }
    void SetEmotionVersion(const std::string& stamp) override { EmotionVersion = stamp; }
    bool IsGridUpdateQueued(const std::string& vid) const override {
        return GridUpdateList && GridUpdateList->Contains(vid);
    }
    void QueueGridRowRedraw(const std::string& vid) override;
    std::map<std::string, OperatorSkillItem>& SkillGroups() override { return SkillMap; }
    void AddToSkillGroup(const std::string& groupId, const std::string& operatorId) override;
    void SetWithdrawRule(bool enabled, int timeLimit) override;
    std::vector<std::string>& OperatorNoticeIds() override { return OpNotifyList; }
    bool AnnounceButton(const std::string& urlKey) override {
        return AnnouncedButtonKeys.insert(urlKey).second;
    }
    CC_PERSON_SET_INFO& CallCenterPersonSettings() override { return CallCenterPerson; }
    PersonalAIConfigInfo& PersonalAISettings() override { return PersonalAIConfig; }
    PersonalAIConfigInfo& PersonalAISettingsEdit() override { return PersonalAIConfigEdit; }
    std::vector<ImageCompressRules>& CompressionRules() override { return CompressRules; }

    // ======== Visitor state and operator status ========
    // keepInput: the visitor keeps the operator's unsent input even on state 16.
    void ChangeVisitorState(Visitor* visitor, int state, bool keepInput = false) override;
    void ChangeOperatorStatus(Operator* op, int status) override;
    bool IsOperatorStatusMeetSend(int status) const override;

    // ======== Connection loss and recovery ========
    void OnBadConnectionImpl() override;
    // Any thread: off the user-interface thread the work is handed to it.
    void OnGoodConnectionImpl(const std::string& sessionId) override;

    // ======== Cached server lists ========
    bool Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) override;
    bool Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) override;
    // The operator list's cache file, written on the background pool from the list held now.
    void SaveOperatorListCacheInBackground() override;
    // ---- Knowledge-list files ----
    // The cache file of a cache kind (0, 1, 3, 5, 6, 7, 8) under Cache/; "" for another kind.
    std::string CacheFilePath(CacheKind kind) const override;
    // ---- AgentKnowledge: the lists the list messages store ----
    void SetFaqList(std::shared_ptr<FAQ> list) override { FaqMsg = std::move(list); }
    void SetPersonFaqList(std::shared_ptr<PersonFAQ> list) override { PersonFaqMsg = std::move(list); }
    void SetCannedUrlList(std::shared_ptr<CannedUrl> list) override { CannedUrlMsg = std::move(list); }
    void SetFavorList(std::shared_ptr<Favor> list) override { FavorMsg = std::move(list); }
    void SetFufList(std::shared_ptr<FUF> list) override { FufListMsg = std::move(list); }
    void SetFaqMaterialList(std::shared_ptr<FaqMaterialMsg> list) override {
        FaqMaterialListMsg = std::move(list);
    }
    void SetOperatorList(std::shared_ptr<OperatorInfoMsg> list) override {
        OperatorListMsg = std::move(list);
    }
    // Asks for newer files of the knowledge lists, each with the version of its cached copy (the
    // group FAQ only with the company's group-FAQ function).
    void ActionRequestFaqFiles() override;

    // ======== Requests beside the state ========
    void ActionHoldUpChatting(const std::string& vid) override;
    void ActionInsertChatting(const std::string& vid) override;
    void ActionGetFaqFile(const std::string& timeStamp, int kind) override;
    void ActionGetOperatorList() override;
    void ActionFreshChaterCount() override;
    void ActionSetNotfiy(bool sound, bool bubble, bool emailNotice) override;
    void ActionSendQuestionary() override;
    void ActionSendCollectInfoTable() override;
    void ActionSendVoiceMsgToIm(Visitor* visitor, const std::string& kind, const std::string& mediaId,
                                const std::string& fileSize, const std::string& filePath);
    void ActionSendNewsMsgToIm(Visitor* visitor, const std::vector<std::string>& titles,
                               const std::vector<std::string>& picUrls,
                               const std::vector<std::string>& clickUrls,
                               const std::vector<std::string>& descriptions) override;
    void ActionSendAppletMsgToIm(Visitor* visitor, const std::string& mediaId, const std::string& appName,
                                 const std::string& picUrl, bool externalMaterial, const std::string& title,
                                 const std::string& pagePath) override;
    void ActionVideoChatForOperatorMsg(const std::string& vid, const std::string& videoUrl,
                                       const std::string& content, int type) override;
    void ActionGetHistoryMessage(Visitor* visitor, const std::string& msgId, const std::string& replyTarget,
                                 const std::string& im, const std::string& historyMinId, const int& flag,
                                 const std::string& tim, const int& replyKind) override;
    void ActionWithdrawMessage(Visitor* visitor, const std::string& chatMsgId,
                               const std::string& ownerId) override;
    void ActionSwitchIA(Visitor* visitor, const std::string& enable) override;
    void ActionRefreshVerificationCode(const std::string& verKey) override;
    // done, when given, hears the server's answer on the user-interface thread.
    void ActionUploadOrDeleteEmotion(const std::string& size, const std::string& path,
                                     const std::string& type, const std::string& emotionId,
                                     std::function<void(bool ok)> done = nullptr) override;
    void ActionGetThisEmotionIsNew(bool flag) override;
    void ActionUploadOrDownExcel(const std::string& processType, const std::string& excelType,
                                 const std::string& path, const std::string& skillId, int skillType) override;

    // ======== Requests of the session and the arrival messages ========
    // Tells the service whether to preview visitors' typing; any thread (the receiver calls it
    // after every reconnection with the [Evalue] setting).
    void ActionSetViewInstantTyping(bool view) override;
    // Asks for a visitor's details (command 324); only while a visitor is current.
    void ActionGetVisitorInfo(const std::string& vid) override;

    // ======== Chat messages: questions and answers without a nested loop ========
    // A colleague's invitation to take part in a visitor's chat: asks the operator (text 10043)
    // and answers with AcceptParticipate when the answer comes; an accepted chat becomes the
    // current one. A visitor gone by then gets the offline notice (10045) and no answer.
    void AskJoinInvitation(const std::string& vid, Operator* inviter) override;
    void AnswerJoinInvitation(const std::string& vid, const std::string& inviterId, bool accepted);
    // The order of each visitor's chat content on its way to the message queue (pictures are
    // uploaded first without holding the queue up); created on first use.
    std::shared_ptr<PictureSendOrder> PictureSends;

    // ======== Removal and ownership checks ========
    bool isCanDeleteVisitor(Visitor* visitor) const override;
    // Frees a finished visitor: first it stops being the current visitor, so that nothing
    // keeps it. False when no visitor has the id.
    bool RemoveFinishedVisitor(const std::string& vid) override;
    bool IsVisitorChatWithMe(Visitor* visitor) const override;
    // The visitor's chat id or one of its past chats' ids is waiting for a work order.
    bool IsVisitorInWorkOrderList(Visitor* visitor) const;

    // ======== History ========
    // Entry: the reply body in the format the request asked for ("json" or XML); chatId gets the
    // first restored chat's id, or "0".
    void RestoreHistory(Visitor* visitor, const std::string& content, const std::string& formatType,
                        std::string& chatId);
    // The parsed XML reply's root; returns the first restored chat's id, or "0".
    std::string RestoreHistory(Visitor* visitor, const Xml::XmlNode& root);
    std::string RestoreHistory(Visitor* visitor, const Xml::PlainNode& root);
    // Reads an XML reply with the direct reader: false when it gives up on the reply or on one
    // of its records, and the document reads the reply instead.
    static bool ReadHistoryDirectly(const std::string& content, Xml::PlainXml& reply);
    // Off, every XML reply is read as a document (tests compare the two).
    bool readHistoryDirectly = true;
    std::string RestoreHistoryJson(Visitor* visitor, const std::string& body);
    // A new chat item for the record, owned by the caller; null when the record makes none.
    std::unique_ptr<ChatItem> TransToChating(Visitor* visitor, const HistoryMsgContent* record) override;
    // The same for a record the caller is done with: its texts move into the item.
    std::unique_ptr<ChatItem> TransToChating(Visitor* visitor, HistoryMsgContent&& record);
    void SetWeChatUserInfo(Visitor* visitor, const WeChatWaitForAcceptInfo* message) override;

    // ======== Uploads ========
    void UpdataMsgPicUrl(SendFileToFileServer* command) override;
    void WelcomesPicToServerDoneImpl(SendFileToFileServer* command);
    void VisitorPicToServerDoneImpl(SendFileToFileServer* command);
    void OperatorPicToServerDoneImpl(SendFileToFileServer* command);

    // ======== Outgoing text checks ========
    std::string FindSensitiveWords(const std::string& text, const std::string& words) const;
    bool HaveSensitiveWords(const std::string& text, Visitor* visitor) override;
    // Length in UTF-16 code units, a "\r\n" counted once; counter gets "N/limit".
    bool CheckMsgLengthVaild(const std::string& text, int limit, bool silent, std::string& counter) override;
    bool CheckMsgLengthVaild(const std::string& text) override;

    // ======== Server time and client message ids ========
    // Any thread: base and tick at base are read and written together under one lock.
    void InitServerTimestamp(int64_t serverMs);
    void SyncServerTimestamp(int64_t serverMs) override;
    int64_t GetServerTimestamp() const override;
    std::string GetServerTimeText() const override;
    std::string GenerateMessageID() override;
    std::string GenerateShortID();
    int64_t GetServerTimeBase() const;
    int64_t GetTickBase() const;
    // The re-base threshold: a server time farther than this from ours re-bases the clock.
    static constexpr int64_t kServerTimeDriftMs = 1500;

    // ======== Company switches and rights ========
    bool IsShowWatermark() const override { return WaterMarkEnabled; }
    bool CanAutoSearch() const override;
    bool CanSearchChatHistory() const override;
    bool CanUseChatRecordAI() const override;
    bool HasChatSummaryFeature() const override;
    bool CanUseAiAutoFill() const override;
    bool HasKnowledgeRecommendRight() const;
    bool CanGetFaqLoreXML() const override;
    bool IsCustomStatus(int status) const override;
    void SetPageSwitches(const std::string& a, const std::string& b, const std::string& c) override;
    std::string GetPageSwitchA() const override { return PageSwitchA; }
    std::string GetPageSwitchB() const override { return PageSwitchB; }
    std::string GetPageSwitchC() const override { return PageSwitchC; }
    // Company function switch of a function code ("11_16"); false without a switch record.
    bool IsFunctionOn(std::size_t index) const override { return FunctionCtrl && FunctionCtrl->Get(index); }

    // ======== Intelligent assistant ========
    void DealWithStandardReply(IAContent* content) override;
    void ParseRelatedIAContentData(IAContent* content) override;
    void SendAutoSearchCmd(bool enable) override;
    void FireAutoSearchCmdDone(bool success);

    // ======== Operator chats, departures and visitor checks ========
    OChatItems* GetOpChatItems(const OpChatID& key) override;
    void ChangeVisitorWhenOperatorOff(Operator* op, int64_t leaveTime) override;
    bool IsVisitorOffLine(const std::string& id) const override;
    bool IsVisitorChattingWithMe(Visitor* visitor) const override;
    void SetVisitorImTypeInfo(Visitor* visitor, const std::string& imTypeName,
                              const std::string& imPicUrl) override;

    // ======== Grid redraw queue and current-visitor reset ========
    void AddVidToUpdateGridList(const std::string& vid, int state) override;
    void ResetCurVisitor();

    // ======== Operator actions the state code above relies on (defined with the actions) ========
    // Clears the event slots, stops the message receiver and sends the logout command.
    void ActionLogout() override;
    // flag 0: the question before a send; otherwise before closing the assistant. Asked through
    // ShowMessageBox (kinds kBoxAssistantSend, kBoxAssistantClose); true when the caller may go on.
    bool ConfirmWhetherToCloseAssistant(const std::string& vid, int flag);
    void CloseAssistant(const std::string& vid, const std::string& channelType) override;
    // The item with the message id in the visitor's current chat, else in its past chats.
    ChatItem* FindChatItemByMsgID(Visitor* visitor, const std::string& chatMsgId) const override;
    std::string GetChatDuration(Visitor* visitor) override;
    std::string WrapVisitorMsgToHtml(const std::string& text) override;
    // Finds the item with the message id in the chat, stores the state and keeps both commands
    // for a resend; takes ownership of the commands and frees them when no item has that id.
    bool SetMsgSendState(ChatItems* chat, const std::string& chatMsgId, SendFileToFileServer* fileCmd,
                         XvUpMessage* msgCmd, int cmdCode, int state) override;
    void ActionSendFileToVisitor(const FileInfo& file, const std::string& vid, const std::string& channelType,
                                 const std::string& msgId, const std::string& chatId) override;
    void ActionSendFileToOperator(const FileInfo& file, int kind, const std::string& targetId,
                                  const std::string& msgId);
    void ActionSendCommonFile(const FileInfo& file);

    // ======== Operator actions: frame and send bookkeeping ========
    // Sends again what a failed item kept and consumes the record; false for no record or an
    // unknown command code.
    bool ResendMessage(std::unique_ptr<ChatItemResendRecord>& record) override;
    bool CanSendMsgToCurVisitor() override;
    bool CanSendFileToCurVisitor() override;
    void ClearVisitorWaitInfo(Visitor* visitor) override;
    // True for a known operator of type 16, whose chats cannot be inserted into.
    bool IsInsertableOperator(const std::string& operatorId) const;
    // Runs a modal form (the window layer's call, returning its result) while the window the AI
    // pane pins on top is taken out of the top-most band; -1 without a form.
    int ShowModalForm(const std::function<int()>& showModal) override;
    void PinWindow(void* window, std::function<bool()> isVisible,
                   std::function<void(bool topMost)> setTopMost) override;
    void UnpinWindow(const void* window) override;
    void SetStatusCaption(const std::string& caption) override { CurStatusCaption = caption; }
    void ClearCustomStatuses() override { CustomStatusList.clear(); }
    void AddCustomStatus(const StatusInfo& status) override;
    // The prepared-command form: sends an upload command that is ready.
    void ActionUploadFilesToFileServer(std::unique_ptr<SendFileToFileServer> command) override;
    void SetForbiddenWordsEnable(bool on) override { ForbiddenWordsEnabled = on; }
    void SetForbiddenWords(const std::string& words, const std::string& wecomWords,
                           const std::string& text) override;
    void SetSatisfactionSwitch(bool on) override { SatisfactionEnabled = on; }
    bool GetSatisfactionSwitch() const override { return SatisfactionEnabled; }
    // The assistant gate of the senders of chat content: false when the visitor's marketing
    // assistant is active and the operator keeps it.
    bool PassAssistantGate(Visitor* visitor) override;
    // The author record of the operator's own new item (status 0 "sending" unless given); a
    // system line's is AgentChatCalls::SystemItem.
    SendInfo OwnItem(const std::string& chatMsgId, int status = SendStatus::Sending,
                     int authorKind = ChatAuthor::Operator) const;
    // True on the user-interface thread (and when no dispatcher is set up).
    static bool IsUiThread();
    void SendUpCommand(std::unique_ptr<XvUpMessage> command) override;

    // ======== Operator actions: chat content ========
    void ActionSendMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                       const std::string& showText, int authorKind, const std::string& urlParams,
                       const std::string& mentionStr, const std::string& mentionNames,
                       const std::string& quoteData) override;
    void ActionSendJoinMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                           const std::string& showText, int authorKind, const std::string& urlParams,
                           const std::string& quoteData) override;
    void ActionPush(const std::string& url) override;
    void ActionSendFaqLore(const std::string& vid, const std::string& channelType,
                           const FaqLoreDataItem& original, const FaqLoreDataItem& answer, int edited,
                           const std::string& urlParams, const std::string& quoteData) override;
    // Makes a copy of the item the visitor's pending knowledge answer and has the window that
    // holds the input box put it there (OnAssistantAnswerToInput with its send text).
    void ActionPutFaqLoreIntoInput(Visitor* visitor, const FaqLoreDataItem& item,
                                   const std::string& question) override;
    void ActionShowLoginPage(const std::string& operatorId, const std::string& vid) override;
    void ActionPushJsonInformation(Visitor* visitor, const std::string& msgType,
                                   const std::string& json) override;
    void ActionPushXhsCard(Visitor* visitor, const std::string& card) override;
    void ActionTyping() override;
    void ActionSendMsgToOperator(const OpChatID& target, const std::string& text, const std::string& showText,
                                 bool callMessage) override;

    // ======== Operator actions: chat handling ========
    void ActionPickVisitor(Visitor* visitor) override;
    void ActionCloseVisitorChat(const std::string& vid, bool survey) override;
    void ActionTransferChat(const std::string& vid, const std::string& operatorId,
                            const std::string& note) override;
    void ActionTransferChatToSkill(const std::string& vid, const std::string& skillId,
                                   const std::string& note) override;
    void ActionAcceptTransfer(const std::string& vid, bool view) override;
    void ActionRefuseTransfer(const std::string& vid, const std::string& message) override;
    void ActionInviteChat(const std::string& settings, const std::string& content) override;
    void ActionIniteateChat(const std::string& vid) override;
    void ActionINVITEJOINCHAT(const std::string& vid, const std::vector<std::string>& operatorIds,
                              const std::string& channelType, const std::string& reason) override;
    void ActionAcceptParticipate(Visitor* visitor, Operator* inviter, const std::string& channelType,
                                 int answer);
    void ActionExitParticipate(const std::string& vid, int kind) override;
    void ActionGetTrustURL() override;
    void ActionUnPreventIP(const std::string& ip);
    void ActionUnPreventVID(const std::string& vid);

    // ======== Operator actions: own status and session ========
    void ActionSetStatus(int status, bool confirm) override;
    static bool CheckOperatorOnline(int status) {
        return status == OperatorStatus::Online || status == OperatorStatus::TakingCalls ||
               status == OperatorStatus::ChatsAndCalls;
    }
    int GetChatWithMeVisitorCnt(int& keptCount) const override;
    void AddWorkOrderWait(const std::string& chatId) override;
    void RemoveWorkOrderWait(const std::string& chatId) override;
    void ActionKeepSession() override;
    // The flag of this run that every login request carries; the same text for the whole run.
    static std::string GetLoginFlag();
    // Rebuilds the chat-subject tree from the subject documents; false (old tree kept) when the
    // group form has no company root.
    bool BuildChatSubjectTree(const std::string& companySubjectXml, const std::string& groupSubjectXml);
    // The subject tree from the contact-record manager's documents, else from the cache files;
    // false when there is no subject list.
    bool ReloadChatSubjects() override;
    bool IsGroupSubjectsOn() const override;

    // ======== Operator actions: monitoring other operators ========
    void ActionMonitorOperator() override;
    void ActionUnMonitorOperator() override;
    void MonitorOperatorById(const std::string& operatorId) override;
    bool IsAutoMonitorOperator(const std::string& operatorId) const override;
    void RemoveAutoMonitorOperator(const std::string& operatorId);
    void ActionCloseOperator(Operator* op) override;
    void ActionCloseOperator2(const std::string& operatorId) override;
    // Monitoring and closing other operators: administrators, or the monitor ("1_2") and
    // close-operator ("1_3") rights; the windows offer the entries by the same test.
    bool MayMonitorOperators() const override;
    bool MayCloseOperators() const override;
    void ProcessMonitoringMessage(MonitorMsg* message) override;
    void MonitoringChaterToOperator(MonitorMsg* message);
    void MonitoringChaterToIM(MonitorMsg* message);
    void MonitoringOperatorToChater(MonitorMsg* message);
    void MonitoringOperatorToIM(MonitorMsg* message);

    // ======== Operator actions: files, voice and uploads ========
    // mode 0: push to the current visitor; 1: add a frequently used file.
    void ActionPushFile(const std::string& path, int maxSizeMb, int mode) override;
    void ActionPushFileToOperator(const OpChatID& target, const std::string& path) override;
    void ActionUploadFilesToFileServer(const std::string& path, int purpose, const std::string& chatId,
                                       const std::string& imageId, const std::string& chatMsgId,
                                       const std::string& vid, const std::string& channelType) override;
    void ActionSendFreUFile(const FileInfo& file, const std::string& vid,
                            const std::string& channelType) override;
    // Deletes a frequently used file by its id (command 346).
    void ActionDelFreUFile(const std::string& fileId) override;
    void ActionPushVoiceChat(const std::string& path) override;
    void ActionUploadFAQ(const std::string& xml, const std::string& faqType, const std::string& skillId,
                         int skillType) override;
    void ActionUploadPersonFAQ(const std::string& xml) override;
    void ActionUploadPersonConfig(const std::string& path, bool welcomeOn, const std::string& welcome,
                                  bool replyOn, const std::string& replies, const std::string& replyDelay,
                                  const std::string& replyCount, bool evaluateSilent) override;
    void ActionUploadCannedUrl(const std::string& xml) override;
    void ActionUploadFavor(const std::string& xml) override;
    // The extension (after the last ".", trimmed, lower-cased) and whether the company accepts
    // it: empty accepted list, or one of its comma-separated entries, ignoring case.
    bool CheckFileType(const std::string& path, std::string& extension) const;

    // ======== Operator actions: edits of operators, departments and skill groups ========
    void HandleOperatorEditInfo(OperatorEditInfo* message) override;
    void HandleSkillEditInfo(SkillEditInfo* message) override;
    void HandleGroupEditInfo(GroupEditInfo* message) override;
    void HandleAutoMonitor(AutoMonitor* message) override;
    void RestartAutoMonitor();
    std::string GetOperatorDeptName(Operator* op) const override;

    // ======== Operator actions: AI assistant, call center, visitor marks ========
    void ActionAIAutoInput(const std::string& vid, const std::string& msgId, int mode, int polishType,
                           const std::string& preEdit, const std::string& serialNumber) override;
    void ActionCancleCurRunAIInput(Visitor* visitor, const std::string& msgId) override;
    void ActionCancleAutoTriAIInput(Visitor* visitor, int kind) override;
    void ActionCloseNewFeatures(int type) override;
    // The AI window shown (true) or hidden; the AI button and window call it.
    void ActionSetAiConfig(bool open) override;
    void ActionMarkStar(Visitor* visitor, bool enable) override;
    void ActionSendCCBindVerCode(const std::string& type, const std::string& telephone,
                                 const std::string& code) override;
    void ActionGetInerCallInfo(const std::string& callId) override;
    void NotifyInnerCallInfoAfterRingToServer(const std::string& callId,
                                              const std::string& calleeNumber) override;
    void NotifyInnerCallInfoAfterHangOffToServer(const std::string& callId) override;
    void ActionSendSetCCPersonConfig(bool useNormalTel, const std::string& bindTel,
                                     const std::string& ringtone) override;
    void ActionGetWaitForCall() override;
    void SetCallCenterLoggedIn(bool loggedIn) override { callCenterLoggedIn = loggedIn; }
    void SetCallPageFlag(bool shown) override { CallPageFlag = shown; }
    void SetWaitForCallCount(const std::string& reply);
    // The developer tools of the browser panes: on only for the company the [General] setting
    // names (empty: for none).
    bool IsDevToolsCompany() const override;

    // ======== Rights, evaluation cache and chat display helpers ========
    bool IsAdministrator() const override;
    bool CanUseCallCenter() const override;
    bool CanReceiveOnline() const override;
    bool CanReceiveCall() const override;
    bool CanReceiveOnlineAndCall() const override;
    bool HasWorkOrderRight() const override;
    bool CanShowWorkOrder() const override;
    bool CanUseWorkOrderForChat() const override;
    bool HasChatWaitingForWorkOrder(Visitor* visitor) const;
    void SetEvaCacheData(Visitor* visitor, const std::string& key, const EvaCacheDataInfo& values) override;
    bool GetEvaCacheData(Visitor* visitor, const std::string& key, EvaCacheDataInfo& out) const override;
    std::string TrimSubjectPath(const std::string& path) const override;

    // ======== Visitor and instant-messaging channel messages (BusinessAgentVisitors.cpp) ========
    // The customer grade of the last grade message; -1 before the first.
    int CustomerGrade = -1;
    // Clears the jump-to-message mark of every item of the chat; false for no chat.
    bool ClearChatItemMarks(VChatItems* chat) override;
    // A channel's delivery result of an operator's message: the visitor by id, else by account;
    // the chat by chat id (the current one, else the first earlier one); the first item with the
    // message id gets state 1 ("0" delivered) or 2 with the error text, and a delivered item
    // drops its resend copy. For the current visitor the transcript page is told too (through
    // the chat pane's page-call sink). The visitor, or null when neither id nor account is known.
    Visitor* ApplyImAck(const ST_IM_ACK_MSG_PARAM& ack) override;
    // The transcript page's call for that result: window.messageHandler.changeMsgStatus with
    // "msgId" and "status" ("1"; "0" with "errMsg"), strict JSON.
    static std::string ChangeMsgStatusCall(const ST_IM_ACK_MSG_PARAM& ack);

private:
    // The system line in the chat's transcript that tells the operator whom it was transferred to.
    void AddTransferLine(Visitor* v, const std::string& target);
    friend struct BusinessAgentTestAccess;
    template <class Node>
    std::string RestoreHistoryOf(Visitor* visitor, const Node& root);
    // TransToChating for a record that is copied from (const) or moved from.
    template <class Record>
    std::unique_ptr<ChatItem> TransToChatingOf(Visitor* visitor, Record& record);
    // Raises a bus event synchronously on the user-interface thread.
    void Raise(std::function<void()> poster, int line, const char* operation);
    void InstallModelHooks();
    void HoldCallCenterSecrets();
    void RemoveModelHooks();
    void ApplyGoodConnection(const std::string& sessionId);
    // Clears the marks the last connection loss left on visitors and chats.
    void ForgetConnectionLoss();
    static constexpr double kLossMarksSeconds = 60.0;
    int64_t Tick() const;
    void ShowNotice(const std::string& text);

    // The agent's own state (clock, login values and their log masks, the liveness flag), kept
    // in BusinessAgentPrivate.h so that changing it recompiles only the agent's files.
    struct Private;
    std::unique_ptr<Private> m_private;
};

// The process's agent: set by the start-up code after construction, null after destruction.
extern BusinessAgent* g_BusinessAgent;
// The agent through each of its faces, for the windows the start-up code and the tests build
// on an agent of their own; all null for a null agent.
AgentFaces AgentFacesOf(BusinessAgent* agent);

// ---- Unit functions ----

// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks). length 0: up to the first zero
// byte.
std::string Base64EncodeAnsi(const char* bytes, int length);
// Strict: false (and `bytes` empty) for anything that is not well-formed Base64; binary data,
// zero bytes included, is returned whole.
bool Base64DecodeAnsi(std::string_view text, std::string& bytes);
// Always true on this platform.
bool IsWindows7OrLater();
// The user's default web browser: its executable path, empty when none was found.
std::string GetDefaultBrowser();
// From the desktop's URL-scheme association (mimeapps.list and the application's desktop file).
std::string GetDefaultBrowserForWin7OrLater();
// From the BROWSER environment variable.
std::string GetDefaultBrowserBeforeWin7();
// The text between the first double quote and the next one; empty with fewer than two quotes.
std::string ExtractQuotedPath(const std::string& commandLine);

}  // namespace Quillmead::Vostrel

// BusinessAgent declarations complete
