#pragma once
// One picture of a conversation for the picture viewer, and the reading of the pictures and
// file links out of rendered chat records.

#include <list>
#include <string>

namespace Quillmead::Vostrel {

struct ChatPic {
    std::string picUrl;  // full-size address; empty for a repeat of a picture already listed
    std::string dataSrc;
    std::string srcUrl;  // the tag's address as written
    std::string spare;
    std::string imgId;
    std::string senderText;  // who sent it and when
    std::string tagId;
    std::string msgId;
    bool withdrawn = false;

    void Assign(std::string picUrl, std::string dataSrc, std::string srcUrl, std::string spare,
                std::string imgId, std::string senderText, std::string tagId, std::string msgId,
                bool withdrawn);
};

using ChatPicList = std::list<ChatPic>;

// Adds the pictures of the records in content to pics: after the present entries (append) or
// before them. True when an entry with a picture address was added.
bool GetSrcFromImgTag(const std::string& content, ChatPicList& pics, bool append);
// Marks the last entry of the message id.
void SetChatPicWithdrawn(ChatPicList& pics, const std::string& msgId, bool withdrawn);

// Steps of GetSrcFromImgTag.
void ParseChatRecordHeader(const std::string& record, std::string& senderText, std::string& roleName,
                           std::string& msgId, bool& withdrawn);
std::string GetRecordFieldValue(const std::string& text, const std::string& key);
std::string GetRoleDisplayName(const std::string& role);
bool IsContentPicture(const std::string& address);
// A local picture address as a file:/// address, only when it lies inside the program's
// picture cache; "" otherwise.
std::string LocalPictureUrl(const std::string& src);

}  // namespace Quillmead::Vostrel
