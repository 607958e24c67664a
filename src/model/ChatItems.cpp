#include "model/ChatItems.h"

namespace Quillmead::Vostrel {

ChatItems::~ChatItems() {
    items.clear();
}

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
