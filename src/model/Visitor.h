#pragma once
// The client's record of one visitor: identity and origin, channel and accounts, trail, the chat
// in progress and the past chats, the state code, the operator's unsent input, queue timings,
// the real-time evaluation in progress, the trusted-visitor profile and the assistant switches.
// Owned by the business agent's visitor map; user-interface thread only, no lock.

#include <array>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "model/CRichEditData.h"
#include "model/ChatDesc.h"
#include "model/ChatDetail.h"
#include "model/ChatItem.h"
#include "model/ChatPic.h"
#include "model/SparseText.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

class VChatItems;
class FaqLoreDataItem;
class FaqLoreManage;

// The quoted message of the operator's input.
struct RefMsgInfo {
    SparseText msgId;
    SparseText quoteData;  // as sent with the reply
    SparseText showText;   // shown in the quote panel
};

struct stAutoStudy {
    SparseText question;
    SparseText answer;
    SparseText robotSessionId;
    bool edited = false;
};

// The AI's suggestions for the real-time evaluation and the chat they were made for.
struct AutoInputResultCacheInfo {
    std::list<std::string> subjects;
    std::list<std::string> summaries;
    int status = 0;
    bool flag = false;
    SparseText chatId;
};

// One unfinished evaluation of a chat, kept per visitor under the chat id.
struct EvaCacheDataInfo {
    std::string visitorId;
    std::string chatId;
    std::string subjects;
    std::string reserved;  // always left empty by the evaluation pane
    std::string summary;
    int chatValue = 0;
    std::string dialogue;
    std::string aiSummary;
    std::string aiSubject;
};

// Texts most visitors hold, shared instead of copied into every record (SparseText::Shared).
namespace VisitorTexts {
const std::string& MinusOne();  // "-1": no card, no window status
const std::string& One();       // "1"
const std::string& Web();       // the web channel type
// VisitorIconHtml(index), made once per index.
const std::string& IconHtml(int index);
}  // namespace VisitorTexts

// The visitor's contact card (the service's customer record): the fields the model reads and
// the visitor messages write, then the rest of the card as the contact-card message carries it.
struct VisitorContact {
    std::string name;  // the name the server sends as the visitor's name
    SparseText nickName;
    SparseText customerId = SparseText::Shared(VisitorTexts::MinusOne());  // the card id
    SparseText country;
    SparseText province;
    SparseText city;
    // ---- the rest of the card
    SparseText visitorId = SparseText::Shared(VisitorTexts::MinusOne());
    SparseText gender;
    SparseText phone1;
    SparseText phone2;
    SparseText email;
    SparseText qq;
    SparseText address1;
    SparseText address2;
    SparseText hpg;
    SparseText msn;
    SparseText cgy;
    SparseText cop;
    std::chrono::local_seconds createTime{std::chrono::seconds(8 * 3600)};  // service clock
    SparseText mop;
    std::chrono::local_seconds modifyTime{std::chrono::seconds(8 * 3600)};
    SparseText memo;
    SparseText flag = SparseText::Shared(VisitorTexts::One());
    SparseText wnna;
    SparseText wact;
};

// A text that is most often the record's own id (the id the service recognises a visitor by):
// while it is, it points at the id instead of holding a copy. Reads as the text.
class OwnIdText {
public:
    explicit OwnIdText(const std::string& own) noexcept : own_(&own) {}
    OwnIdText(const OwnIdText&) = delete;
    OwnIdText& operator=(const OwnIdText&) = delete;
    OwnIdText& operator=(std::string_view text) {
        text_ = text == *own_ ? SparseText::Shared(*own_) : SparseText(text);
        return *this;
    }
    const std::string& str() const noexcept { return text_.str(); }
    operator const std::string&() const noexcept { return str(); }
    bool empty() const noexcept { return text_.empty(); }
    friend bool operator==(const OwnIdText& a, std::string_view b) noexcept { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const OwnIdText& text) { return out << text.str(); }

private:
    const std::string* own_;
    SparseText text_;
};

class Visitor {
public:
    struct TracingInfo {
        std::string pageUrl;
        std::string pageTitle;
        std::string cn;
        int count = 1;
        int64_t visitTime = 999999;  // when the message's time text is not a number
    };
    struct ClientInfo {
        SparseText browser;
        SparseText opsys;
        SparseText screen;
    };

    explicit Visitor(std::string visitorId);
    ~Visitor();
    Visitor(const Visitor&) = delete;
    Visitor& operator=(const Visitor&) = delete;

    // Stores the code, clears `highlight` for every code but 2 and sets the grid row colour for
    // codes 0..20. Code 16 (chat ended) drops the unsent input unless keepInput is set: a lost
    // connection sets every visitor to 16 and must not wipe the operator's drafts.
    void SetState(int code, bool keepInput = false);

    // Account on a channel; "" means the visitor's own channel type; "" for channels without a
    // slot.
    std::string GetImAccount(const std::string& channelType = "") const;
    // A non-empty channel type first becomes the visitor's (SetImType); the account then goes
    // to the slot of the visitor's channel type, if it has one.
    void SetImAccount(const std::string& channelType, const std::string& account);

    // ---- channel tests
    bool IsBcpChat() const;
    bool IsWeCom() const;
    bool IsLine() const;
    bool IsDouyin() const;
    bool IsXiaohongshu() const;
    bool IsXiaohongshuMiniProgram() const;
    bool IsWxShop() const;
    bool IsWechatKf() const;
    bool IsWechatOrWeCom() const;
    bool IsWebVisitor() const;
    // Null-safe: false for a null visitor.
    static bool IsNewSdkVisitor(const Visitor* visitor);
    static bool IsNeedShowMsgReaded(const Visitor* visitor);

    // ---- display texts
    std::string GetDisplayName() const;
    // The grid's name cell: the (sanitised) display name and the VIP and assistant icons.
    // Flips iaBlinkPhase while the assistant state blinks.
    std::string GetNameCellHtml();
    // The icons alone, with the same blinking step.
    std::string GetNameCellIcons();
    std::string GetRecognizedId() const;
    std::string GetChatIdText() const;
    std::string GetBcpChatKey() const;
    std::string GetVisitorSource() const;

    // ---- setters that keep derived texts in step
    void SetVisitorType(const std::string& status);
    void SetImType(const std::string& type);
    void SetEnterUrl(const std::string& url);
    void SetAlias(const std::string& title);
    void SetPageTitle(const std::string& title);
    void SetSearchEngine(const std::string& code);
    void SetKeyword(const std::string& words);
    void SetNameShowType(int mode) { nameShowType = mode; }
    void SetNickName(const std::string& name) { nickName = name; }
    void SetContactDetail(const VisitorContact& detail) { contact = detail; }
    void SetVip(bool on) { vip = on; }

    // ---- state tests
    bool IsChatting() const;
    bool WasChatting() const;
    // No chat now, and the latest earlier chat is one the connection loss cut.
    bool ChatCutByLoss() const;
    bool WasInChat() const;
    bool IsInChatSession() const;
    bool IsInChatOrTransfer() const;
    bool IsChattingWithMe(bool includeWaiting) const;
    bool IsGroupChat() const { return !roomId.empty(); }

    // ---- current chat
    int GetNewMsgCount() const;
    void SetNewMsgCount(int n);
    int64_t GetLastReplyTime() const;
    // Display text (plain text) and "hh:mm:ss" of the visitor's newest message in the relevant
    // chat.
    void GetLastVisitorMessage(std::string& content, std::string& time) const;
    // The grid's last-message cell: that display text escaped, since the grid renders markup.
    std::string GetLastMessageCellHtml() const;

    // ---- assistant switch and hints
    // One MSG_IA_SWITCH_INFO per real change.
    void SetIASwitchEnable(int enable);
    void SetIASwitch(int iaStateValue);
    void SetAttention(int kind, AttentionType value) { attentions[kind] = value; }
    void ResetHints();
    void ResetAutoStudy();

    // The second flag of the recommendation entry for `question` (true when absent or when the
    // recommendations are not created yet). Templates so that this header does not need the
    // knowledge types; they compile where FaqLoreManage is complete.
    template <typename Manage = FaqLoreManage>
    bool GetFaqLoreFlag(const std::string& question) const {
        const Manage* m = static_cast<const Manage*>(faqLoreManage.get());
        return m ? m->GetItemFlag(question) : true;
    }
    template <typename Manage = FaqLoreManage>
    void SetFaqLoreFlag(const std::string& question, bool flag) {
        Manage* m = static_cast<Manage*>(faqLoreManage.get());
        if (m) m->SetItemFlag(question, flag);
    }

    // ---- trail and identity
    std::list<TracingInfo*> tracingList;  // owned, newest first
    const std::string id;
    std::string ip;
    std::string area;
    std::string referrer;
    SparseText userType;
    int64_t startTime = -1;
    ChatPicList chatPics;
    int32_t sdkVersion = 0;
    // Ended by the connection loss, not by the visitor or an operator: the list keeps it until
    // the re-login's messages tell its state again (any other state clears the mark).
    bool endedByLoss = false;
    bool atf = false;
    SparseText roomId;
    SparseText corporationName;
    int32_t revokeLimitSeconds = -1;
    bool supRevoke = false;
    bool hasQuote = false;
    RefMsgInfo quote;
    std::map<int, AttentionType> attentions;
    SparseText searchEngine;
    SparseText keyword;
    SparseText enterUrl;
    SparseText alias;
    SparseText windowStatus = SparseText::Shared(VisitorTexts::MinusOne());
    SparseText nickName;
    SparseText channelType = SparseText::Shared(VisitorTexts::Web());
    int32_t nameShowType = 0;
    bool vip = false;
    bool faqAnswerFlag = false;
    bool faqAnswerInInput = false;
    // Knowledge answer and recommendations; created by the knowledge panes, null until then.
    std::shared_ptr<FaqLoreDataItem> faqLoreData;
    std::shared_ptr<FaqLoreManage> faqLoreManage;

    // ---- chats and state
    std::list<VChatItems*> pastChats;  // owned, oldest first
    SparseText lastChatId;
    // What the visitor list's every refresh reads of each visitor, on one cache line of its own.
    alignas(64) VChatItems* currentChat = nullptr;  // owned
    int32_t state = VisitorState::NotSet;           // VisitorState
    bool starred = false;
    int64_t starTime = 0;  // local ms since 0001-01-01 when the operator set the star; 0 = none
    // A visitor sorter's key of this visitor, valid while sortPass is that sorter's pass: the
    // sorter finds each visitor's key without a table of its own.
    mutable uint64_t sortPass = 0;
    mutable const void* sortKey = nullptr;
    int32_t prevState = VisitorState::NotSet;
    int64_t enterTime = -1;
    int64_t leaveTime = -1;
    int64_t waitStartTime = 0;
    int64_t waitDuration = 0;
    CRichEditData inputContent;  // the operator's unsent input

    // ---- pages, origin and contact
    std::string pageUrl;
    std::string pageTitle;
    std::string language;
    int32_t visitorType = 3;
    int32_t visitTimes = 0;
    std::string cookieId;
    VisitorContact contact;
    std::list<ChatDesc> chatDescs;
    std::map<std::string, ChatDetail> chatDetails;  // by chat id
    std::map<std::string, EvaCacheDataInfo> evaluationCache;
    SparseText msgId;

    // ---- real-time evaluation in progress
    SparseText evaluationKind;
    SparseText evaluationSummary;
    int32_t chatValue = 5;
    SparseText evaluationDialogue;
    SparseText aiSummaryText;
    SparseText aiSubjectText;

    // ---- location, hints and flags
    std::string country;
    std::string province;
    std::string city;
    int32_t monitorHint = 0;
    bool visitorOverTime = false;
    bool overTime = false;
    SparseText lastMid;
    bool autoReplyStarted = false;
    bool hasMoreHistory = false;
    bool createdWorkOrder = false;
    int32_t lastInputLength = 0;
    SparseText forbiddenWords;
    SparseText forbiddenWordsPrompt;
    int64_t chatDuration = -1;

    // ---- page and trusted-visitor profile
    std::string page;
    SparseText remark;
    SparseText mobileNo;
    SparseText userId;
    OwnIdText recognizedId{id};
    SparseText userCity;
    SparseText corporation;
    SparseText loginName;
    SparseText loginType;
    SparseText products;
    SparseText memo;
    SparseText installAddress;
    SparseText certificateNumber;
    SparseText extraInfo;
    SparseText question;
    ClientInfo clientInfo;
    bool awaitingReply = false;
    bool newChatFlag = false;
    bool coBrowsing = false;
    SparseText coBrowseId;
    SparseText pageKeyword;
    int32_t grade = 0;
    int32_t iaSwitchEnable = 0;
    SparseText business;
    bool joinedBySynergy = false;
    bool joinedByInsert = false;
    bool joinedByHoldUp = false;
    bool questionnaireSent = false;
    bool infoFormSent = false;
    bool loginPageSent = false;  // the operator pushed the login page to this visitor
    bool surferInfoSeen = false;
    bool chaterInfoApplied = false;  // the chat-start record of the visitor has been applied
    SparseText tim;
    SparseText videoChatAddress;
    SparseText videoChatContent;
    int32_t videoChatState = -1;
    bool supQuote = false;
    stAutoStudy autoStudy;
    // Slots: qq, wechat, yichat, sdkchat, line, douyin, xiaohongshu, xiaohongshuMiniProgram.
    std::array<SparseText, 8> imAccounts;
    SparseText imTypeName;
    SparseText imPicUrl;
    SparseText imTypeFlag;
    AutoInputResultCacheInfo autoInputCache;
    SparseText unionId;
    SparseText windowStatusIcon;
    SparseText searchText;
    SparseText channelIcon;
    SparseText entryTitle;
    SparseText entryLink;
    uint32_t rowColor = 0xFFFFFF;  // 0x00BBGGRR
    int32_t iaState = AssistantState::Off;
    bool highlight = false;
    bool iaBlinkPhase = false;
    bool masFlag = false;
    bool assistantCloseConfirmed = false;
    // ---- origin values of the chat-start record and the page trail
    SparseText cityCode;
    std::string cn;

private:
    void Reset();
    void BuildEntryLink();
    void BuildSearchText();
};

// The grid's icon markup: <IMG src="idx:N"align="center"> (no blank before align).
std::string VisitorIconHtml(int index);

}  // namespace Quillmead::Vostrel
