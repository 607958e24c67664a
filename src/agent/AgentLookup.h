#pragma once
// What server messages, commands and windows look up in the business agent: visitors,
// operators and operator chats by their keys, the current visitor, and the checks on them.
// The agent implements it; include this instead of the whole agent where lookups are enough.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

class Visitor;
class Operator;
class OChatItems;
class ChatItem;
class VisitorTable;
class SRAgentController;
struct OpChatID;
struct EvaCacheDataInfo;

class AgentLookup {
public:
    virtual Visitor* GetCurVisitor() const = 0;
    // Null for an unknown or blank key.
    virtual Visitor* GetVisitorByID(const std::string& vid) const = 0;
    virtual Visitor* GetVisitorByIM(const std::string& im) const = 0;
    virtual Visitor* GetVisitorByChatID(const std::string& chatId) const = 0;
    virtual Operator* GetOperatorByID(const std::string& oid) const = 0;
    virtual Operator* GetOperatorByCCNO(const std::string& ccNo) const = 0;
    // The logged-in operator; null before login.
    virtual Operator* GetLoginOperator() = 0;
    // Every known visitor.
    virtual VisitorTable& Visitors() = 0;
    // The operator chat of the key, created when missing.
    virtual OChatItems* GetOpChatItems(const OpChatID& key) = 0;
    // The item with the message id in the visitor's current chat, else in its past chats.
    virtual ChatItem* FindChatItemByMsgID(Visitor* visitor, const std::string& chatMsgId) const = 0;

    virtual bool IsVisitorChatWithMe(Visitor* visitor) const = 0;
    virtual bool IsVisitorChattingWithMe(Visitor* visitor) const = 0;
    virtual bool isCanDeleteVisitor(Visitor* visitor) const = 0;
    virtual bool IsVisitorOffLine(const std::string& id) const = 0;
    virtual bool IsAutoMonitorOperator(const std::string& operatorId) const = 0;
    virtual bool GetEvaCacheData(Visitor* visitor, const std::string& key, EvaCacheDataInfo& out) const = 0;

    // Server time in ms since 1970; any thread.
    virtual int64_t GetServerTimestamp() const = 0;
    virtual SRAgentController* ReadSRAgentController() const = 0;

protected:
    ~AgentLookup() = default;
};

}  // namespace Quillmead::Vostrel
