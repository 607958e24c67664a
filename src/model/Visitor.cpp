/*
 * Keeps one visitor's record consistent for the operator's visitor list: raw values go in through
 * setters, and the icons, links, search text and row colour the grid draws are worked out at once
 * and stored beside them. The state code drives most of the rest: SetState turns it into a colour
 * and clears marks that no longer apply, and the state tests compare it, or the previous code,
 * with fixed sets. Texts about messages and counts are read on demand from the current chat or,
 * once that is gone, from the newest past chat. The channel type picks account slots, icons and
 * name rules, so it should be set before values that depend on it.
 */
#include "model/Visitor.h"

#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/language/AppLanguage.h"
#include "model/ChatModelHooks.h"
#include "model/SearchEngine.h"
#include "model/VChatItems.h"
#include "model/VisitorAgentHooks.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

using namespace ImChannelTypes;

namespace {

bool StateIn(int state, std::initializer_list<int> set) {
    for (int s : set) {
        if (s == state) return true;
    }
    return false;
}

// Account slot of a channel type, -1 for channels without one.
int ImAccountSlot(std::string_view type) {
    // The order is the index into imAccounts, so a new channel needs an entry here, a larger loop
    // bound and a larger array together. Line, for example, is slot 4.
    static constexpr std::string_view kSlots[] = {Qq,   Wechat, Yichat,      SdkChat,
                                                  Line, Douyin, Xiaohongshu, XiaohongshuMiniProgram};
    for (int i = 0; i < 8; ++i) {
        if (kSlots[i] == type) return i;
    }
    return -1;
}

}  // namespace

std::string VisitorIconHtml(int index) {
    return "<IMG src=\"idx:" + std::to_string(index) + "\"align=\"center\">";
}

namespace VisitorTexts {

const std::string& MinusOne() {
    static const std::string text = "-1";
    return text;
}
const std::string& One() {
    static const std::string text = "1";
    return text;
}
const std::string& Web() {
    static const std::string text(ImChannelTypes::Web);
    return text;
}
const std::string& IconHtml(int index) {
    static constexpr int kCount = 64;
    // Built once, on the first call, and kept for the rest of the run, so SparseText::Shared can
    // point at an entry instead of copying it.
    static const std::array<std::string, kCount> texts = [] {
        std::array<std::string, kCount> made;
        for (int i = 0; i < kCount; ++i) made[i] = VisitorIconHtml(i);
        return made;
    }();
    static const std::string none;
    // An index outside 0 to 63 gives an empty text, which the grid shows as no icon.
    return index >= 0 && index < kCount ? texts[index] : none;
}

}  // namespace VisitorTexts

// Reset runs after the member initialisers, so its values win over the defaults in the class.
Visitor::Visitor(std::string visitorId) : id(std::move(visitorId)) {
    Reset();
}

// The visitor owns its trail entries and chats. A chat must be either the current one or in
// pastChats, and there once, or it would be deleted twice here.
Visitor::~Visitor() {
    for (TracingInfo* info : tracingList) delete info;
    tracingList.clear();
    for (VChatItems* chat : pastChats) delete chat;
    pastChats.clear();
    delete currentChat;
    currentChat = nullptr;
}

// Drops the currentChat pointer without deleting the chat. That suits the constructor, its one
// caller, where no chat exists yet; on a visitor in use the chat would be lost.
void Visitor::Reset() {
    currentChat = nullptr;
    state = prevState = VisitorState::NotSet;
    enterTime = leaveTime = startTime = -1;
    revokeLimitSeconds = -1;
    chatDuration = -1;
    videoChatState = -1;
    visitorType = 3;
    chatValue = 5;
    // Written directly, so that the window-status and channel icons stay empty.
    windowStatus = SparseText::Shared(VisitorTexts::MinusOne());
    channelType = SparseText::Shared(VisitorTexts::Web());
    SetNameShowType(0);
    SetEnterUrl("");
    SetAlias("");
    SetNickName("");
    SetVip(false);
    ResetAutoStudy();
}

// Does not touch prevState, which WasChatting and WasInChat read; whoever needs the old code must
// store it before the change.
void Visitor::SetState(int code, bool keepInput) {
    using namespace VisitorState;
    state = code;
    // Only code Ended can keep the connection-loss mark, so a visitor whose state is told again
    // loses it here.
    if (code != Ended) endedByLoss = false;
    if (code != Chatting) highlight = false;
    switch (code) {
        case Browsing:
        case InvitePending:
        case InitiatePending:
        case Invited:
            rowColor = 0xFFFFFF;
            break;
        case Waiting:
        case PickPending:
            // The bytes run blue, green, red: 0xFBEEEE is blue FB, green EE, red EE, a pale blue,
            // while 0xE6F3FC below has its strongest byte in red and looks pale orange.
            rowColor = 0xFBEEEE;
            break;
        case Chatting:
        case TransferPending:
        case ClosePending:
        case TakingPart:
        case ChattingShared:
            rowColor = 0xE6F3FC;
            break;
        case ChattingWithOther:
        case TransferOffered:
        case AcceptPending:
        case Unused:
        case JoinPending:
        case StopMonitorPending:
        case Monitored:
        case ForceOfflinePending:
        case OthersShared:
            rowColor = 0xF0F9E7;
            break;
        case Ended:
            rowColor = 0xF1F2F3;
            if (!keepInput) inputContent.Clear();
            break;
        default:
            break;  // outside 0..20: the colour stays
    }
}

std::string Visitor::GetImAccount(const std::string& type) const {
    const int slot = ImAccountSlot(type.empty() ? channelType : type);
    return slot < 0 ? std::string() : imAccounts[slot];
}

void Visitor::SetImAccount(const std::string& type, const std::string& account) {
    if (!type.empty()) SetImType(type);
    // Looks up the slot by channelType, not by the argument, because an empty argument means the
    // present channel. For a channel without a slot, such as Web, the account is dropped.
    const int slot = ImAccountSlot(channelType);
    if (slot >= 0) imAccounts[slot] = account;
}

// ---- channel tests

bool Visitor::IsBcpChat() const {
    return imTypeFlag == BcpChat;
}
bool Visitor::IsWeCom() const {
    return imTypeFlag == WeCom;
}
bool Visitor::IsLine() const {
    return channelType == Line;
}
bool Visitor::IsDouyin() const {
    return channelType == Douyin;
}
bool Visitor::IsXiaohongshu() const {
    return channelType == Xiaohongshu;
}
bool Visitor::IsXiaohongshuMiniProgram() const {
    return channelType == XiaohongshuMiniProgram;
}
bool Visitor::IsWxShop() const {
    // Tests cookieId, not channelType, together with the type flag; IsWechatKf does the same, so
    // both need the two fields filled in.
    return cookieId == Wechat && imTypeFlag == WxShop;
}
bool Visitor::IsWechatKf() const {
    return cookieId == Wechat && imTypeFlag == WechatKf;
}
bool Visitor::IsWechatOrWeCom() const {
    return channelType == Wechat || channelType == WeCom;
}
bool Visitor::IsWebVisitor() const {
    return channelType == Web || channelType == WebPhone;
}

bool Visitor::IsNewSdkVisitor(const Visitor* visitor) {
    return visitor && visitor->channelType == SdkChat && visitor->sdkVersion > 18;
}

// Tells whether read marks are shown for this visitor's messages. Channels not in the table, such
// as Web, get true.
bool Visitor::IsNeedShowMsgReaded(const Visitor* visitor) {
    if (!visitor) return false;
    // Must come before the table, which also lists SdkChat: an SDK visitor of version 19 gets true
    // here, one of version 18 falls through and gets false.
    if (IsNewSdkVisitor(visitor)) return true;
    static constexpr std::string_view kNoReceipt[] = {
        Wechat, Qq, Yichat, BcpChat, SdkChat, Line, Douyin, Xiaohongshu, XiaohongshuMiniProgram};
    for (auto type : kNoReceipt) {
        if (visitor->channelType == type) return false;
    }
    return true;
}

// ---- display texts

namespace {

// Blank after trimming characters with codes up to 32.
bool IsBlank(const std::string& text) {
    // The bytes are read as unsigned so that UTF-8 bytes of 128 and above count as text; as signed
    // values they would be negative and a Chinese name would look blank.
    for (unsigned char c : text) {
        if (c > 32) return false;
    }
    return true;
}

}  // namespace

// The named channel types try both names before the id, while the others try just the one
// nameShowType picks. With mode 0, no contact name and the nickname "Bo", a named type shows "Bo"
// and another type shows the id.
std::string Visitor::GetDisplayName() const {
    const std::string& contactName = contact.name;
    std::string name;
    if (!IsNamedImType(channelType)) {
        const std::string& preferred = nameShowType == 1 ? nickName : contactName;
        name = IsBlank(preferred) ? id : preferred;
    } else if (nameShowType == 1) {
        if (!nickName.empty())
            name = nickName;
        else if (!contactName.empty())
            name = StringUtil::Trim(contactName);
        else
            name = id;
    } else {
        if (!contactName.empty())
            name = StringUtil::Trim(contactName);
        else if (!nickName.empty())
            name = nickName;
        else
            name = id;
    }
    // Names can arrive with this entity in them. It is turned back into a plain quote here, so a
    // caller that builds markup has to escape or sanitise the result, as GetNameCellHtml does.
    if (name.find("&quot;") != std::string::npos) name = StringUtil::ReplaceAll(name, "&quot;", "\"");
    return name;
}

std::string Visitor::GetNameCellHtml() {
    // The grid renders the cell as HTML; the name comes from the visitor.
    return HtmlSanitizer::Sanitize(GetDisplayName()) + GetNameCellIcons();
}

// Each call while blinking is one step of the blink, so call this or GetNameCellHtml once per
// drawing; two calls would flip the phase back.
std::string Visitor::GetNameCellIcons() {
    std::string html;
    if (vip) html += " " + VisitorIconHtml(12);
    if (!IsAssistantStateSwitchOn()) {
        if (AgentCanUseChatRecordAI() && IsInChatOrTransfer()) {
            if (iaSwitchEnable == 1) {
                html += " " + VisitorIconHtml(48);
            } else if (iaState == AssistantState::OnBlinking) {
                // The icon shows when the phase was false before the flip: starting from false,
                // calls 1 and 3 show it and calls 2 and 4 leave it out.
                const bool before = iaBlinkPhase;
                iaBlinkPhase = !iaBlinkPhase;
                if (!before) html += " " + VisitorIconHtml(60);
            }
        }
    } else if (masFlag) {
        // With the assistant state switch on, the icon follows iaState and needs masFlag;
        // iaSwitchEnable plays no part in this branch.
        if (iaState == AssistantState::OnBlinking) {
            const bool before = iaBlinkPhase;
            iaBlinkPhase = !iaBlinkPhase;
            if (!before) html += " " + VisitorIconHtml(50);
        } else if (iaState == AssistantState::On) {
            html += " " + VisitorIconHtml(50);
        }
    }
    return html;
}

std::string Visitor::GetRecognizedId() const {
    return recognizedId.empty() ? id : recognizedId.str();
}

std::string Visitor::GetChatIdText() const {
    return msgId == "-1" ? std::string() : msgId;
}

std::string Visitor::GetBcpChatKey() const {
    if (!IsBcpChat()) return "";
    std::string key(BcpChat);
    if (!referrer.empty()) key += "_" + referrer;
    // For a referrer "shop" the key is the channel type followed by "_shop"; without a referrer it
    // is the channel type alone.
    return key;
}

// The most specific origin wins: the referrer, then the channel's own name, then a text chosen by
// channel type. Types without a branch, WebPhone among them, end with the direct website text.
std::string Visitor::GetVisitorSource() const {
    TRACE_IN();
    std::string source;
    if (!referrer.empty()) {
        source = referrer;
    } else if (!imTypeName.empty()) {
        source = imTypeName;
    } else {
        AppLanguage* lang = AppLanguage::GetInstance();
        if (channelType == Qq)
            source = lang->GetText("TVisitorChatDisplayFrame", "10113", "QQ客户端");
        else if (channelType == Wechat)
            source = lang->GetText("TVisitorChatDisplayFrame", "10114", "微信客户端");
        else if (channelType == Yichat)
            source = lang->GetText("TVisitorChatDisplayFrame", "10115", "易信客户端");
        else if (channelType == SdkChat)
            source = "SDK";
        else if (channelType == Line)
            source = "Line";
        else if (channelType == Douyin)
            source = lang->GetText("TVisitorListFrame", "10059", "抖音");
        else if (channelType == Xiaohongshu)
            source = lang->GetText("TVisitorListFrame", "10060", "小红书");
        else if (channelType == XiaohongshuMiniProgram)
            source = lang->GetText("TVisitorListFrame", "10064", "小红书小程序");
        else
            source = lang->GetText("TVisitorChatDisplayFrame", "10116", "直接通过网站访问");
    }
    TRACE_OUT(source);
    return source;
}

// ---- setters with derived texts

void Visitor::SetVisitorType(const std::string& status) {
    windowStatus = status;
    // Cleared first, so a status other than "0" or "1", or a channel outside the three below,
    // leaves no old icon behind.
    windowStatusIcon.clear();
    // Uses the channel type of this moment, and SetImType does not redo the icon; set the channel
    // first, then the window status.
    if (channelType == Web || channelType == WebPhone || channelType == SdkChat) {
        if (status == "1")
            windowStatusIcon = SparseText::Shared(VisitorTexts::IconHtml(15));
        else if (status == "0")
            windowStatusIcon = SparseText::Shared(VisitorTexts::IconHtml(14));
    }
}

void Visitor::SetImType(const std::string& type) {
    struct Row {
        std::string_view type;
        int icon;
    };
    static constexpr Row kIcons[] = {
        {Web, 17},    {WebPhone, 20}, {Qq, 18},     {Wechat, 21},      {SdkChat, 19},
        {Yichat, 34}, {Line, 53},     {Douyin, 54}, {Xiaohongshu, 55}, {XiaohongshuMiniProgram, 59}};
    // Types missing from the table keep the web icon, 17.
    int icon = 17;
    for (const Row& row : kIcons) {
        if (row.type == type) icon = row.icon;
    }
    // Nearly every visitor comes from the web: that type is shared, not copied.
    if (type == Web)
        channelType = SparseText::Shared(VisitorTexts::Web());
    else
        channelType = type;
    channelIcon = SparseText::Shared(VisitorTexts::IconHtml(icon));
}

void Visitor::SetEnterUrl(const std::string& url) {
    enterUrl = url;
    BuildEntryLink();
}

void Visitor::SetAlias(const std::string& title) {
    alias = title;
    BuildEntryLink();
}

void Visitor::SetPageTitle(const std::string& title) {
    pageTitle = title;
    BuildEntryLink();
}

void Visitor::SetSearchEngine(const std::string& code) {
    searchEngine = code;
    BuildSearchText();
}

void Visitor::SetKeyword(const std::string& words) {
    keyword = words;
    BuildSearchText();
}

void Visitor::BuildEntryLink() {
    // Stands in for a missing page title: the alias if there is one, otherwise the address.
    if (pageTitle.empty()) entryTitle = alias.empty() ? enterUrl : alias;
    // Both texts come from the visitor's browser: the link is rebuilt by the sanitiser, which
    // keeps only http(s) targets and escapes the text.
    if (StringUtil::Contains(enterUrl, "http")) {
        const std::string& text = alias.empty() ? enterUrl : alias;
        entryLink = HtmlSanitizer::Sanitize("<a href=\"" + HtmlSanitizer::EscapeAttribute(enterUrl) + "\">" +
                                            HtmlSanitizer::EscapeText(text) + "</a>");
    } else {
        // Without "http" in the address there is no link, just the escaped address; the alias is
        // not used here.
        entryLink = HtmlSanitizer::EscapeText(enterUrl);
    }
}

void Visitor::BuildSearchText() {
    std::string tag;
    const SearchEngineItem* item = FindSearchEngine(searchEngine);
    // An unknown engine code gives no item and so no icon. The icon goes in as markup, while the
    // keyword is trimmed and escaped because it is plain text.
    if (item) tag = item->icon;
    searchText = tag + HtmlSanitizer::EscapeText(StringUtil::Trim(keyword));
}

// ---- state tests

bool Visitor::IsChatting() const {
    using namespace VisitorState;
    return StateIn(state, {Chatting, TransferPending, TakingPart, ChattingShared});
}
bool Visitor::ChatCutByLoss() const {
    // The emptiness test has to precede back(), which is undefined on an empty list. The list runs
    // oldest first, so back() is the latest chat.
    return !currentChat && !pastChats.empty() && pastChats.back() && pastChats.back()->cutByLoss;
}

bool Visitor::WasChatting() const {
    using namespace VisitorState;
    return StateIn(prevState, {Chatting, TransferPending, TakingPart, ChattingShared});
}
bool Visitor::WasInChat() const {
    using namespace VisitorState;
    return StateIn(prevState,
                   {Chatting, TransferPending, ClosePending, Monitored, TakingPart, ChattingShared});
}
bool Visitor::IsInChatSession() const {
    using namespace VisitorState;
    // The set of WasInChat plus Ended, tested on the present state: a visitor whose chat is over
    // still counts as in the session.
    return StateIn(state,
                   {Chatting, TransferPending, ClosePending, Monitored, Ended, TakingPart, ChattingShared});
}
bool Visitor::IsInChatOrTransfer() const {
    using namespace VisitorState;
    // Also covers chats held by other operators, such as ChattingWithOther and OthersShared, but
    // not ClosePending or Ended.
    return StateIn(state, {Chatting, ChattingWithOther, TransferPending, TransferOffered, Monitored,
                           TakingPart, ChattingShared, OthersShared});
}

// Two conditions must hold: the chat's operator is the signed-in one, and the state fits. A chat
// whose GetOperator is somebody else gives false even in state TakingPart.
bool Visitor::IsChattingWithMe(bool includeWaiting) const {
    using namespace VisitorState;
    Operator* me = ModelLoggedInOperator();
    bool mine = false;
    if (currentChat) {
        // The test of me matters: with nobody signed in, a chat without an operator would
        // otherwise compare equal, null to null.
        mine = me && currentChat->GetOperator() == me;
    } else if (!pastChats.empty()) {
        mine = me && pastChats.back()->GetOperator() == me;
    }
    if (!mine) return false;
    if (StateIn(state, {Chatting, TransferPending, TakingPart, ChattingShared, ClosePending, Ended}))
        return true;
    return includeWaiting && (state == Waiting || state == PickPending);
}

// ---- current chat

int Visitor::GetNewMsgCount() const {
    return currentChat ? currentChat->unreadCount : 0;
}

void Visitor::SetNewMsgCount(int n) {
    // Without a current chat the number is dropped, and GetNewMsgCount goes on returning 0.
    if (currentChat) currentChat->unreadCount = n;
}

int64_t Visitor::GetLastReplyTime() const {
    return currentChat ? currentChat->GetLastReplyTime() : -1;
}

void Visitor::GetLastVisitorMessage(std::string& content, std::string& time) const {
    // Cleared before anything else, so callers get two empty texts, not leftovers, when no chat
    // applies.
    content.clear();
    time.clear();
    VChatItems* chat = nullptr;
    if ((IsChatting() || state == VisitorState::Monitored) && currentChat) {
        // A running or monitored chat comes first. The newest past chat serves only when it passes
        // as the signed-in operator's and lastChatId is set.
        chat = currentChat;
    } else if (IsChattingWithMe(false) && !pastChats.empty() && !lastChatId.empty()) {
        chat = pastChats.back();
    }
    if (!chat) return;
    if (ChatItem* item = chat->GetLastVisitorItem()) {
        if (item->payload) content = item->payload->GetShowText();
    }
    const int64_t when = chat->GetLastVisitorMessageTime();
    // The time is fetched apart from the item, so either text can be empty while the other is
    // filled; zero or a negative time leaves it empty.
    if (when > 0) time = TimeUtil::UnixMsToTimeText(when);
}

std::string Visitor::GetLastMessageCellHtml() const {
    std::string content, time;
    GetLastVisitorMessage(content, time);
    return HtmlSanitizer::EscapeAttribute(content);  // the summary is decoded: every "&" is text
}

// ---- assistant switch and hints

void Visitor::SetIASwitchEnable(int enable) {
    // Setting the same value again returns before the notice, so listeners hear of real changes
    // only.
    if (iaSwitchEnable == enable) return;
    iaSwitchEnable = enable;
    // The lambda holds the plain this pointer, so the visitor must still exist when it runs.
    dispatch_main([this] { Listener().OnIaSwitchInfo(this, true); }, VPOS, false);
}

void Visitor::SetIASwitch(int iaStateValue) {
    iaState = iaStateValue;
    // Any state but Off, blinking included, counts as enabled. With the assistant state switch
    // off, iaState is stored alone and iaSwitchEnable stays as it was.
    if (IsAssistantStateSwitchOn()) SetIASwitchEnable(iaStateValue != AssistantState::Off ? 1 : 0);
}

void Visitor::ResetHints() {
    overTime = false;
    visitorOverTime = false;
    grade = 0;
    // This is the visitor's own question field; the one inside autoStudy is cleared by
    // ResetAutoStudy.
    question.clear();
    monitorHint = 0;
    attentions.clear();
}

void Visitor::ResetAutoStudy() {
    // A fresh value empties the question, answer and session id and sets edited back to false in
    // one step, so fields added to the struct later are reset too.
    autoStudy = stAutoStudy{};
}

}  // namespace Quillmead::Vostrel
