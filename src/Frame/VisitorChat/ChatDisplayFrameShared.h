#pragma once
// What the transcript pane's files share (UnitVisitorChatDisplay*.cpp): the pane's language
// texts, the agent and visitor lookups, the company switches it reads and the download manager
// its addresses open files from. Defined in UnitVisitorChatDisplayFrame.cpp.

#include <QString>
#include <cstddef>
#include <memory>
#include <string>

#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"

namespace Quillmead::Vostrel {
struct AgentFaces;
class CFileDownLoadManage;
class ChatItem;
class ChatItems;
class MsgItemBase;
class VChatItems;
class Visitor;

namespace TranscriptPane {

// The pane's text of the key in the language in use (def when it has none).
std::string DisplayText(const char* key, const char* def);

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

AgentFaces Agent();
Visitor* CurrentVisitor();
// The visitor with that id or IM account; null for an empty id.
Visitor* FindVisitor(const std::string& id);
// The chat of the visitor with that chat id: the current one first, else the first past one.
VChatItems* ChatOf(Visitor* v, const std::string& chatId);
ChatItem* ItemOf(ChatItems* chat, const std::string& msgId);

// The event's data as its record type; null (and an error line) when it is another.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<T>(data);
    if (!p)
        LOG_ERROR("TVisitorChatDisplayFrame::Notify",
                  std::string(MsgIdName(data->GetMsgId())) + " ptr == NULL");
    return p;
}

// The company function switch of that index is on.
bool Fun(std::size_t index);
inline constexpr std::size_t kSwitchWorkOrderAttachment = 51;  // "144_3"
inline constexpr std::size_t kSwitchShowRevoke = 54;           // on unless "105_5"
inline constexpr std::size_t kSwitchAssistantHosting = 45;     // "133_1"

// An automatic reply may be withdrawn only when it is a welcome or an auto reply.
bool IsAutoReplyWithdrawable(const MsgItemBase* payload);

// The download manager the transcript uses (the process's unless tests set another).
CFileDownLoadManage* Downloads();

}  // namespace TranscriptPane
}  // namespace Quillmead::Vostrel
