#include "model/VChatItems.h"

#include "Common/StringUtil.h"
#include "model/ChatImgTag.h"
#include "model/ChatModelHooks.h"
#include "model/ModelCommon.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VChatItems::VChatItems() {
    SetVisitor(nullptr);
}

VChatItems::~VChatItems() {
    // The agent walks the operators' sets later: a freed chat must leave every set it may be in,
    // whether it is still open or was closed without leaving them.
    if (Operator* op = GetOperator()) op->chats.erase(this);
    for (const auto& id : participants)
        if (Operator* op = ModelOperatorByID(id)) op->chats.erase(this);
}

Operator* VChatItems::GetOperator() const {
    return ModelOperatorByID(operatorId);
}

void VChatItems::SetOperator(Operator* op) {
    if (Operator* old = GetOperator(); old && IsOpen()) old->chats.erase(this);
    if (op) {
        operatorId = op->id;
        if (IsOpen()) op->chats.insert(this);
    }
}

std::string VChatItems::GetOperatorName() const {
    const Operator* op = GetOperator();
    return op ? op->name : operatorName;
}

Visitor* VChatItems::GetVisitor() const {
    return ModelVisitorByID(visitorId);
}

void VChatItems::SetVisitor(const Visitor* v) {
    visitorId = v ? v->id : std::string();
}

Operator* VChatItems::GetParticipant(int i) const {
    if (i < 0 || i >= GetParticipantCount()) return nullptr;
    return ModelOperatorByID(participants[static_cast<size_t>(i)]);
}

void VChatItems::SetParticipants(const std::string& ids) {
    for (int i = 0; i < GetParticipantCount(); ++i)
        if (Operator* op = GetParticipant(i); op && IsOpen()) op->chats.erase(this);
    participants = StringUtil::Split(ids, ',');
    for (int i = 0; i < GetParticipantCount(); ++i)
        if (Operator* op = GetParticipant(i); op && IsOpen()) op->chats.insert(this);
}

bool VChatItems::IsMyChat() const {
    const Operator* me = ModelLoggedInOperator();
    if (!me) return false;
    if (operatorId == me->id) return true;
    for (const auto& p : participants)
        if (StringUtil::SameText(p, me->id)) return true;
    return false;
}

int64_t VChatItems::GetLastReplyTime() const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const ChatItem* item = it->get();
        if (item && item->payload &&
            (item->authorKind == ChatAuthor::Operator || item->authorKind == ChatAuthor::AI))
            return item->time;
    }
    return -1;
}

int64_t VChatItems::GetLastVisitorMessageTime() const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const ChatItem* item = it->get();
        if (!item || !item->payload || item->authorKind != ChatAuthor::Visitor) continue;
        if (item->payload->kind == kMsgJson &&
            static_cast<const MsgJson*>(item->payload.get())->type == "goodsIntro")
            continue;
        return item->time;
    }
    return -1;
}

ChatItem* VChatItems::GetLastVisitorItem() const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ChatItem* item = it->get();
        if (item && item->payload && item->authorKind == ChatAuthor::Visitor) return item;
    }
    return nullptr;
}

int64_t VChatItems::GetChatDuration() const {
    return (ModelServerTimestamp() - startTime) / 1000;
}

bool VChatItems::HasVisitorMessage() const {
    if (visitorMessageFlag) return true;
    for (const auto& item : items)
        if (item && item->authorKind == ChatAuthor::Visitor) return true;
    return false;
}

int64_t VChatItems::GetWaitingSince() const {
    int64_t result = -1;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const ChatItem* item = it->get();
        if (!item || item->ignoreWaitTime) continue;
        const int k = item->authorKind;
        if ((k == ChatAuthor::Operator && !item->massMessage) || k == ChatAuthor::AI ||
            k == ChatAuthor::Robot)
            break;
        if (k == ChatAuthor::Visitor && item->payload) {
            result = item->time;
        } else if (k == ChatAuthor::ImVisitor && item->payload) {
            result = startTime;
        }
    }
    return result;
}

std::string VChatItems::GetChatEndedJson() const {
    if (endTime <= 0) return std::string();
    SendInfo info;
    info.authorKind = ChatAuthor::System;
    info.time = endTime;
    info.status = SendStatus::Success;
    ChatItem item(info, "", false);
    const std::string text = closeText.empty() ? ModelCommon::StringText("10156", "对话已结束") : closeText;
    item.payload = std::make_unique<MsgText>(text + " " + ModelCommon::TimeText(endTime), "", "", "", "");
    return item.ToJson(true);
}

ChatItem* VChatItems::AppendAndNotify(const SendInfo& info, std::unique_ptr<ChatItem> item, int line,
                                      const char* operation) {
    // An item stamped here with the estimate of the service's clock comes after every item the
    // chat holds, also when the estimate lags behind the service's stamps on them.
    if (info.time == 0) item->time = TimeAfterItems(item->time);
    ChatItem* added = Append(std::move(item));
    std::string where = "ChatItem Line ";
    where += std::to_string(line);
    where += ' ';
    where += operation;
    dispatch_main([this] { Listener().OnAddVChatItem(this); }, where, false);
    return added;
}

ChatItem* VChatItems::AddTextItem(const SendInfo& info, const std::string& content,
                                  const std::string& position, const std::string& colour,
                                  const std::string& autoReplyType, const std::string& quoteData) {
    if (info.authorKind == ChatAuthor::Welcome) welcomeDone = true;
    auto item = std::make_unique<ChatItem>(info, "", false);
    const int k = info.authorKind;
    // Visitor, robot and AI content is taken as it came.
    const std::string text = (k == ChatAuthor::Visitor || k == ChatAuthor::Robot || k == ChatAuthor::AI)
                                 ? content
                                 : NormalizeImgTags(content);
    item->payload = std::make_unique<MsgText>(text, position, colour, autoReplyType, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddTextItem");
}

ChatItem* VChatItems::AddImageItem(const SendInfo& info, const std::string& url, const std::string& tagId,
                                   const std::string& actualSize, const std::string& src,
                                   const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload =
        std::make_unique<MsgText>(BuildImgTag(url, tagId, actualSize, src), "", "", "", quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddImageItem");
}

ChatItem* VChatItems::AddAppletItem(const SendInfo& info, const std::string& fileName, const std::string& pic,
                                    const std::string& operatorLink, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    auto payload = std::make_unique<MsgApplet>(fileName, pic, quoteData);
    payload->operatorLink = operatorLink;
    item->payload = std::move(payload);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddAppletItem");
}

ChatItem* VChatItems::AddFileItem(const SendInfo& info, const std::string& url, const std::string& path,
                                  int fileSize, int width, int height, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    // The name behind the last folder separator or drive colon; '/' too on this platform.
    const size_t cut = path.find_last_of("\\:/");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    item->payload = std::make_unique<MsgFile>(name, url, fileSize, width, height, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddFileItem");
}

ChatItem* VChatItems::AddLocationItem(const SendInfo& info, const std::string& url,
                                      const std::string& address, const std::string& jumpUrl,
                                      const std::string& label, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    auto payload = std::make_unique<MsgLocation>(url, label, quoteData);
    payload->address = address;
    payload->jumpUrl = jumpUrl;
    item->payload = std::move(payload);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddLocationItem");
}

ChatItem* VChatItems::AddLinkItem(const SendInfo& info, const std::string& url, const std::string& text,
                                  const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgLink>(url, text, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddLinkItem");
}

ChatItem* VChatItems::AddVideoItem(const SendInfo& info, const std::string& url, const std::string& poster,
                                   const std::string& title, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgVideo>(url, poster, title, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddVideoItem");
}

ChatItem* VChatItems::AddVoiceItem(const SendInfo& info, const std::string& url, const std::string& text,
                                   int duration, const std::string& title, bool read,
                                   const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgVoice>(url, text, duration, title, read, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddVoiceItem");
}

ChatItem* VChatItems::AddTextImageItem(const SendInfo& info, const std::vector<STR_IMAGE_ATTRIBUTE>& entries,
                                       const std::string& text, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgTextImage>(entries, text, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddTextImageItem");
}

ChatItem* VChatItems::AddP4Item(const SendInfo& info, const std::string& url, const std::string& text,
                                const std::string& title, const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgP4>(url, text, title, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddP4Item");
}

ChatItem* VChatItems::AddJsonItem(const SendInfo& info, const std::string& type, const std::string& content,
                                  const std::string& auxText, const std::string& fallbackText,
                                  const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, auxText, false);
    item->payload = std::make_unique<MsgJson>(type, content, fallbackText, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddJsonItem");
}

ChatItem* VChatItems::AddAISummaryItem(const SendInfo& info, const std::string& type,
                                       const std::string& summaryStatus, const std::string& des,
                                       const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgAISummary>(type, summaryStatus, des, quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddAISummaryItem");
}

ChatItem* VChatItems::AddNoticeItem(const SendInfo& info, const std::string& html) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgText>(MsgText::OwnNotice{}, html);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddNoticeItem");
}

ChatItem* VChatItems::AddMassMessageItem(const SendInfo& info, const std::string& content,
                                         const std::string& quoteData) {
    auto item = std::make_unique<ChatItem>(info, "", true);
    const int k = info.authorKind;
    const std::string text =
        (k == ChatAuthor::Visitor || k == ChatAuthor::Robot) ? content : NormalizeImgTags(content);
    item->payload = std::make_unique<MsgText>(text, "", "", "", quoteData);
    return AppendAndNotify(info, std::move(item), __LINE__, "VChatItems::AddMassMessageItem");
}

}  // namespace Quillmead::Vostrel
