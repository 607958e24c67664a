#pragma once
// The members of the group chats (rooms) of channel visitors, by room id: filled from the
// service's member lists and read by the chat input's @-mention list. User-interface thread
// only, no lock.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

struct stGroupMember {
    std::string wxid;
    std::string nickName;
    std::string avatarUrl;
    std::string roomAlias;
    bool friend_ = false;  // "friend"
    int32_t contactType = -1;
    bool coworker = false;
    std::string corporation;
};

class CGroupMemberManage {
public:
    static CGroupMemberManage* GetInstance();

    bool HasRoom(const std::string& roomId) const;
    bool HasMembers(const std::string& roomId) const { return HasRoom(roomId); }
    // True with a copy of the room's list (also when it is empty); false for an unknown room,
    // leaving the caller's list as it was.
    bool GetMembers(const std::string& roomId, std::vector<stGroupMember>& members) const;
    // Replaces the room's list whole, duplicates and order as given.
    void SetMembers(const std::string& roomId, const std::vector<stGroupMember>& members) {
        SetRoomMembers(roomId, members);
    }
    // Replaces the room's list (adding the room when it is new).
    void SetRoomMembers(const std::string& roomId, const std::vector<stGroupMember>& members);
    // Empty for an unknown room.
    std::vector<stGroupMember> GetRoomMembers(const std::string& roomId) const;
    void Clear();

private:
    CGroupMemberManage() = default;
    std::map<std::string, std::vector<stGroupMember>> m_rooms;
};

}  // namespace Quillmead::Vostrel
