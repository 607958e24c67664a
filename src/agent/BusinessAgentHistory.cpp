// Chat-history restore: XML and JSON history replies become the visitor's past chats, one chat
// item per record. Records met before any chat element with an id start a chat with an empty
// id; a reply chat whose id the visitor already has replaces that chat's items (the running
// chat's go behind the reply's), and the items it held are freed only after the chat pane was
// told.

#include <json/json.h>

#include <exception>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Common/EncodingUtil.h"
#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/Chat/HistoryMsgContent.h"
#include "agent/BusinessAgent.h"
#include "model/ChatImgTag.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "platform/xml/PlainXml.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

namespace {

std::string HistoryText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

// The chats of one reply, in reply order, and the chat that records go into now. A chat id
// met again later in the reply continues its chat, so every record of a chat stays, in reply
// order, in the one chat that the merge places.
class RestoredChats {
public:
    RestoredChats(BusinessAgent& agent, Visitor* visitor) : m_agent(agent), m_visitor(visitor) {}

    // A chat element: a new chat whenever its id differs from the last one and was not met before.
    void BeginChat(const std::string& mid, const std::string& oid, std::string ona) {
        Operator* op = oid.empty() ? nullptr : m_agent.GetOperatorByID(oid);
        if (op) ona = op->name;
        m_pendingOperator = op;
        m_pendingName = ona;
        if (m_current && mid == m_lastMid) return;
        if (!m_current && mid.empty() && m_lastMid.empty()) return;  // started lazily by its first record
        if (auto it = m_byId.find(mid); it != m_byId.end()) {
            m_current = it->second;
            m_lastMid = mid;
            return;
        }
        Start(mid);
    }

    // The chat a record goes into; an empty-id chat when none has been started yet.
    VChatItems* Current() {
        if (!m_current) {
            if (auto it = m_byId.find(m_lastMid); it != m_byId.end())
                m_current = it->second;
            else
                Start(m_lastMid);
        }
        return m_current;
    }
    VChatItems* CurrentOrNull() const { return m_current; }

    // Merges into the visitor's past chats and returns the first chat's id ("0" for none).
    std::string Merge();

private:
    // The reply's records of the running chat go before its items; its items the reply holds
    // too (by message id) move to `replaced`. False when the reply held none of it.
    static bool TakeIntoRunningChat(VChatItems& running, VChatItems& restored,
                                    std::vector<std::unique_ptr<ChatItem>>& replaced);
    void Start(const std::string& mid) {
        auto chat = std::make_unique<VChatItems>();
        // Ended before the owner is set: an ended chat never enters an operator's open chats.
        chat->beginTime = 0;
        chat->endTime = 0;
        chat->startTime = 0;
        chat->mid = mid;
        if (m_pendingOperator) chat->SetOperator(m_pendingOperator);
        chat->SetVisitor(m_visitor);
        chat->operatorName = m_pendingName;
        m_current = chat.get();
        m_byId.emplace(mid, m_current);
        m_chats.push_back(std::move(chat));
        m_lastMid = mid;
    }

    BusinessAgent& m_agent;
    Visitor* m_visitor;
    std::vector<std::unique_ptr<VChatItems>> m_chats;
    std::unordered_map<std::string, VChatItems*> m_byId;
    VChatItems* m_current = nullptr;
    std::string m_lastMid;
    Operator* m_pendingOperator = nullptr;
    std::string m_pendingName;
};

bool RestoredChats::TakeIntoRunningChat(VChatItems& running, VChatItems& restored,
                                        std::vector<std::unique_ptr<ChatItem>>& replaced) {
    if (restored.items.empty()) return false;
    std::unordered_set<std::string> ids;
    ids.reserve(restored.items.size());
    for (const auto& item : restored.items)
        if (item && !item->chatMsgId.empty()) ids.insert(item->chatMsgId);
    std::vector<std::unique_ptr<ChatItem>> items = std::move(restored.items);
    for (auto& item : running.items) {
        if (item && !item->chatMsgId.empty() && ids.count(item->chatMsgId))
            replaced.push_back(std::move(item));
        else
            items.push_back(std::move(item));
    }
    running.items = std::move(items);
    return true;
}

std::string RestoredChats::Merge() {
    if (m_chats.empty()) return "0";
    const std::string first = m_chats.front()->mid;
    // The visitor's chats by id (the first of an id, as a search from the front finds it): one
    // pass, so a reply of many chats merges in linear time.
    std::unordered_map<std::string, VChatItems*> known;
    known.reserve(m_visitor->pastChats.size());
    for (VChatItems* chat : m_visitor->pastChats)
        if (chat) known.emplace(chat->mid, chat);
    std::vector<std::unique_ptr<ChatItem>> replaced;
    bool changed = false;
    VChatItems* running = m_visitor->currentChat;
    for (auto it = m_chats.rbegin(); it != m_chats.rend(); ++it) {
        std::unique_ptr<VChatItems>& restored = *it;
        if (running && !running->mid.empty() && restored->mid == running->mid) {
            // The chat going on (taken up again after a restart): what it held before comes first,
            // and of its own items only those the reply does not hold stay.
            changed = TakeIntoRunningChat(*running, *restored, replaced) || changed;
            restored.reset();
            continue;
        }
        auto found = known.find(restored->mid);
        if (found != known.end()) {
            VChatItems* existing = found->second;
            for (auto& item : existing->items) replaced.push_back(std::move(item));
            existing->items = std::move(restored->items);
            restored.reset();
        } else {
            m_visitor->pastChats.push_front(restored.release());
        }
    }
    if ((changed || !replaced.empty()) && m_visitor == m_agent.GetCurVisitor()) {
        // The pane may still show the replaced items: it redraws from the restored ones first.
        ::Listener* l = &m_agent.Listener;
        dispatch_main([l] { l->OnUpdateCurVisitorChatDisplay(); }, "BusinessAgent::RestoreHistory merge",
                      false);
    }
    return first;
}

void MarkWithdrawn(ChatItem* item, const std::string& time, const std::string& name,
                   const std::string& channel) {
    item->recalled = true;
    item->recallTime = time;
    item->recallName = name;
    item->VChannelType = channel;
}

// History replies are whole chat transcripts: the log gets their size and the visitor only.
std::string ReplyLogText(const Visitor* visitor, const std::string& reply) {
    return "visitor " + (visitor ? visitor->id : std::string("-")) + ", " + std::to_string(reply.size()) +
           " bytes";
}

}  // namespace

// ---------------------------------------------------------------- entry and XML form

void BusinessAgent::RestoreHistory(Visitor* visitor, const std::string& content,
                                   const std::string& formatType, std::string& chatId) {
    static constexpr const char* kCat = "BusinessAgent::RestoreHistory";
    AgentTrace trace(kCat, __LINE__);
    chatId = "0";
    // Whatever the reply holds, the restore ends with a result: the reply handler always tells
    // the chat display.
    try {
        if (formatType == "json") {
            chatId = RestoreHistoryJson(visitor, content);
            return;
        }
        if (content.empty()) {
            LOG_INFO("BusinessAgent::RestoreHistory content is empty ", "");
            LOG_WARN("RestoreHistory", "abnormal return:string is empty");
            trace.Out(__LINE__, chatId);
            return;
        }
        // The plain replies of the service are read straight from their text, the rest as a
        // document, with the same result.
        if (readHistoryDirectly) {
            Xml::PlainXml reply;
            if (ReadHistoryDirectly(content, reply)) {
                LOG_INFO(kCat, ReplyLogText(visitor, content));
                chatId = RestoreHistory(visitor, reply.Root());
                trace.Out(__LINE__, chatId);
                return;
            }
        }
        // Read as valid UTF-8 whatever the reply's bytes (GBK converted): chat items and pages
        // take no broken text.
        Xml::NativeXml doc;
        if (!XvDownMessage::ReadServerText(doc, content)) {
            LOG_ERROR(kCat, ReplyLogText(visitor, content));
            trace.Out(__LINE__, chatId);
            return;
        }
        LOG_INFO(kCat, ReplyLogText(visitor, content));
        chatId = RestoreHistory(visitor, doc.Root());
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, ReplyLogText(visitor, content) + " " + e.what());
        chatId = "0";
    } catch (...) {
        LOG_ERROR(kCat, ReplyLogText(visitor, content) + ": unknown exception");
        chatId = "0";
    }
    trace.Out(__LINE__, chatId);
}

bool BusinessAgent::ReadHistoryDirectly(const std::string& content, Xml::PlainXml& reply) {
    if (!Utf16::IsValidUtf8(content) || !reply.Read(content)) return false;
    // The records are root, one element, one list, its chats and their elements.
    const Xml::PlainNode list = reply.Root().FirstElement().FirstElement();
    for (Xml::PlainNode chat = list.FirstElement(); chat; chat = chat.NextSibling())
        for (Xml::PlainNode record = chat.FirstElement(); record; record = record.NextSibling())
            if (!HistoryMsgContent::PlainReadable(record)) return false;
    return true;
}

std::string BusinessAgent::RestoreHistory(Visitor* visitor, const Xml::XmlNode& root) {
    return RestoreHistoryOf(visitor, root);
}

std::string BusinessAgent::RestoreHistory(Visitor* visitor, const Xml::PlainNode& root) {
    return RestoreHistoryOf(visitor, root);
}

template <class Node>
std::string BusinessAgent::RestoreHistoryOf(Visitor* visitor, const Node& root) {
    AgentTrace trace("BusinessAgent::RestoreHistory", __LINE__);
    if (!visitor || !root || root.ElementCount() != 1) {
        LOG_WARN("RestoreHistory", "abnormal return:visitor is null");
        trace.Out(__LINE__, "0");
        return "0";
    }
    const Node chatNode = root.FirstElement();
    if (!chatNode || chatNode.ElementCount() != 1) {
        LOG_WARN("RestoreHistory", "abnormal return:chatnode is null");
        trace.Out(__LINE__, "0");
        return "0";
    }
    const Node list = chatNode.FirstElement();
    visitor->hasMoreHistory = list.ReadAttributeString("nextHistory") == "1";
    if (list.ReadAttributeString("hasHistory") != "1") return "0";

    RestoredChats chats(*this, visitor);
    int index = 0;
    for (Node chatElement = list.FirstElement(); chatElement; chatElement = chatElement.NextSibling()) {
        const std::string oid = chatElement.ReadAttributeString("oid");
        const std::string ona = chatElement.ReadAttributeString("ona");
        chats.BeginChat(chatElement.ReadAttributeString("mid"), oid, ona);
        for (Node recordElement = chatElement.FirstElement(); recordElement;
             recordElement = recordElement.NextSibling(), ++index) {
            try {
                HistoryMsgContent record;
                record.Restore(recordElement, oid, ona);
                if (record.nSenderType == HistoryMsgContent::SenderRevoke) {
                    VChatItems* chat = chats.CurrentOrNull();
                    if (!chat) continue;
                    for (auto it = chat->items.rbegin(); it != chat->items.rend(); ++it) {
                        if ((*it)->chatMsgId == record.strChatMsgId) {
                            MarkWithdrawn(it->get(), record.strRevokeTime, record.strRevokeName,
                                          visitor->channelType);
                            break;
                        }
                    }
                    continue;
                }
                std::unique_ptr<ChatItem> item = TransToChating(visitor, std::move(record));
                if (!item) continue;
                item->readed = true;
                chats.Current()->items.push_back(std::move(item));
            } catch (const std::exception& e) {
                LOG_ERROR("BusinessAgent::RestoreHistory: record catch error", e.what());
                LOG_ERROR("BusinessAgent::RestoreHistory: record index ", std::to_string(index));
            }
        }
    }
    std::string result = chats.Merge();
    trace.Out(__LINE__, result);
    return result;
}

// ---------------------------------------------------------------- JSON form

namespace {

constexpr const char* kJsonCat = "BusinessAgent::RestoreHistoryJson";

// The records of one history segment of a JSON reply into the segment's chat; a record that
// fails is logged with its index and skipped.
void RestoreJsonRecords(BusinessAgent& agent, Visitor* visitor, const Json::Value& items,
                        RestoredChats& chats) {
    Json::ArrayIndex index = 0;
    for (const Json::Value& element : items) {
        try {
            HistoryMsgContent record;
            std::string error;
            if (!record.Restore(element, &error)) {
                LOG_ERROR("BusinessAgent::RestoreHistoryJson: msg->Restore catch error", error);
                LOG_ERROR("BusinessAgent::RestoreHistoryJson: msg->Restore index ", std::to_string(index));
            } else if (std::unique_ptr<ChatItem> item = agent.TransToChating(visitor, &record)) {
                item->readed = true;
                if (record.bHasRevoke)
                    MarkWithdrawn(item.get(), record.strRevokeTime, record.strRevokeName,
                                  visitor->channelType);
                chats.Current()->items.push_back(std::move(item));
            }
        } catch (const std::exception& e) {
            LOG_ERROR("BusinessAgent::RestoreHistoryJson: msg->Restore catch error", e.what());
            LOG_ERROR("BusinessAgent::RestoreHistoryJson: msg->Restore index ", std::to_string(index));
        }
        ++index;
    }
}

// The segments of a JSON reply's history, each a chat with its operator.
void RestoreJsonSegments(BusinessAgent& agent, Visitor* visitor, const Json::Value& history,
                         RestoredChats& chats) {
    auto textOf = [](const Json::Value& v) { return v.isString() ? v.asString() : std::string(); };
    for (const Json::Value& segment : history) {
        if (!segment.isObject()) {
            LOG_ERROR(kJsonCat, "history element is not an object");
            continue;
        }
        const Json::Value& items = segment["chatItems"];
        const Json::Value& mid = segment["mid"];
        if (!items.isArray() || !(mid.isNull() || mid.isString())) {
            LOG_ERROR(kJsonCat, "history element of another form skipped");
            continue;
        }
        chats.BeginChat(textOf(mid), textOf(segment["oid"]), textOf(segment["ona"]));
        RestoreJsonRecords(agent, visitor, items, chats);
    }
}

}  // namespace

std::string BusinessAgent::RestoreHistoryJson(Visitor* visitor, const std::string& body) {
    static constexpr const char* kCat = "BusinessAgent::RestoreHistoryJson";
    const std::string text = EncodeHelper::Utf8Text(body);
    LOG_INFO(kCat, ReplyLogText(visitor, text));
    if (!visitor) return "0";
    try {
        // Parsing is inside the guard: the reader throws on a reply nested deeper than it reads.
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
            LOG_ERROR(kCat, ReplyLogText(visitor, text));
            return "0";
        }
        // Every member is type-checked: a reply of another shape is a failed restore, never an
        // exception on the user-interface thread.
        const Json::Value& msg = root["msg"];
        const Json::Value& successful = root["successful"];
        if (!successful.isBool() || !successful.asBool()) {
            LOG_ERROR(kCat,
                      ReplyLogText(visitor, text) + " " + (msg.isString() ? msg.asString() : std::string()));
            return "0";
        }
        const Json::Value& data = root["data"];
        const Json::Value& detail = data.isObject() ? data["detail"] : Json::Value::nullSingleton();
        if (!detail.isObject()) {
            LOG_ERROR(kCat, "no history detail: " + ReplyLogText(visitor, text));
            return "0";
        }
        auto textOf = [](const Json::Value& v) { return v.isString() ? v.asString() : std::string(); };
        visitor->hasMoreHistory = textOf(detail["nextHistory"]) == "1";
        if (textOf(detail["hasHistory"]) != "1") return "0";

        AgentTrace trace(kCat, __LINE__);
        RestoredChats chats(*this, visitor);
        const Json::Value& history = detail["history"];
        if (history.isArray()) RestoreJsonSegments(*this, visitor, history, chats);
        std::string result = chats.Merge();
        trace.Out(__LINE__, result);
        return result;
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, ReplyLogText(visitor, text) + " " + e.what());
        return "0";
    }
}

// ---------------------------------------------------------------- records into chat items

std::unique_ptr<ChatItem> BusinessAgent::TransToChating(Visitor* visitor, const HistoryMsgContent* record) {
    if (!record) {
        LOG_WARN("TransToChating", "abnormal return:ptr is null");
        return nullptr;
    }
    return TransToChatingOf(visitor, *record);
}

std::unique_ptr<ChatItem> BusinessAgent::TransToChating(Visitor* visitor, HistoryMsgContent&& record) {
    return TransToChatingOf(visitor, record);
}

namespace {

// A text of the record for the item: moved out of a record the caller gives up, else copied.
template <class T>
decltype(auto) Take(T& value) {
    if constexpr (std::is_const_v<T>)
        return static_cast<const T&>(value);
    else
        return std::move(value);
}

// The author of the record's item; false (with a Warn line) for a sender kind that makes none.
template <class Record>
bool HistoryAuthor(Visitor* visitor, Record& r, SendInfo& info) {
    switch (r.nSenderType) {
        case HistoryMsgContent::SenderOperator:
            info.authorKind = ChatAuthor::Operator;
            info.authorId = r.strSenderId;
            info.authorName = r.strAutoReplyType == "wecomWelcome" ? HistoryText("10222", "企微加好友欢迎语")
                                                                   : r.strSenderName;
            break;
        case HistoryMsgContent::SenderVisitor:
            info.authorKind = ChatAuthor::Visitor;
            info.authorId = visitor->id;
            info.authorName = visitor->GetDisplayName();
            break;
        case HistoryMsgContent::SenderJoinedHelper:
        case HistoryMsgContent::SenderHelperLeft:
        case HistoryMsgContent::SenderInserted:
        case HistoryMsgContent::SenderInserterLeft:
        case HistoryMsgContent::SenderOffline:
        case HistoryMsgContent::SenderSystem:
            info.authorKind = ChatAuthor::System;
            info.authorName = r.strSenderName;
            break;
        case HistoryMsgContent::SenderAssistant:
            info.authorKind = ChatAuthor::AI;
            break;
        case HistoryMsgContent::SenderMassMessage:
            info.authorKind = ChatAuthor::Operator;
            info.authorId = r.strSenderId;
            info.authorName = r.strSenderName;
            break;
        case HistoryMsgContent::SenderRobot:
            info.authorKind = ChatAuthor::Robot;
            info.authorName = r.strSenderName;
            break;
        case HistoryMsgContent::SenderAiRobotSummary:
            info.authorKind = ChatAuthor::System;
            break;
        default:
            LOG_WARN("TransToChating", "abnormal return:ptr is null");
            return false;
    }
    if (info.authorKind == ChatAuthor::Visitor) {
        if (visitor->IsWeCom()) {
            info.authorName = r.strNickName;
            if (visitor->IsGroupChat() && !r.bIsSelf) info.nickNameSuffix = r.strNickNameSuffix;
        }
        if (r.bIsSelf) {
            info.authorKind = ChatAuthor::ImCompanySide;
            info.authorId.clear();
        }
    } else if (info.authorKind == ChatAuthor::Operator && r.bIsSelf && visitor->IsWeCom()) {
        info.authorKind = ChatAuthor::ImCompanySide;
        info.authorName = r.strNickName;
        info.authorId.clear();
    }

    return true;
}

// The text of a text record, as the chat shows it; false for a sender kind that has none.
template <class Record>
bool HistoryTextOf(Visitor* visitor, Record& r, ChatAuthorKind authorKind, std::string& text) {
    switch (r.nSenderType) {
        case HistoryMsgContent::SenderJoinedHelper:
            text = r.strSenderName + " " + HistoryText("10150", "参与协同对话");
            break;
        case HistoryMsgContent::SenderHelperLeft:
            text = r.strSenderName + " " + HistoryText("10104", "退出协同对话");
            break;
        case HistoryMsgContent::SenderInserted:
            text = r.strSenderName + " " + HistoryText("10105", "插入对话");
            break;
        case HistoryMsgContent::SenderInserterLeft:
            text = r.strSenderName + " " + HistoryText("10106", "退出对话");
            break;
        case HistoryMsgContent::SenderSystem:
        case HistoryMsgContent::SenderMassMessage:
            text = Take(r.strText);
            break;
        case HistoryMsgContent::SenderOperator:
        case HistoryMsgContent::SenderVisitor:
        case HistoryMsgContent::SenderOffline:
        case HistoryMsgContent::SenderAssistant:
        case HistoryMsgContent::SenderRobot: {
            text = Take(r.strText);
            const bool fromVisitor =
                authorKind == ChatAuthor::Visitor || (r.nSenderType == HistoryMsgContent::SenderVisitor);
            const std::string_view ch = visitor->channelType;
            if (ch == "wechat" || ch == "yichat" || ch == "sdkchat" || ch == "line" || ch == "bcpchat") {
                const std::string open = "[\"face\",\"", close = "\"]";
                size_t a = text.find(open);
                size_t b = a == std::string::npos ? a : text.find(close, a + open.size());
                if (a != std::string::npos && b != std::string::npos) {
                    const std::string code = text.substr(a, b + close.size() - a);
                    text = StringUtil::ReplaceAllIgnoreCase(
                        text, code, HistoryText("10030", "[对方向您发送了一个自定义IM表情]"));
                }
            }
            // A visitor's words are text: escaped, so that only the allow-listed markup
            // the chat model adds (faces, pictures) can become markup.
            if (fromVisitor) text = HtmlSanitizer::EscapeTextOwned(std::move(text), true);
            if (authorKind != ChatAuthor::Visitor && authorKind != ChatAuthor::Robot &&
                authorKind != ChatAuthor::AI && text.find("<img") != std::string::npos)
                text = NormalizeImgTags(text);
            if (text.find("&amp;lt;") != std::string::npos)
                text = StringUtil::ReplaceAll(text, "&amp;lt;", "<");
            break;
        }
        default:
            return false;
    }
    return true;
}

// A file record's payload: a file (act "0") or a picture (act "1"); the download address is
// built from the record when it names none.
template <class Record>
void HistoryFilePayload(ChatItem& item, Record& r, const std::string& quote, const std::string& downloadUrl,
                        const std::string& companyId) {
    std::string url = StringUtil::Trim(r.strFileUrl);
    if (url.empty())
        url = downloadUrl + "?companyID=" + EncodeHelper::Encode2URLParamValue(companyId) +
              "&act=" + EncodeHelper::Encode2URLParamValue(r.strFileAct) +
              "&fid=" + EncodeHelper::Encode2URLParamValue(r.strFileId) +
              "&fna=" + EncodeHelper::URLEncode(r.strFileName);
    if (r.strFileAct == "0")
        item.payload = std::make_unique<MsgFile>(
            r.strFileName, url, StringUtil::StrToIntDef(r.strFileSize, 0), r.nWidth, r.nHeight, quote);
    else if (r.strFileAct == "1")
        item.payload = std::make_unique<MsgImage>(
            url, "", std::to_string(r.nWidth) + "," + std::to_string(r.nHeight), r.strThumbUrl, quote);
}

// A news record's payload: one article per title.
template <class Record>
void HistoryNewsPayload(ChatItem& item, Record& r, const std::string& quote) {
    std::vector<STR_IMAGE_ATTRIBUTE> articles;
    for (size_t i = 0; i < r.vecNewsTitle.size(); ++i) {
        STR_IMAGE_ATTRIBUTE a;
        a.title = r.vecNewsTitle[i];
        a.picUrl = i < r.vecNewsImageUrl.size() ? r.vecNewsImageUrl[i] : "";
        a.link = i < r.vecNewsLinkUrl.size() ? r.vecNewsLinkUrl[i] : "";
        a.description = i < r.vecNewsDesc.size() ? r.vecNewsDesc[i] : "";
        articles.push_back(a);
    }
    item.payload = std::make_unique<MsgTextImage>(articles, "", quote);
}

// The payload of a card record (goods, order, applet, cards, summary, shop cards); false for
// another content kind.
template <class Record>
bool HistoryCardPayload(ChatItem& item, Record& r, const std::string& quote) {
    switch (r.nMsgType) {
        case HistoryMsgContent::ContentGoods:
            item.payload = std::make_unique<MsgJson>("goods", r.strText,
                                                     "[" + HistoryText("10148", "商品信息") + "]", quote);
            return true;
        case HistoryMsgContent::ContentOrder:
            item.payload = std::make_unique<MsgJson>("order", r.strText,
                                                     "[" + HistoryText("10149", "订单信息") + "]", quote);
            return true;
        case HistoryMsgContent::ContentMiniProgram: {
            auto applet = std::make_unique<MsgApplet>(r.strTitle, r.strUrl, quote);
            applet->operatorLink = r.strOperatorLink;
            item.payload = std::move(applet);
            return true;
        }
        case HistoryMsgContent::ContentCard:
            item.payload = std::make_unique<MsgJson>("cardMsg", r.strText, "", quote);
            return true;
        case HistoryMsgContent::ContentJsonCard:
            item.payload =
                std::make_unique<MsgJson>(GetJsonValue(r.strText, "jsonMsgType"), r.strText, "", quote);
            return true;
        case HistoryMsgContent::ContentAiSummary:
            item.payload = std::make_unique<MsgAISummary>("robot", "empty", "", "");
            return true;
        case HistoryMsgContent::ContentXhsMiniOrder:
            item.payload = std::make_unique<MsgJson>(
                "xhsMiniOrder", r.strText, "[" + HistoryText("10220", "小红书订单卡片消息") + "]", quote);
            return true;
        case HistoryMsgContent::ContentXhsMiniProduct:
            item.payload = std::make_unique<MsgJson>(
                "xhsMiniProduct", r.strText, "[" + HistoryText("10221", "小红书商品卡片消息") + "]", quote);
            return true;
        default:
            return false;
    }
}

// The payloads a record's fields give as they are: picture, location, link, video, voice and
// news; false for another content kind.
template <class Record>
bool HistoryMediaPayload(ChatItem& item, const Record& r, const std::string& quote) {
    switch (r.nMsgType) {
        case HistoryMsgContent::ContentPicture:
            item.payload = std::make_unique<MsgImage>(r.strUrl, "", r.strSize, r.strThumbUrl, quote);
            break;
        case HistoryMsgContent::ContentLocation: {
            auto location = std::make_unique<MsgLocation>(r.strUrl, r.strLabel, quote);
            location->address = r.strAddress;
            location->jumpUrl = r.strJumpUrl;
            item.payload = std::move(location);
            break;
        }
        case HistoryMsgContent::ContentLink:
            item.payload = std::make_unique<MsgLink>(r.strUrl, r.strTitle, quote);
            break;
        case HistoryMsgContent::ContentVideo:
            item.payload = std::make_unique<MsgVideo>(r.strUrl, r.strThumbUrl, r.strTitle, quote);
            break;
        case HistoryMsgContent::ContentVoice:
            item.payload = std::make_unique<MsgVoice>(
                r.strUrl, r.strVoiceText, StringUtil::StrToIntDef(r.strDuration, 0), "", false, quote);
            break;
        case HistoryMsgContent::ContentNews:
            HistoryNewsPayload(item, r, quote);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace

template <class Record>
std::unique_ptr<ChatItem> BusinessAgent::TransToChatingOf(Visitor* visitor, Record& r) {
    AgentTrace trace("BusinessAgent::TransToChating", __LINE__);
    if (!visitor || r.nSenderType == HistoryMsgContent::SenderUnknown) {
        LOG_WARN("TransToChating", "abnormal return:ptr is null");
        return nullptr;
    }
    SendInfo info;
    info.chatMsgId = Take(r.strChatMsgId);
    info.time = r.llTime;
    info.status = SendStatus::Success;
    if (!HistoryAuthor(visitor, r, info)) return nullptr;

    const bool mass =
        r.nMsgType == HistoryMsgContent::ContentText && r.nSenderType == HistoryMsgContent::SenderMassMessage;
    const ChatAuthorKind authorKind = info.authorKind;
    auto item = std::make_unique<ChatItem>(std::move(info), std::string(), mass);
    const std::string& quote = r.strQuoteData;
    switch (r.nMsgType) {
        case HistoryMsgContent::ContentFile:
            HistoryFilePayload(*item, r, quote, DownloadFileUrl, CompanyID);
            break;
        case HistoryMsgContent::ContentText: {
            std::string text;
            if (!HistoryTextOf(visitor, r, authorKind, text)) return nullptr;
            const bool notice = r.nSenderType >= HistoryMsgContent::SenderJoinedHelper &&
                                r.nSenderType <= HistoryMsgContent::SenderInserterLeft;
            // MsgText runs the allow-list sanitiser on its content.
            item->payload =
                std::make_unique<MsgText>(std::move(text), "", "", r.strAutoReplyType, notice ? "" : quote);
            break;
        }
        default:
            if (HistoryMediaPayload(*item, r, quote)) break;
            // The card and summary kinds, or none.
            if (!HistoryCardPayload(*item, r, quote)) return nullptr;
            break;
    }
    trace.Out(__LINE__);
    return item;
}

}  // namespace Quillmead::Vostrel
