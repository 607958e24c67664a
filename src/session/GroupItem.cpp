#include "session/GroupItem.h"

namespace Quillmead::Vostrel {

GroupItem* FindGroupItem(GroupItems& top, const std::string& id, GroupItems* start) {
    GroupItems& list = start ? *start : top;
    for (auto& item : list) {
        if (!item) continue;
        if (item->id == id) return item.get();
        if (!item->children.empty()) {
            if (GroupItem* hit = FindGroupItem(top, id, &item->children)) return hit;
        }
    }
    return nullptr;
}

bool RemoveGroupItem(GroupItems& top, const std::string& id, GroupItems* start, bool deleteItem,
                     std::unique_ptr<GroupItem>* detached) {
    GroupItems& list = start ? *start : top;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!*it) continue;
        if ((*it)->id == id) {
            std::unique_ptr<GroupItem> taken = std::move(*it);
            list.erase(it);
            if (!deleteItem && detached) *detached = std::move(taken);
            return true;
        }
        if (!(*it)->children.empty() && RemoveGroupItem(top, id, &(*it)->children, deleteItem, detached)) {
            return true;
        }
    }
    return false;
}

bool DeleteGroupItem(GroupItems& top, const std::string& id) {
    return RemoveGroupItem(top, id, nullptr, true);
}

std::unique_ptr<GroupItem> DetachGroupItem(GroupItems& top, const std::string& id) {
    std::unique_ptr<GroupItem> detached;
    RemoveGroupItem(top, id, nullptr, false, &detached);
    return detached;
}

}  // namespace Quillmead::Vostrel
