#include "model/GroupMemberManage.h"

namespace Quillmead::Vostrel {

CGroupMemberManage* CGroupMemberManage::GetInstance() {
    static CGroupMemberManage instance;
    return &instance;
}

bool CGroupMemberManage::HasRoom(const std::string& roomId) const {
    return m_rooms.count(roomId) != 0;
}

void CGroupMemberManage::SetRoomMembers(const std::string& roomId,
                                        const std::vector<stGroupMember>& members) {
    m_rooms[roomId] = members;
}

std::vector<stGroupMember> CGroupMemberManage::GetRoomMembers(const std::string& roomId) const {
    auto it = m_rooms.find(roomId);
    return it == m_rooms.end() ? std::vector<stGroupMember>() : it->second;
}

void CGroupMemberManage::Clear() {
    m_rooms.clear();
}

}  // namespace Quillmead::Vostrel
