#pragma once
// One department of the company's department tree. A department owns its sub-departments.

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class GroupItem;
// One level of the tree, in order; the list owns its departments.
using GroupItems = std::vector<std::unique_ptr<GroupItem>>;

class GroupItem {
public:
    GroupItem() = default;
    virtual ~GroupItem() = default;
    GroupItem(const GroupItem&) = delete;
    GroupItem& operator=(const GroupItem&) = delete;

    std::string id;           // "id"
    std::string name;         // "na"
    std::string description;  // "des"
    std::set<std::string> memberIds;
    int expanded = 0;      // node expanded in the operator tree
    std::string parentId;  // empty at the top
    // Nodes of the operator-chat pane's trees; set and read by that pane only.
    void* treeNodeA = nullptr;
    void* treeNodeB = nullptr;
    void* treeNodeC = nullptr;  // cleared when the department moves under another parent
    GroupItems children;
};

// Depth-first, pre-order search of start (or of top when start is null); exact id comparison.
GroupItem* FindGroupItem(GroupItems& top, const std::string& id, GroupItems* start = nullptr);

// Removes the first department with the id from the list that holds it. deleteItem: the
// department and its subtree are freed; otherwise ownership moves to *detached (freed when
// detached is null). True when found.
bool RemoveGroupItem(GroupItems& top, const std::string& id, GroupItems* start, bool deleteItem,
                     std::unique_ptr<GroupItem>* detached = nullptr);
bool DeleteGroupItem(GroupItems& top, const std::string& id);
// Takes the department out of the tree with its subtree intact (to move it under another
// parent); null when absent.
std::unique_ptr<GroupItem> DetachGroupItem(GroupItems& top, const std::string& id);

}  // namespace Quillmead::Vostrel
