#pragma once
// The business agent's state that windows, server messages and commands read and write by
// name: the session's model, the event slots, the presentation services the program installs,
// the cached lists and the company settings. The agent is an AgentFields; include this (or
// agent/AgentAccess.h) instead of agent/BusinessAgent.h where the fields are what is needed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "agent/AgentRecords.h"
#include "agent/VisitorTable.h"
#include "model/CRichEditData.h"
#include "runtime/Listener.h"
#include "runtime/PayloadRecords.h"
#include "session/CompanyPageSwitches.h"
#include "session/FunctionControl.h"
#include "session/Operator.h"
#include "session/OperatorSkillItem.h"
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

namespace Quillmead::Vostrel {

class Visitor;
class OChatItems;
class TWaitForEvalueList;
class XvUpMessage;
class GroupInfo;
class ChatDetail;
struct XvUpResponse;

struct AgentFields {
    AgentFields();
    ~AgentFields();
    AgentFields(const AgentFields&) = delete;
    AgentFields& operator=(const AgentFields&) = delete;

    // The visitor ids whose grid rows must be redrawn (read and emptied by the visitor list).
    class TGridUpdateCacheList {
    public:
        // Appends unless the id is already queued; true when appended.
        bool Add(const std::string& vid);
        bool Contains(const std::string& vid) const { return m_queued.count(vid) != 0; }
        // Hands the queued ids over in queue order and empties the queue.
        std::vector<std::string> Take();
        void Clear();
        const std::vector<std::string>& Vids() const { return m_vids; }

        // The second list of the cache; filled and read by the visitor list.
        std::vector<std::string> Extra;

    private:
        std::vector<std::string> m_vids;
        std::unordered_set<std::string> m_queued;
    };

    // ======== Members, in the order of the session's model ========

    // Company function switches of the login reply; the agent owns the record it was given.
    std::unique_ptr<FunctionControl> FunctionCtrl;
    // Logged out by the server, or leaving; the receiver and the timers do nothing while set.
    std::atomic<bool> IsLogout{false};
    std::string DefaultBrowser;
    int ReceiveInterval = 1;  // seconds
    bool WaterMarkEnabled = false;
    bool ShowBillingInfo = false;
    std::unique_ptr<SRAgentController> SRAgentCtrl;
    Visitor* CurVisitor = nullptr;  // not owned
    // The logged-in operator, for the whole run. OperatorMap may hold the same record under its
    // id: the two share it, so replacing or clearing the map never frees it.
    std::shared_ptr<Operator> LoginOperator;
    std::string CompanyID;
    std::string LoginAccount;
    std::map<OpChatID, std::unique_ptr<OChatItems>> OpChatMap;
    std::string LoginRid;
    std::string SessionID;                    // masked in the log while SetSessionID holds it
    std::atomic<int64_t> LoginServerTime{0};  // ms since 1970; written by the login runner
    VisitorTable VisitorMap;
    // What the operator had typed for visitors the list has since removed, by visitor id: put
    // back when the same visitor is opened again.
    std::map<std::string, CRichEditData> KeptDrafts;
    std::map<std::string, std::shared_ptr<Operator>> OperatorMap;
    std::map<std::string, OperatorSkillItem> SkillMap;
    std::unique_ptr<TWaitForEvalueList> WaitForEvalueList;
    std::vector<std::string> WaitForWorkOrderList;  // chat ids
    int WithdrawTimeLimit = -1;
    int IAGlobalEnable = 0;
    std::string FileServerUrl;
    std::map<std::string, std::string> AutoMonitorList;
    std::map<std::string, std::string> AutoMonitorSetting;
    std::map<std::string, std::string> MonitoredOperators;
    std::vector<std::unique_ptr<StatusInfo>> CustomStatusList;

    // ---- Event slots: fired only when assigned; InitHandles empties them all ----
    std::function<void()> OnUpdateCurVisitorForVisitorList;
    std::function<void()> OnUpdateCurVisitorForChatInput;
    std::function<void()> OnUpdateCurVisitorForFAQ;
    std::function<void(Visitor* oldVisitor, Visitor* newVisitor)> OnCurVisitorChanging;
    std::function<void(bool good)> OnConnectionStatusChanged;
    std::function<void(int delayMs, int retryCount)> OnReLoginTimes;
    std::function<void(int result)> OnSendCommonFileDone;
    std::function<void(int result, const std::string& reply)> OnDelFreUFileDone;
    std::function<void(OChatItems* chat)> OnUpdateOPUnReadChatNum;
    std::function<void(OChatItems* chat)> OnAddOpChatItem;
    // History replies: the first slot for requests of kind 0, the second for kind 2.
    std::function<void(const std::string& vid, const std::string& replyTarget, const std::string& chatId)>
        OnGetHistoryMessageDone;
    std::function<void(const std::string& vid, const std::string& replyTarget, const std::string& chatId)>
        OnGetHistoryMessageDone2;
    std::function<void()> OnChatEvaluationDone;
    // Another operator's status: the first slot for online statuses, the second for offline.
    std::function<void(Operator* op)> OnOperatorStatusChange;
    std::function<void(Operator* op)> OnOperatorStatusChange2;
    std::function<void(FAQ* list)> OnFaqInfoComing;
    std::function<void(PersonFAQ* list)> OnPersonFaqInfoComing;
    std::function<void(GroupFAQ* list)> OnGroupFaqInfoComing;
    std::function<void(FaqMaterialMsg* list)> OnFaqMaterialInfoComing;
    std::function<void(OperatorInfoMsg* list)> OnOperatorListInfoComing;
    std::function<void(FAQBase* list)> OnCommonReplyInfoComing;
    std::function<void(CannedUrl* list)> OnCannedUrlInfoComing;
    std::function<void(const std::string& reply, bool success)> OnUploadCannedUrlDone;
    std::function<void(XvUpMessage* command)> OnSendUpCommand;
    std::function<void(bool success)> OnAutoSearchCmdDone;
    std::function<void(int result)> OnSendFreUFileDone;
    std::function<void(const std::string& vid)> OnVisitorStartAutoReply;
    std::function<void(int64_t bnfc, int64_t tfc, int64_t cfc)> OnFlowCapacityInfo;
    std::function<void(const std::string& vid, const std::string& text)> OnAssistantAnswerToInput;
    std::function<void(int kind, const std::string& subType, const std::string& name,
                       const std::string& picUrl, const std::string& iconType)>
        OnWechatChannelChange;
    // Presentation services of the windows, installed by the program (kept by InitHandles):
    // the program's message box (returns the button pressed) and the operator balloon. Unset,
    // the notice is written to the log instead.
    std::function<int(const std::string& text, const std::string& caption, int kind)> ShowMessageBox;
    std::function<void(const NotifyOpParameter& notice)> NotifyOperator;
    // The auto-response editor, while it is open: takes a welcome-picture upload's outcome (and
    // owns it). Unset, the outcome is released.
    std::function<void(std::unique_ptr<XvUpResponse> response)> OnWelcomePictureDone;

    // ---- Cached lists (owned; the lists' classes live with the messages) ----
    std::shared_ptr<FAQ> FaqMsg;
    std::shared_ptr<FAQ> BureauFaqMsg;
    std::shared_ptr<FUF> FufListMsg;
    std::shared_ptr<PersonFAQ> PersonFaqMsg;
    std::shared_ptr<GroupFAQ> GroupFaqMsg;  // kept until the agent is destroyed
    std::shared_ptr<FaqMaterialMsg> FaqMaterialListMsg;
    std::shared_ptr<CannedUrl> CannedUrlMsg;
    std::shared_ptr<Favor> FavorMsg;
    std::shared_ptr<Subject> Subjects;  // the chat-subject tree; kept until the agent is destroyed
    std::shared_ptr<OperatorInfoMsg> OperatorListMsg;

    std::vector<ImageCompressRules> CompressRules;  // ascending size
    std::string SubjectRootName;  // the name of the subject tree's only group; "" with several
    std::atomic<bool> AIFormEnabled{false};
    std::atomic<bool> AIRobotSummaryEnabled{false};
    std::atomic<bool> AIChatTransferSummaryEnabled{false};
    std::atomic<bool> AIChatReviewEnabled{false};
    std::atomic<bool> AIChatHistoryEnabled{false};
    std::atomic<bool> ShowAI{false};
    std::atomic<bool> OpenAIFlag{false};
    bool AIInputSwitch = true;
    std::vector<std::string> OpNotifyList;
    std::vector<std::unique_ptr<ImgNotifyItem>> ImgNotifyList;
    bool ForbiddenWordsEnabled = true;
    std::string ForbiddenWordsText;  // notice template; "xx" stands for the word found
    std::string ForbiddenWords;      // words separated by "&"
    std::string WeComForbiddenWords;
    std::string FontName = "微软雅黑";
    bool SatisfactionEnabled = true;
    std::string PageSwitchA;
    std::string PageSwitchB;
    std::string PageSwitchC;
    std::string CompanyName;
    std::string DownloadFileUrl;
    int MaxSendFileLength = 5;  // megabytes
    PersonalAIConfigInfo PersonalAIConfig;
    PersonalAIConfigInfo PersonalAIConfigEdit;
    std::unique_ptr<GroupInfo> GroupTree;  // the department list's tree; null until the first
    std::string FaqVersion = "-1";
    std::string CannedUrlVersion = "-1";
    std::string PersonFaqVersion = "-1";
    std::string GroupFaqVersion = "-1";
    std::string FaqMaterialVersion = "-1";
    std::string OperatorListVersion = "-1";
    std::string EmotionVersion = "-1";
    std::unique_ptr<TGridUpdateCacheList> GridUpdateList;
    ::Listener Listener;
    int LoginStatus = OperatorStatus::Unknown;
    bool CallPageFlag = false;
    std::string CallCenterText;
    std::map<std::string, std::string> ChatDisplayCache;  // by visitor id; the transcript pane's
    CC_PERSON_SET_INFO CallCenterPerson;
    // Further company settings of the settings messages.
    std::string AcceptFileSuffixes;  // empty: every suffix
    std::string ContactParam;
    std::string UploadUrl;
    std::string HelpUrl;
    std::string AbilityValue;
    bool WithdrawEnabled = false;
    // The caption of the operator status the status control showed last (the call-center page's
    // automatic login sends it).
    std::string CurStatusCaption;
    // The company's shopping-recommendation and order-history pages of the side panel.
    CompanyPageSwitches CompanyPages;
    int WaitingCallCount = 0;
    void* AiPinnedWindow = nullptr;  // the window the AI pane keeps on top; not owned

    // ---- State of the operator actions and of the operator and settings messages ----
    // The window the AI pane keeps on top, as the modal forms step around it; unset: none.
    struct PinnedWindowHooks {
        std::function<bool()> isVisible;
        std::function<void(bool topMost)> setTopMost;
    };
    PinnedWindowHooks PinnedWindow;
    // Notices of the notification manager and the sound stop of the sound layer (program
    // services, kept by InitHandles); unset, the notice is written to the log.
    std::function<void(const NotifySysParameter& notice)> NotifySystem;
    std::function<void(const NotifyChatParameter& notice)> NotifyChat;
    std::function<void()> StopSounds;
    // Services of the rich-edit layer (program services, kept by InitHandles): the picture
    // conversions of the auto-response texts and the reload of the custom emoticons. Unset,
    // texts stay as they are and the emoticons are not reloaded.
    std::function<std::string(const std::string& serverText)> ParseServerPictures;
    std::function<std::string(const std::string& localText)> ReplacePictureKeys;
    std::function<void(const std::string& url)> ReloadEmotion;
    // The emoticon codes of a channel's face set turned into pictures.
    std::function<std::string(const std::string& text, const std::string& faceSet)> ConvertFaceCodes;
    // The buttons of the server-defined button messages already handed to the windows.
    std::set<std::string> AnnouncedButtonKeys;
    // Newest picture-notice message: a slower download of an older one is dropped.
    uint64_t ImgNotifyGeneration = 0;

    // The call-center page reported a successful seat login (its later failure or a new login
    // request clears it); the web panes read it when deciding whether to retry a load.
    bool callCenterLoggedIn = false;
    // Files a chat record with the contact-record manager (installed by the contact-record layer;
    // kept by InitHandles). Unset, the record is logged and dropped.
    std::function<void(const std::string& imType, bool isIm, const std::string& vid,
                       const ChatDetail& detail)>
        UpdateChatRecord;
    // Presentation service of the windows (kept by InitHandles): shows a question without a
    // nested event loop and returns at once; `answer` runs later on the user-interface thread
    // with true for the confirm button. Unset, nobody is asked and the answer is no.
    std::function<void(const std::string& text, const std::string& caption, std::function<void(bool)> answer)>
        AskQuestion;

    // ---- Kinds of ShowMessageBox: the program's message box kinds it passes on ----
    static constexpr int kBoxConfirm = 0;  // cancel and confirm; 1 is the confirmation
    static constexpr int kBoxNotice = 3;   // the single-button notice

    // ---- The assistant question through ShowMessageBox ----
    // Kinds of the question: a confirm button ("发送" before a send, "关闭" before closing), a
    // cancel button and the box "以后不再提醒".
    static constexpr int kBoxAssistantSend = 4;
    static constexpr int kBoxAssistantClose = 5;
    static constexpr int kBoxResultYes = 6;     // confirm
    static constexpr int kBoxResultNo = 7;      // cancel
    static constexpr int kBoxResultClosed = 2;  // closed by the title bar; also the answer without a box
    // Added to the result when the box "以后不再提醒" was ticked.
    static constexpr int kBoxDontRemindFlag = 0x100;

    // ---- Company function switch numbers (FunctionControl) read by the agent ----
    static constexpr std::size_t kSwitchAutoSearch = 14;         // "11_16"
    static constexpr std::size_t kSwitchSearchChatHistory = 13;  // "102_1"
    static constexpr std::size_t kSwitchChatRecordAI = 41;       // "102_3"
    static constexpr std::size_t kSwitchAssistantHosting = 45;   // "133_1"
    static constexpr std::size_t kSwitchGroupFaq = 43;           // "101_2"
    static constexpr std::size_t kSwitchWorkOrderWaiting = 52;   // "144_4"
};

// The process's agent as its fields; null before it is created and after it is destroyed.
AgentFields* CurrentAgentFields();

}  // namespace Quillmead::Vostrel
