#pragma once
// One chat between operators: with everyone, with one operator or with a skill group. Appends
// report through the agent's OnAddOpChatItem slot.

#include <string>

#include "model/ChatItems.h"
#include "model/ChatPic.h"
#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel {

class OChatItems : public ChatItems {
public:
    explicit OChatItems(OpChatID key);
    ~OChatItems();

    ChatItem* AddTextItem(const SendInfo& info, const std::string& content, const std::string& callDircType,
                          const std::string& position, const std::string& colour);
    ChatItem* AddImageItem(const SendInfo& info, const std::string& url, const std::string& tagId,
                           const std::string& actualSize, const std::string& src);
    ChatItem* AddFileItem(const SendInfo& info, const std::string& url, const std::string& fileName,
                          int fileSize, int width, int height);
    // The tab caption, with the unread count in parentheses.
    std::string GetTargetName() const;

    OpChatID key;
    ChatPicList pictures;

private:
    ChatItem* AppendAndNotify(std::unique_ptr<ChatItem> item);
};

}  // namespace Quillmead::Vostrel
