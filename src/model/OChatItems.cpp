/*
 * Adds text, picture and file messages to a chat between operators and builds the chat's caption.
 * Each Add method creates a ChatItem from the SendInfo, gives it a payload and passes it to
 * AppendAndNotify, which stores it and then reports the chat. The payload and other fields are set
 * before that call, so the slot sees a complete item.
 */
#include "model/OChatItems.h"

#include "model/ChatImgTag.h"
#include "model/ChatModelHooks.h"
#include "model/ModelCommon.h"
#include "model/MsgFile.h"
#include "model/MsgText.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

OChatItems::OChatItems(OpChatID key) : key(std::move(key)) {}

OChatItems::~OChatItems() = default;

// Ownership moves into the list, and the returned pointer does not own the item. The slot gets the
// chat, not the item, and is skipped when none is set.
ChatItem* OChatItems::AppendAndNotify(std::unique_ptr<ChatItem> item) {
    ChatItem* added = Append(std::move(item));
    if (auto& slot = GetChatModelHooks().OnAddOpChatItem) slot(this);
    return added;
}

ChatItem* OChatItems::AddTextItem(const SendInfo& info, const std::string& content,
                                  const std::string& callDircType, const std::string& position,
                                  const std::string& colour) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    // Null when no operator is logged in; the content then goes on unchanged, as another author's
    // does.
    const Operator* me = ModelLoggedInOperator();
    // Only the operator's own messages are brought into the canonical picture form.
    const std::string text = (me && info.authorId == me->id) ? NormalizeImgTags(content) : content;
    item->payload = std::make_unique<MsgText>(text, position, colour, "", "");
    item->callDircType = callDircType;
    return AppendAndNotify(std::move(item));
}

ChatItem* OChatItems::AddImageItem(const SendInfo& info, const std::string& url, const std::string& tagId,
                                   const std::string& actualSize, const std::string& src) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    // A picture is stored as a text message whose content is one image tag, so it takes the same
    // path through MsgText as typed content.
    item->payload = std::make_unique<MsgText>(BuildImgTag(url, tagId, actualSize, src), "", "", "", "");
    return AppendAndNotify(std::move(item));
}

ChatItem* OChatItems::AddFileItem(const SendInfo& info, const std::string& url, const std::string& fileName,
                                  int fileSize, int width, int height) {
    auto item = std::make_unique<ChatItem>(info, "", false);
    item->payload = std::make_unique<MsgFile>(fileName, url, fileSize, width, height, "");
    return AppendAndNotify(std::move(item));
}

// An operator that is not found leaves the name empty, but the count is still added: two unread
// messages then give "(2)", and for everyone "所有人(2)" with the default text.
std::string OChatItems::GetTargetName() const {
    std::string name;
    if (key.kind == OpChatKind::Everyone) {
        name = ModelCommon::StringText("10107", "所有人");
    } else if (key.kind == OpChatKind::OneOperator) {
        if (const Operator* op = ModelOperatorByID(key.id)) name = op->name;
    } else if (key.kind == OpChatKind::SkillGroup) {
        name = ModelSkillGroupName(key.id);
    }
    if (unreadCount > 0) name += "(" + std::to_string(unreadCount) + ")";
    return name;
}

}  // namespace Quillmead::Vostrel
