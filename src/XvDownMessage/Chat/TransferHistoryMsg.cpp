/*
 * Appends the earlier records of a transferred chat to the visitor's current chat. ContinueRestore
 * flattens the nested XML, chats that hold records, into one list in document order. ProcessMsg
 * walks that list once: a withdrawal marks an item built earlier in the same walk, and the other
 * records go through TransToChating to become items. The items are collected first and moved into
 * the chat at the end, followed by one display update.
 */
#include "XvDownMessage/Chat/TransferHistoryMsg.h"

#include <unordered_map>

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TransferHistoryMsg, 828)

void TransferHistoryMsg::ContinueRestore(const Xml::XmlNode& element) {
    try {
        vid = element.ReadAttributeString("vid");
        oid = element.ReadAttributeString("oid");
        for (Xml::XmlNode chat = element.FirstElement(); chat; chat = chat.NextSibling()) {
            // The operator's oid and ona stand on the chat element, so they are handed to each
            // record inside it.
            const std::string chatOid = chat.ReadAttributeString("oid");
            const std::string chatOna = chat.ReadAttributeString("ona");
            for (Xml::XmlNode r = chat.FirstElement(); r; r = r.NextSibling()) {
                auto record = std::make_unique<HistoryMsgContent>();
                record->Restore(r, chatOid, chatOna);
                records.push_back(std::move(record));
            }
        }
    } catch (const std::exception& e) {
        // Records pushed before the exception stay in the list, so ProcessMsg can still show that
        // part of the history.
        AnswerLog::Error("828", e.what());
    }
}

void TransferHistoryMsg::ProcessMsg() {
    static constexpr const char* kCat = "TransferHistoryMsg::ProcessMsg XV_D_TYPE_TRANSFERHISTORYMSG";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    // Used only for the check below: a history from an unknown operator is dropped.
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!v) {
        AnswerLog::Warn("TransferHistoryMsg::ProcessMsg: XV_D_TYPE_TRANSFERHISTORYMSG", "visitor is null");
        return;
    }
    if (!VisitorMsg::InChat(*v, kCat)) return;
    if (!op) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    std::vector<std::unique_ptr<ChatItem>> added;
    added.reserve(records.size());
    // The new items by message id (the first of an id): a withdrawal finds its message at once,
    // however long the history.
    std::unordered_map<std::string, ChatItem*> byId;
    for (const auto& record : records) {
        if (record->nSenderType == HistoryMsgContent::SenderRevoke) {
            auto found = byId.find(record->strChatMsgId);
            // A withdrawal works only after its message. The records A, B and a withdrawal of A
            // give two items, with A marked as recalled; a withdrawal that matches no earlier item
            // is skipped and adds nothing.
            if (found == byId.end()) continue;
            ChatItem* item = found->second;
            item->recalled = true;
            item->recallName = record->strRevokeName;
            item->recallTime = record->strRevokeTime;
            item->VChannelType = v->channelType;
            continue;
        }
        std::unique_ptr<ChatItem> item = agent.updates->TransToChating(v, record.get());
        if (!item) continue;
        // Must come before the move into added, which empties item. The stored pointer stays
        // valid, because the move passes on ownership and leaves the ChatItem where it is.
        byId.emplace(item->chatMsgId, item.get());
        added.push_back(std::move(item));
    }
    auto& items = v->currentChat->items;
    items.insert(items.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    // Moving the elements out does not change the length of added, so size() still gives the
    // number of new items.
    LOG_INFO(kCat, std::to_string(added.size()) + " history items for " + vid);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnUpdateCurVisitorChatDisplay(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
