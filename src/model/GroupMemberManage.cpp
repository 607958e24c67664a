/*
 * Holds member lists by room id in one process-wide map and hands out copies, so callers cannot
 * change the stored lists. A room is known once a list was set for it, even an empty one, until
 * Clear.
 */
#include "model/GroupMemberManage.h"

namespace Quillmead::Vostrel {

CGroupMemberManage* CGroupMemberManage::GetInstance() {
    static CGroupMemberManage instance;
    return &instance;
}

bool CGroupMemberManage::HasRoom(const std::string& roomId) const {
    return m_rooms.count(roomId) != 0;
}

bool CGroupMemberManage::GetMembers(const std::string& roomId, std::vector<stGroupMember>& members) const {
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return false;
    if (&members != &it->second) members = it->second;
    return true;
}

void CGroupMemberManage::SetRoomMembers(const std::string& roomId,
                                        const std::vector<stGroupMember>& members) {
    std::vector<stGroupMember>& stored = m_rooms[roomId];
    if (&stored != &members) stored = members;
}

std::vector<stGroupMember> CGroupMemberManage::GetRoomMembers(const std::string& roomId) const {
    auto it = m_rooms.find(roomId);
    // An unknown room and an empty list look alike here; GetMembers tells them apart.
    return it == m_rooms.end() ? std::vector<stGroupMember>() : it->second;
}

void CGroupMemberManage::Clear() {
    m_rooms.clear();
}

}  // namespace Quillmead::Vostrel
