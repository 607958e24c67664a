#pragma once
// The common part of visitor and operator chats: the items and the chat-level times.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CRichEditData.h"
#include "model/ChatItem.h"

namespace Quillmead::Vostrel {

class ChatItems {
public:
    ChatItems() = default;
    ~ChatItems();
    ChatItems(const ChatItems&) = delete;
    ChatItems& operator=(const ChatItems&) = delete;

    // A chat is open while endTime is -1.
    bool IsOpen() const { return endTime == -1; }
    // The time for an item added now, stamped `now`: no earlier than the newest time of the
    // items the chat holds, so that it never reads as older than what it follows.
    int64_t TimeAfterItems(int64_t now) const;

    int64_t beginTime = -1;
    int64_t endTime = -1;
    std::string closeText;
    std::vector<std::unique_ptr<ChatItem>> items;  // arrival order
    CRichEditData pendingInput;
    int unreadCount = 0;

protected:
    ChatItem* Append(std::unique_ptr<ChatItem> item);
};

// The records of all items joined by commas, without brackets; items without a payload are
// left out.
std::string GetChatItemsJson(ChatItems& chat, bool fullDate);

}  // namespace Quillmead::Vostrel
