/*
 * Turns a visitor into what the grid shows and finds: cell markup, hover text, row colour and
 * search value, and picks the visitors to list. GetShowVisitors has the VisitorManager sort the
 * agent's visitors into buckets, then lists them in queue order by the rule of their bucket.
 * CellTextTo builds the markup of a cell, and ShowText falls back on it for columns without a
 * hover text of their own. Working out the waiting time also updates the visitor, which is why the
 * cell and hover functions take a non-const pointer.
 */
#include "Frame/VisitorList/VisitorGridRows.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "Common/Constants.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/language/AppLanguage.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "model/SearchEngine.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

constexpr const char* kSection = "TVisitorListFrame";

// A language text of the frame's section, read once per process.
const std::string& FrameText(int key, const char* def) {
    // The lock covers lookup and insertion. The returned reference outlives it because map nodes
    // do not move and no entry is erased. Texts are kept by key alone, so the default of the first
    // call for a key is the one that counts.
    static std::mutex lock;
    static std::map<int, std::string> texts;
    std::lock_guard<std::mutex> g(lock);
    auto it = texts.find(key);
    if (it == texts.end())
        it = texts.emplace(key, AppLanguage::GetInstance()->GetText(kSection, key, def)).first;
    return it->second;
}

// Indexed directly by the state value, so the rows must stay in the order of VisitorState. A row
// holds the picture, the normal and the hover colour (blue in the high byte), the text key and the
// default text. A state added in the middle needs its row at the same place, or the later states
// take their neighbour's look.
constexpr StateLook kStates[VisitorState::OthersShared + 1] = {
    {kImgSurfer, 16777215, 16777215, 10023, "浏览访客"},
    {kImgQueuing, 16510702, 16510702, 10024, "排队访客"},
    {kImgChatMe, 15135740, 14872568, 10025, "与我对话的访客"},
    {kImgChatOthers, 15792615, 15529443, 10026, "与他人对话"},
    {kImgTransfer, 15135740, 14872568, 10027, "将正在与我对话的访客传送给他人"},
    {kImgTransferring, 15792615, 15529443, 10028, "正在传送给我的访客"},
    {kImgInvite, 16777215, 16777215, 10029, "发起邀请对话"},
    {kImgSurfer, 16777215, 16777215, 10030, "发起主动对话"},
    {kImgQueuing, 16510702, 16510702, 10031, "访客发起接通请求"},
    {kImgChatMe, 15135740, 14872568, 10032, "正在关闭对话"},
    {kImgTransferring, 15792615, 15529443, 10033, "正在接受传送对话"},
    {kImgTransferring, 15792615, 15529443, 10034, "正在拒绝传送对话"},
    {kImgChatOthers, 15792615, 15529443, 10035, "准备监控客服"},
    {kImgMonitor, 15792615, 15529443, 10036, "准备退出监控"},
    {kImgMonitor, 15792615, 15529443, 10037, "监控客服"},
    {kImgChatOthers, 15792615, 15529443, 10038, "正在关闭客服"},
    {kImgOffline, 15856371, 15593199, 10039, "离线访客"},
    {kImgInvite, 16777215, 16777215, 10040, "客服正在邀请访客对话"},
    {kImgChatOthersPlus, 15135740, 14872568, 10041, "多人对话参与者"},
    {kImgChatOurs, 15135740, 14872568, 10042, "多人对话发起者"},
    {kImgChatOthers, 15792615, 15529443, 10026, "与他人对话"},
};

std::string OperatorTag(const Operator* op) {
    if (!op) return {};
    if (op->type == OperatorType::Administrator) return FrameText(10022, "[管]");
    if (op->type == OperatorType::Virtual) return FrameText(10053, "[虚]");
    return {};
}

// The running chat comes first, then the latest past one; null when the visitor has had no chat,
// which callers must test.
VChatItems* ChatOf(const Visitor& v) {
    if (v.currentChat) return v.currentChat;
    return v.pastChats.empty() ? nullptr : v.pastChats.back();
}

bool HasSecureScheme(const std::string& url) {
    return StringUtil::Contains(url, "https");
}

std::string RecentPageText(const Visitor& v, bool titleNeedsSecure) {
    // A page of blanks counts as none. The entry title stands in next, and the bare address last.
    // The cell and the search pass false for titleNeedsSecure while the hover text passes true, so
    // for a plain http address the cell shows the title and the hover text the address.
    if (!StringUtil::Trim(v.page).empty()) return v.page;
    const std::string& url = v.enterUrl;
    const bool titled = titleNeedsSecure ? HasSecureScheme(url) : StringUtil::Contains(url, "http");
    if (!v.entryTitle.empty() && titled) return v.entryTitle;
    return url;
}

std::string ChatSourceText(const Visitor& v, bool titleNeedsSecure) {
    // These visitors show the address and the corporation joined by "@" and skip the title rule.
    if (v.IsWeCom()) return v.enterUrl.str() + "@" + v.corporationName.str();
    const std::string& url = v.enterUrl;
    const bool titled = titleNeedsSecure ? HasSecureScheme(url) : StringUtil::Contains(url, "http");
    if (!v.entryTitle.empty() && titled) return v.entryTitle;
    return url;
}

std::string TrimBlanks(std::string_view text) {
    // Strips both ends and leaves inner blanks alone, which keeps the line breaks between the
    // attention lines.
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

const StateLook* FindStateLook(int state) {
    // The range test guards the table access; a state outside it gives null, which the functions
    // below turn into an empty text or white.
    return state >= VisitorState::Browsing && state <= VisitorState::OthersShared ? &kStates[state] : nullptr;
}

std::string StateCell(int state) {
    const StateLook* look = FindStateLook(state);
    return look ? ImageMarkup(look->icon) : std::string();
}

namespace {
const std::string& StateCellRef(int state) {
    // The state markups are built once, on first use, so filling a row copies a ready text instead
    // of composing it. Index and state agree only while Browsing is 0, as for kStates.
    static const std::vector<std::string> cells = [] {
        std::vector<std::string> all;
        for (int s = VisitorState::Browsing; s <= VisitorState::OthersShared; ++s)
            all.push_back(StateCell(s));
        return all;
    }();
    static const std::string none;
    return state >= VisitorState::Browsing && state <= VisitorState::OthersShared
               ? cells[static_cast<size_t>(state)]
               : none;
}
}  // namespace

std::string StateText(int state) {
    const StateLook* look = FindStateLook(state);
    return look ? FrameText(look->textKey, look->text) : std::string();
}

uint32_t GetRowColor(int state, bool hover) {
    const StateLook* look = FindStateLook(state);
    // 16777215 is 0xFFFFFF, white, for a state without a look.
    if (!look) return 16777215;
    return hover ? look->hover : look->normal;
}

uint32_t VisitorRowColor(const Visitor& v, bool hover) {
    // The unviewed colours win over the state's, but only during a chat. Otherwise the normal
    // colour is the one stored in the visitor and the hover colour is looked up by state, so
    // rowColor has to be set again when the state changes.
    if (v.highlight && v.IsChatting()) return hover ? kUnviewedHoverColor : kUnviewedColor;
    return hover ? GetRowColor(v.state, true) : v.rowColor;
}

// Returns the waiting time in milliseconds, or -1 when there is none to show, and stores it in the
// visitor. timedOut reports that the operator's limit has been passed. Three sources are tried: a
// visitor flagged as awaiting a reply, one waiting in the queue, and the first unanswered message
// of the operator's own chat.
int64_t UpdateWaitTime(Visitor* v, int64_t now, bool& timedOut) {
    timedOut = false;
    if (!v) return -1;
    // Stays at -2 unless the current chat is the operator's own; the tests below just ask whether
    // it is above 0.
    int64_t firstUnanswered = -2;
    if (v->currentChat && v->currentChat->IsMyChat()) firstUnanswered = v->currentChat->GetWaitingSince();
    const int64_t chatStart = v->currentChat ? v->currentChat->beginTime : -1;
    // Drops a flag that no longer holds: the visitor is not chatting, or the wait began before the
    // present chat and no message in it is unanswered.
    if (v->awaitingReply &&
        ((v->waitStartTime < chatStart && firstUnanswered <= 0) || v->state != VisitorState::Chatting))
        v->awaitingReply = false;
    int64_t wait;
    if (v->awaitingReply && v->state == VisitorState::Chatting) {
        wait = now - v->waitStartTime;
    } else if (v->state == VisitorState::Waiting) {
        wait = now - v->waitStartTime;
        // A start later than now, as when the clocks differ, is moved to now so that the next call
        // counts up from zero.
        if (wait < 0) v->waitStartTime = now;
        v->waitDuration = wait;
        // A visitor in the queue returns here, before the time limit is looked at. A wait of
        // exactly 0 shows nothing yet, whereas in a chat 0 is returned as a valid time.
        return wait > 0 ? wait : -1;
    } else {
        wait = -1;
        if (firstUnanswered > 0) {
            // The later of the two starts counts. With a message from 8000, a wait start of 5000
            // and now at 20000, the wait is 12000.
            const int64_t start = std::max(firstUnanswered, v->waitStartTime);
            wait = now - start;
            if (wait < 0) v->waitStartTime = now;
        }
    }
    if (wait < 0) {
        v->waitDuration = 0;
        return -1;
    }
    const Operator* me = CurrentAgentFaces() ? CurrentAgentFaces().identity->LoginOperator.get() : nullptr;
    // chaterOverTime is compared with wait as it is, so both must be in the same unit. A wait
    // equal to the limit is not yet over it.
    if (me && me->chaterOverEnable && wait > me->chaterOverTime) {
        v->visitorOverTime = true;
        timedOut = true;
    } else {
        v->visitorOverTime = false;
    }
    v->waitDuration = wait;
    return wait;
}

std::string WaitTimeText(Visitor* v, int64_t now, bool& timedOut) {
    // Calling this for a text also refreshes the visitor's stored wait. The division drops the
    // part of a second: 65400 gives the text for 65 seconds.
    const int64_t wait = UpdateWaitTime(v, now, timedOut);
    return wait >= 0 ? TimeUtil::SecondsToTimeText(wait / 1000) : std::string();
}

std::string OperatorText(const Visitor& v, bool tagParticipants) {
    VChatItems* chat = ChatOf(v);
    if (!chat) return {};
    Operator* owner = chat->GetOperator();
    if (!owner) return {};
    // The owner comes first with a tag, then the participants after commas. The cell asks for tags
    // on the participants and the search does not, so a search for a tag can match the owner's but
    // not theirs. Without an owner the text is empty even if there are participants.
    std::string text = chat->GetOperatorName() + OperatorTag(owner);
    for (int i = 0; i < chat->GetParticipantCount(); ++i) {
        Operator* p = chat->GetParticipant(i);
        if (!p) continue;
        text += "," + p->name + (tagParticipants ? OperatorTag(p) : std::string());
    }
    return text;
}

std::string StarCell(const Visitor& v, bool starHover) {
    // The empty star is an offer to mark the visitor and appears just under the mouse, in a chat
    // with the operator. A visitor already starred shows the full star with or without the mouse.
    if (starHover && v.IsChattingWithMe(false) && !v.starred) return ImageMarkup(kImgStarOff);
    if (v.starred) return ImageMarkup(kImgStarOn);
    return {};
}

namespace {

// The engine's picture, then the word.
std::string SearchWordsCell(const Visitor& v) {
    std::string tag;
    const std::string& built = v.searchText.str();
    // Takes over the picture tag when the prepared text begins with one and leaves the rest of
    // that text out. The word comes from the keyword field and is escaped, because the cell is
    // parsed as markup; the tag must stay unescaped to be drawn.
    if (built.rfind("<IMG ", 0) == 0) {
        const size_t end = built.find('>');
        if (end != std::string::npos) tag = built.substr(0, end + 1);
    }
    return tag + CellEscape(StringUtil::Trim(v.keyword.str()));
}

std::string ChannelCell(const Visitor& v, const CellContext& ctx) {
    if (!v.imPicUrl.empty()) {
        // The picture is looked up under the MD5 of its address. While the callback is not set or
        // returns a negative index the cell stays empty; the channel icon is not used in its
        // place.
        const int index = ctx.channelImage ? ctx.channelImage(GetMd5Hex(v.imPicUrl.str())) : -1;
        return index >= 0 ? ImageMarkup(index) : std::string();
    }
    return v.channelIcon.str();
}

std::string AttentionCell(const Visitor& v) {
    // The tips picture goes away once the visitor has ended, while the pictures for the attention
    // values stay. Values other than 0, 1 and 3 add nothing. AttentionShowText has to know the
    // same values, or a picture would have no hover line.
    std::string text = v.atf && v.state != VisitorState::Ended ? ImageMarkup(kImgTips) : std::string();
    for (const auto& [kind, value] : v.attentions) {
        (void)kind;
        if (value == 0) text += ImageMarkup(kImgHintEmotion);
        if (value == 1) text += ImageMarkup(kImgHintAbuse);
        if (value == 3) text += ImageMarkup(kImgHintCompliance);
    }
    return text;
}

std::string WaitDurationCell(Visitor* v, const CellContext& ctx) {
    bool timedOut = false;
    const int64_t now = ctx.agent ? ctx.agent.lookup->GetServerTimestamp() : 0;
    std::string text = WaitTimeText(v, now, timedOut);
    // The mark follows the time in the same cell, so a row without a waiting time has no mark
    // either.
    if (!text.empty() && timedOut) text += ImageMarkup(kImgTimeout);
    return text;
}

std::string LastMessageCell(const Visitor& v, bool time) {
    std::string content, at;
    v.GetLastVisitorMessage(content, at);
    return time ? CellEscape(at) : CellEscape(content);
}

std::string ChannelShowText(const Visitor& v) {
    std::string text;
    // A named messaging type wins over the channel type, and two of them have a language text of
    // their own. Otherwise the table is searched, and a type not listed there gives an empty hover
    // text, so a new channel needs a row.
    if (!v.imTypeName.empty()) {
        text = v.IsWxShop()     ? FrameText(10065, "微信小店")
               : v.IsWechatKf() ? FrameText(10066, "微信客服")
                                : v.imTypeName.str();
    } else {
        struct Row {
            const char* type;
            int key;
            const char* def;
        };
        static constexpr Row kRows[] = {{"web", 10043, "PC"},
                                        {"webphone", 10044, "手机"},
                                        {"qq", 10045, "QQ"},
                                        {"wechat", 10046, "微信"},
                                        {"sdkchat", 10047, "SDK"},
                                        {"yichat", 10048, "易信"},
                                        {"line", 10058, "Line"},
                                        {"douyin", 10059, "抖音"},
                                        {"xiaohongshu", 10060, "小红书"},
                                        {"xiaohongshuMiniProgram", 10064, "小红书小程序"}};
        for (const Row& r : kRows)
            if (v.channelType.str() == r.type) text = FrameText(r.key, r.def);
    }
    return text;
}

std::string AttentionShowText(const Visitor& v) {
    std::string text;
    if (v.atf) text = FrameText(10051, "重要提示");
    for (const auto& [kind, value] : v.attentions) {
        (void)kind;
        const char* line = value == 0   ? "访客负面情绪"
                           : value == 1 ? "检测到辱骂性语言"
                           : value == 3 ? "话术合规提醒"
                                        : nullptr;
        if (!line) continue;
        // The break goes in front of a line rather than after it, so the text neither starts nor
        // ends with one. With atf set and the values 1 and 3 there are three lines and two breaks.
        if (!text.empty()) text += "\r\n";
        text += FrameText(value == 0 ? 10061 : value == 1 ? 10062 : 10063, line);
    }
    return text;
}

std::string SearchWordsShowText(const Visitor& v) {
    const SearchEngineItem* engine = FindSearchEngine(v.searchEngine);
    // An engine not in the list is shown by its stored value. The keyword is added behind an
    // engine text; without one the result stays empty even when there is a keyword.
    std::string text = engine ? engine->name : v.searchEngine.str();
    if (!text.empty() && !v.keyword.empty()) text += " " + v.keyword.str();
    return text;
}

}  // namespace

// Every column has a cell: the switch names each and has no default, so a column without a
// cell reader does not build. The one reader of a cell's text: the grid's rows, the hover text
// of a plain cell and the copy items all take it from here.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void CellTextTo(Visitor* v, VisitorColumn column, const CellContext& ctx, std::string& out) {
    // The caller may hand in a string still holding another row's text, as the model's reused row
    // does. Clearing it first makes a null visitor, or a column with nothing to say, an empty
    // cell; the string keeps its buffer.
    out.clear();
    if (!v) return;
    switch (column) {
        case VisitorColumn::Id:
            // Texts that come from the visitor are escaped here and below, because the cell is
            // read as markup and a "<" in a name would otherwise start a tag. Pictures and numbers
            // are appended as they are.
            AppendCellEscape(out, v->id);
            return;
        case VisitorColumn::State:
            out.append(StateCellRef(v->state));
            return;
        case VisitorColumn::ChatId:
            AppendCellEscape(out, v->msgId.str());
            return;
        case VisitorColumn::Name:
            AppendCellEscape(out, v->GetDisplayName());
            // The icons are markup already, so they are added after the escaped name and not
            // escaped themselves.
            out.append(v->GetNameCellIcons());
            return;
        case VisitorColumn::VisitCount:
            out.append(std::to_string(v->visitTimes));
            return;
        case VisitorColumn::Ip:
            AppendCellEscape(out, v->ip);
            return;
        case VisitorColumn::Source:
            AppendCellEscape(out, v->GetVisitorSource());
            return;
        case VisitorColumn::Window:
            out.append(v->windowStatusIcon.str());
            return;
        case VisitorColumn::SearchWords:
            out = SearchWordsCell(*v);
            return;
        case VisitorColumn::Keywords:
            AppendCellEscape(out, v->pageKeyword.str());
            return;
        case VisitorColumn::Region:
            AppendCellEscape(out, v->area);
            return;
        case VisitorColumn::EntryTime:
            out = TimeUtil::UnixMsToTimeText(v->enterTime);
            return;
        case VisitorColumn::WaitDuration:
            out = WaitDurationCell(v, ctx);
            return;
        case VisitorColumn::ServiceDuration:
            // The duration comes from the agent's chat calls; without an agent the cell stays
            // empty.
            if (ctx.agent) AppendCellEscape(out, ctx.agent.chat->GetChatDuration(v));
            return;
        case VisitorColumn::LastMsgTime:
        case VisitorColumn::LastMsgContent:
            out = LastMessageCell(*v, column == VisitorColumn::LastMsgTime);
            return;
        case VisitorColumn::LeaveTime:
            // Both tests are needed: -1 stands for no leave time, and a visitor in another state
            // shows none even if one is stored.
            if (v->state == VisitorState::Ended && v->leaveTime != -1)
                out = TimeUtil::UnixMsToTimeText(v->leaveTime);
            return;
        case VisitorColumn::Operator:
            AppendCellEscape(out, OperatorText(*v, true));
            return;
        case VisitorColumn::Language:
            AppendCellEscape(out, v->language);
            return;
        case VisitorColumn::Channel:
            out = ChannelCell(*v, ctx);
            return;
        case VisitorColumn::Attention:
            out = AttentionCell(*v);
            return;
        case VisitorColumn::Timeout:
            // The column has no cell text; ShowText gives its hover text from visitorOverTime.
            return;
        case VisitorColumn::RecentPage:
            AppendCellEscape(out, RecentPageText(*v, false));
            return;
        case VisitorColumn::ChatSource:
            // The joined address and corporation are plain text and need escaping. The entry link
            // is finished markup, and escaping it would show its tags as text.
            if (v->IsWeCom())
                AppendCellEscape(out, ChatSourceText(*v, false));
            else
                out.append(v->entryLink.str());  // built by the sanitiser from escaped parts
            return;
        case VisitorColumn::Count:
            return;
    }
}
#pragma GCC diagnostic pop

std::string CellText(Visitor* v, VisitorColumn column, const CellContext& ctx) {
    std::string out;
    CellTextTo(v, column, ctx, out);
    return out;
}

std::string StarShowText(const Visitor* v) {
    // The hint names what a click will do, so a starred visitor gets the text for removing the
    // star.
    if (!v || !v->IsChattingWithMe(true)) return {};
    return v->starred ? FrameText(10055, "取消星标置顶") : FrameText(10054, "星标置顶");
}

std::string ShowText(Visitor* v, VisitorColumn column, const AgentFaces& agent) {
    if (!v) return {};
    std::string text;
    // The cases named here have a cell of pictures, or a hover text that differs from the cell.
    // The others take the default, which builds the cell and strips its markup.
    switch (column) {
        case VisitorColumn::State:
            text = StateText(v->state);
            break;
        case VisitorColumn::Channel:
            text = ChannelShowText(*v);
            break;
        case VisitorColumn::Window:
            // Only "1" and "0" have a text; another status gives an empty hover text.
            text = v->windowStatus.str() == "1"   ? FrameText(10049, "打开")
                   : v->windowStatus.str() == "0" ? FrameText(10050, "关闭")
                                                  : "";
            break;
        case VisitorColumn::Attention:
            text = AttentionShowText(*v);
            break;
        case VisitorColumn::Timeout:
            // Reads the flag left by the last UpdateWaitTime call instead of working out the wait
            // again.
            if (v->visitorOverTime) text = FrameText(10052, "访客已超时");
            break;
        case VisitorColumn::RecentPage:
            text = RecentPageText(*v, true);
            break;
        case VisitorColumn::ChatSource:
            text = ChatSourceText(*v, true);
            break;
        case VisitorColumn::SearchWords:
            text = SearchWordsShowText(*v);
            break;
        case VisitorColumn::Keywords:
            text = v->pageKeyword.str();
            break;
        case VisitorColumn::Name:
            text = v->GetDisplayName();
            break;
        case VisitorColumn::WaitDuration: {
            bool timedOut = false;
            // Works the wait out anew, so the hover text can be ahead of the painted cell.
            text = WaitTimeText(v, agent ? agent.lookup->GetServerTimestamp() : 0, timedOut);
            if (timedOut) text += " " + FrameText(10107, "已超时");
            break;
        }
        case VisitorColumn::Count:
            return {};
        default: {
            // The channelImage callback is left unset; the Channel column, which uses it, has been
            // handled above.
            CellContext ctx;
            ctx.agent = agent;
            text = CellPlainText(CellText(v, column, ctx));
            break;
        }
    }
    return TrimBlanks(text);
}

// ---------------------------------------------------------------- search

bool IsUnsearchedColumn(VisitorColumn c) {
    // Count is no column and is ruled out before its search rule is asked for.
    return c != VisitorColumn::Count && VisitorColumnSearch(c) == ColumnSearch::Unsearched;
}

bool IsHighlightedColumn(VisitorColumn c) {
    return VisitorColumnSearch(c) == ColumnSearch::Marked;
}

// The value the search reads of each column; the switch names every column and has no default,
// so a new column says whether the search reads it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string SearchValue(const Visitor& v, VisitorColumn column) {
    // Values are plain, not escaped, so a search for "&" finds the character itself. Some differ
    // from the cell on purpose of the search: the search words are the bare keyword without the
    // engine's picture, and participants come without tags.
    switch (column) {
        case VisitorColumn::Id:
            return v.id;
        case VisitorColumn::ChatId:
            return v.GetChatIdText();
        case VisitorColumn::Name:
            return v.GetDisplayName();
        case VisitorColumn::VisitCount:
            return std::to_string(v.visitTimes);
        case VisitorColumn::Ip:
            return v.ip;
        case VisitorColumn::Source:
            return v.GetVisitorSource();
        case VisitorColumn::SearchWords:
            return v.keyword.str();
        case VisitorColumn::Keywords:
            return v.pageKeyword.str();
        case VisitorColumn::Region:
            return v.area;
        case VisitorColumn::Operator:
            return OperatorText(v, false);
        case VisitorColumn::Language:
            return v.language;
        case VisitorColumn::RecentPage:
            return RecentPageText(v, false);
        case VisitorColumn::ChatSource:
            return ChatSourceText(v, false);
        // The columns the search skips (VisitorColumnSearch), and the last message, which it
        // takes among its columns but reads as empty.
        case VisitorColumn::LastMsgContent:
        case VisitorColumn::State:
        case VisitorColumn::Window:
        case VisitorColumn::EntryTime:
        case VisitorColumn::WaitDuration:
        case VisitorColumn::ServiceDuration:
        case VisitorColumn::LastMsgTime:
        case VisitorColumn::LeaveTime:
        case VisitorColumn::Channel:
        case VisitorColumn::Attention:
        case VisitorColumn::Timeout:
        case VisitorColumn::Count:
            return {};
    }
    // Reached for a value outside the enumerators, which the switch cannot rule out.
    return {};
}
#pragma GCC diagnostic pop

bool SearchVisitorIsShow(const Visitor* v, const std::vector<VisitorColumn>& columns, const QString& needle) {
    if (!v) return false;
    // The needle is trimmed as in HighlightRuns, so the rows found and the marks painted agree on
    // what is searched. A needle of blanks lists every visitor.
    const QString n = needle.trimmed();
    if (n.isEmpty()) return true;
    for (VisitorColumn c : columns) {
        // Columns are tested one at a time, so a needle cannot match across two of them. Which
        // columns take part is up to the caller; one without a search value is passed over.
        const std::string value = SearchValue(*v, c);
        if (value.empty()) continue;
        // The comparison is made on QString because ignoring case has to work on characters, not
        // on UTF-8 bytes.
        if (QString::fromStdString(value).contains(n, Qt::CaseInsensitive)) return true;
    }
    return false;
}

std::vector<CellRun> HighlightRuns(const std::vector<CellRun>& runs, const QString& needle) {
    const QString n = needle.trimmed();
    std::vector<CellRun> out;
    bool searching = true;
    for (const CellRun& run : runs) {
        // The first picture ends the marking for the rest of the cell; the runs after it are
        // copied unchanged, as are runs that are red already.
        if (run.kind == CellRun::Kind::Image) searching = false;
        if (!searching || run.kind == CellRun::Kind::Image || n.isEmpty() || run.red) {
            out.push_back(run);
            continue;
        }
        const QString text = QString::fromStdString(run.text);
        qsizetype at = text.indexOf(n, 0, Qt::CaseInsensitive);
        if (at < 0) {
            out.push_back(run);
            continue;
        }
        qsizetype from = 0;
        auto piece = [&](qsizetype start, qsizetype length, bool red) {
            // A piece starts as a copy of its run, so everything but the text and the red mark
            // carries over.
            CellRun r = run;
            r.text = text.mid(start, length).toStdString();
            r.red = red;
            out.push_back(std::move(r));
        };
        // For "Banana" and the needle "an" the runs are "B", red "an", an empty one, red "an" and
        // "a". Matches do not overlap, and empty pieces are kept. The loop ends because the needle
        // is not empty here, so from moves on each time.
        while (at >= 0) {
            piece(from, at - from, false);
            piece(at, n.size(), true);
            from = at + n.size();
            at = text.indexOf(n, from, Qt::CaseInsensitive);
        }
        piece(from, text.size() - from, false);
    }
    return out;
}

std::string GetHighLightText(std::string_view markup, std::string_view search) {
    std::vector<CellRun> runs = ParseCellMarkup(markup);
    // Empty markup is treated as one empty run, so the writer is called at least once.
    if (runs.empty()) runs.push_back(CellRun{});
    std::string out;
    for (const CellRun& r :
         HighlightRuns(runs, QString::fromUtf8(search.data(), static_cast<qsizetype>(search.size()))))
        out += WriteCellMarkup({r});
    return out;
}

// ---------------------------------------------------------------- the listed visitors

ShowResult GetShowVisitors(const AgentFaces& agent, const ShowOptions& options,
                           const std::function<bool(const Visitor*)>& matches) {
    ShowResult result;
    VisitorManager* buckets = VisitorManager::GetInstance();
    // The order matters: the refill is opened, the visitors are filed, the refill is closed, and
    // then the queue order and buckets are read. Reading them earlier would not reflect this
    // refill.
    buckets->StartRefill();
    const std::vector<Visitor*>& visitors = agent.model->VisitorMap.InKeyOrder();
    buckets->RefileAll(visitors);
    for (const Visitor* v : visitors) {
        // One visitor with a new message or in the queue is enough, so the loop stops there. It
        // looks at all visitors, including those the options or the search will hide.
        if (result.flash) break;
        result.flash = v && (v->GetNewMsgCount() > 0 || v->state == VisitorState::Waiting);
    }
    buckets->FinishRefill();

    // The listed visitors are picked from the whole set in queue order, each by its bucket's rule.
    const std::vector<Visitor*>& all = buckets->InOrder();
    const std::vector<uint8_t>& bucketOf = buckets->BucketsInOrder();
    // How many waiting visitors may still be listed: none when the option is off, all when the
    // count is 0 or less, otherwise the count.
    size_t queueLeft = !options.viewWaitFor      ? 0
                       : options.waitForCnt <= 0 ? all.size()
                                                 : static_cast<size_t>(options.waitForCnt);
    for (size_t i = 0; i < all.size(); ++i) {
        Visitor* v = all[i];
        bool listed = false;
        // The two lists run parallel, so entry i of bucketOf belongs to visitor i.
        switch (static_cast<VisitorBucket>(bucketOf[i])) {
            case VisitorBucket::MyChat:
            case VisitorBucket::Other:
                listed = matches(v);
                break;
            case VisitorBucket::Browsing:
                // A visitor who left the chat the operator is on keeps the row until they move on.
                listed = (options.viewSurfer || v == agent.lookup->GetCurVisitor()) && matches(v);
                break;
            case VisitorBucket::OtherChat:
                listed = options.viewChatWithOthers && matches(v);
                break;
            case VisitorBucket::Ended:
                // Ids are collected here instead of pointers, and nothing is deleted during the
                // walk. A visitor who may be deleted is not listed, even if starred.
                if (agent.lookup->isCanDeleteVisitor(v))
                    result.deletable.push_back(v->id);
                else
                    // The ended chat the operator is on keeps its row until they move on.
                    listed = v->starred || v == agent.lookup->GetCurVisitor() ||
                             (options.viewOffline && agent.lookup->IsVisitorChatWithMe(v) && matches(v));
                break;
            case VisitorBucket::Waiting:
                // The head of the queue, whether or not the search hides some of it.
                if (queueLeft == 0) break;
                // The place is used up before the search is asked. With a count of 3 and five
                // waiting, the first three are looked at; if the search hides the second, two are
                // listed and the fourth does not move up.
                --queueLeft;
                listed = matches(v);
                break;
        }
        if (listed) result.shown.push_back(v);
    }
    return result;
}

}  // namespace Quillmead::Vostrel::VisitorGrid
