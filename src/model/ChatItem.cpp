/*
 * Builds a chat message from its send data, writes it as a JSON record for the page, and decides
 * whether it can still be withdrawn. The constructors fill in a missing time or id; AppendJson
 * then hands the item's fields and its payload to a record writer and adds the attention block if
 * there are findings. That block asks CanWithdraw whether to hide the retract button, so the
 * record depends on the current visitor, the logged-in operator and the clock at the moment of
 * writing.
 */
#include "model/ChatItem.h"

#include <cstdlib>

#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "model/CardKinds.h"
#include "model/ChatModelHooks.h"
#include "model/ModelCommon.h"
#include "model/Visitor.h"
#include "session/Operator.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel {

namespace {
// Empty once trimmed: no byte above a space.
bool BlankMessageId(std::string_view id) {
    // Without the cast, a UTF-8 byte from 0x80 up would be negative where char is signed, and
    // would count as blank.
    for (char c : id)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}
}  // namespace

// A time of 0 means "now" on the service's clock, and a blank id is replaced by a generated one.
// Robot messages start as read.
ChatItem::ChatItem(const SendInfo& info, std::string auxText, bool massMessage)
    : authorName(info.authorName),
      authorKind(info.authorKind),
      authorId(info.authorId),
      nickNameSuffix(info.nickNameSuffix),
      time(info.time == 0 ? ModelServerTimestamp() : info.time),
      chatMsgId(BlankMessageId(info.chatMsgId) ? ModelGenerateMessageID() : info.chatMsgId),
      ignoreWaitTime(info.ignoreWaitTime),
      status(info.status),
      auxText(std::move(auxText)),
      massMessage(massMessage),
      readed(info.authorKind == ChatAuthor::Robot),
      errMsg(info.errMsg) {}

// Same rules as the copying form, but the strings are taken out of info, so the caller must not
// rely on them afterwards. The id is tested for blankness before it is moved.
ChatItem::ChatItem(SendInfo&& info, std::string auxText, bool massMessage)
    : authorName(std::move(info.authorName)),
      authorKind(info.authorKind),
      authorId(std::move(info.authorId)),
      nickNameSuffix(std::move(info.nickNameSuffix)),
      time(info.time == 0 ? ModelServerTimestamp() : info.time),
      chatMsgId(BlankMessageId(info.chatMsgId) ? ModelGenerateMessageID() : std::move(info.chatMsgId)),
      ignoreWaitTime(info.ignoreWaitTime),
      status(info.status),
      auxText(std::move(auxText)),
      massMessage(massMessage),
      readed(info.authorKind == ChatAuthor::Robot),
      errMsg(std::move(info.errMsg)) {}

ChatItem::~ChatItem() = default;

// A name stored in the item wins; otherwise it is looked up by id on each call, so the result can
// change or become empty when the operator or visitor is no longer found.
std::string ChatItem::GetAuthorDisplayName() const {
    if (!authorName.empty()) return authorName;
    if (authorKind == ChatAuthor::Welcome || authorKind == ChatAuthor::SecondWelcome ||
        authorKind == ChatAuthor::Operator) {
        const Operator* op = ModelOperatorByID(authorId);
        return op ? op->name : std::string();
    }
    if (IsVisitorAuthorKind(authorKind)) {
        Visitor* v = ModelVisitorByID(authorId);
        return v ? v->GetDisplayName() : std::string();
    }
    return std::string();
}

std::string ChatItem::ToJson(bool fullDate) {
    std::string out;
    AppendJson(out, fullDate);
    return out;
}

// Without a payload, out is left as it was, and ToJson returns an empty string. Otherwise the
// record is appended to whatever out already holds.
bool ChatItem::AppendJson(std::string& out, bool fullDate) {
    if (!payload) return false;
    // The record reads the item's own fields; only a name looked up elsewhere is a copy.
    std::string lookedUpName;
    // Declared outside the branch because the head may only view this text, which must last until
    // the record is finished.
    if (authorName.empty()) lookedUpName = GetAuthorDisplayName();
    const std::string typeName = payload->GetTypeName();
    RecordHead head;
    head.authorKind = authorKind;
    head.authorId = authorId;
    head.chatMsgId = chatMsgId;
    head.time = time;
    head.authorName = authorName.empty() ? std::string_view(lookedUpName) : std::string_view(authorName);
    head.status = status;
    head.nickNameSuffix = nickNameSuffix;
    head.errMsg = errMsg;
    head.msgType = typeName;
    head.fullDate = fullDate;
    head.recalled = recalled;
    head.recallName = recallName;
    head.recallTime = recallTime;
    head.vChannelType = VChannelType;
    head.callDircType = callDircType;
    head.massMessage = massMessage;
    head.readed = readed;

    ChatRecordWriter record(out, head);
    payload->WriteRecord(record);
    record.Finish(attentions.empty() ? std::string() : GetAttentionJson());
    return true;
}

// Breaks become LF before the escaping, so it cannot turn "<br/>" into visible text, and return as
// "<br/>" afterwards: "a<br/>b\r\nc" gives "a<br/>b<br/>c".
std::string AttentionContentMarkup(const std::string& content) {
    const std::string text =
        StringUtil::ReplaceAll(StringUtil::ReplaceAll(content, "<br/>", "\n"), "\r\n", "\n");
    return StringUtil::ReplaceAll(HtmlSanitizer::EscapePlainText(text), "\n", "<br/>");
}

// Returns a fragment with a leading comma, to follow other members of an open JSON object. All
// kinds are listed, but only the last non-empty content is kept.
std::string ChatItem::GetAttentionJson() const {
    std::string types = "[";
    for (const auto& a : attentions) {
        types += '"';
        types += GetAttentionTypeName(a.type);
        types += "\",";
    }
    // Removes the comma after the last name. With no attentions it would remove the "[" instead,
    // so callers must check first, as AppendJson does.
    types.pop_back();
    types += ']';

    std::string content;
    for (const auto& a : attentions)
        if (!a.content.empty()) content = a.content;

    const bool hide = recalled || !CanWithdraw();
    // The finding's wording is AI text that the page shows as markup: escaped but for its line
    // breaks, then JSON-escaped so a quote in it cannot break the record.
    return ",\"attention\":{\"content\":\"" + EscapeJsonText(AttentionContentMarkup(content)) +
           "\",\"type\":" + types + ", \"hideRetractButton\":" + (hide ? "true" : "false") + "}";
}

// Every condition must hold: visitor state, channel, author kind, the operator's right, the
// visitor's supRevoke flag and the time limit. The visitor tested is the current one, not one
// looked up from this item.
bool ChatItem::CanWithdraw() const {
    if (recalled) return false;
    const Visitor* v = ModelCurVisitor();
    if (!v) return false;
    using namespace VisitorState;
    const int st = v->state;
    if (st != Chatting && st != TransferPending && st != TakingPart && st != ChattingShared &&
        st != Monitored)
        return false;
    const bool channelOk = v->channelType == "web" || v->channelType == "webphone" || v->IsWechatKf() ||
                           v->IsDouyin() || v->IsXiaohongshu() || Visitor::IsNewSdkVisitor(v);
    if (!channelOk) return false;
    if (chatMsgId.empty()) return false;
    if (authorKind != ChatAuthor::Operator && authorKind != ChatAuthor::AI) return false;

    const Operator* me = ModelLoggedInOperator();
    if (!me) return false;
    // An AI message counts as the operator's own, so it needs only the right to withdraw own
    // messages. Administrators need neither right.
    if (authorId == me->id || authorKind == ChatAuthor::AI) {
        if (me->type != OperatorType::Administrator && !me->rights.Has(kRightWithdrawOwn)) return false;
    } else {
        if (me->type != OperatorType::Administrator && !me->rights.Has(kRightWithdrawOthers)) return false;
    }
    if (!v->supRevoke) return false;

    // Measured on the service's clock, so the machine's time zone and clock error do not count.
    const int64_t elapsed = std::llabs(ModelServerTimestamp() - time) / 1000;
    // Whole seconds are compared and the limit itself still passes: with a limit of 120, an age of
    // 120999 ms counts as 120 and is allowed, while 121000 ms is refused.
    return static_cast<int64_t>(v->revokeLimitSeconds) >= elapsed;
}

}  // namespace Quillmead::Vostrel
