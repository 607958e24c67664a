/*
 * Holds a chat's items in arrival order and renders them as comma-joined records.
 */
#include "model/ChatItems.h"

namespace Quillmead::Vostrel {

// Clears the items before pendingInput goes; member destruction alone would take pendingInput
// first.
ChatItems::~ChatItems() {
    items.clear();
}

int64_t ChatItems::TimeAfterItems(int64_t now) const {
    int64_t newest = now;
    for (const auto& item : items)
        if (item && item->time > newest) newest = item->time;
    return newest;
}

// The chat keeps ownership; the returned pointer survives growth of the vector.
ChatItem* ChatItems::Append(std::unique_ptr<ChatItem> item) {
    items.push_back(std::move(item));
    return items.back().get();
}

std::string GetChatItemsJson(ChatItems& chat, bool fullDate) {
    std::string out;
    out.reserve(chat.items.size() * 512);
    for (auto& item : chat.items) {
        // An item without payload renders nothing; skipping it keeps the array valid.
        if (!item || !item->payload) continue;
        if (!out.empty()) out += ',';
        item->AppendJson(out, fullDate);
    }
    return out;
}

}  // namespace Quillmead::Vostrel
