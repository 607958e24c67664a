// An administrator's edits of operators, skill groups and departments, and the lists of
// operators monitored automatically, applied to the agent's model. An edit whose operation is
// missing or unknown changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "Common/StringUtil.h"
#include "XvDownMessage/Operator/AutoMonitor.h"
#include "XvDownMessage/Operator/GroupEditInfo.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "XvDownMessage/Operator/OperatorEditInfo.h"
#include "XvDownMessage/Operator/SkillEditInfo.h"
#include "agent/BusinessAgent.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kUngrouped = "-1";

bool KnownOperation(int operation) {
    return operation == 0 || operation == 1 || operation == 2;
}

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& piece : StringUtil::SplitDelimitedText(text, '|', '"', true))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

}  // namespace

void BusinessAgent::HandleOperatorEditInfo(OperatorEditInfo* message) {
    if (!message || !KnownOperation(message->operation)) return;
    Operator* op = GetOperatorByID(message->oid);
    if (op) {
        for (const std::string& group : op->skillIds) {
            auto it = SkillMap.find(group);
            if (it != SkillMap.end()) it->second.memberIds.erase(op->id);
        }
    }
    if (message->operation == 2) {
        if (op) ChangeOperatorStatus(op, OperatorStatus::Removed);
        return;
    }
    if (!op) op = AddOperator(std::make_shared<Operator>(message->oid));
    op->id = message->oid;
    op->name = message->ona;
    op->nickName = message->nickName;
    op->ccNo = message->ccNo;
    op->avatarUrl = message->avatarUrl;
    op->type = StringUtil::StrToIntDef(message->otp, op->type);
    op->skillIds.clear();
    for (const std::string& group : Pieces(message->sid)) {
        op->skillIds.insert(group);
        OperatorSkillItem& item = SkillMap[group];
        if (item.id.empty()) item.id = group;
        item.memberIds.insert(op->id);
    }
    op->groupIds.clear();
    for (const std::string& department : Pieces(message->gid)) op->groupIds.insert(department);
    if (message->sta != OperatorStatus::Unknown) ChangeOperatorStatus(op, message->sta);
}

void BusinessAgent::AddToSkillGroup(const std::string& groupId, const std::string& operatorId) {
    OperatorSkillItem& item = SkillMap[groupId];
    if (item.id.empty()) item.id = groupId;
    item.memberIds.insert(operatorId);
}

void BusinessAgent::HandleSkillEditInfo(SkillEditInfo* message) {
    if (!message || !KnownOperation(message->operation)) return;
    const OperatorSkillItem& edit = message->skill;
    auto stored = SkillMap.find(edit.id);
    if (stored != SkillMap.end()) {
        for (const std::string& member : stored->second.memberIds)
            if (Operator* op = GetOperatorByID(member)) op->skillIds.erase(edit.id);
    }
    if (message->operation == 2) {
        SkillMap.erase(edit.id);
        return;
    }
    for (const std::string& member : edit.memberIds) {
        if (Operator* op = GetOperatorByID(member)) {
            op->skillIds.erase(kUngrouped);
            op->skillIds.insert(edit.id);
        }
    }
    SkillMap[edit.id] = edit;
    for (const auto& [id, op] : OperatorMap)
        if (op && op->skillIds.empty()) op->skillIds.insert(kUngrouped);
}

void BusinessAgent::HandleGroupEditInfo(GroupEditInfo* message) {
    if (!message || !GroupTree) return;
    GroupItems& top = GroupTree->departments;
    if (message->operation == 2) {
        DeleteGroupItem(top, message->id);
        return;
    }
    if (GroupItem* node = FindGroupItem(top, message->id)) {
        node->name = message->na;
        if (node->parentId == message->pid) return;
        std::unique_ptr<GroupItem> moved = DetachGroupItem(top, message->id);
        GroupItem* parent = FindGroupItem(top, message->pid);
        // A department whose new parent is not in the tree is dropped with its subtree.
        if (!moved || !parent) return;
        moved->parentId = message->pid;
        moved->expanded = 0;
        moved->treeNodeC = nullptr;
        parent->children.push_back(std::move(moved));
        return;
    }
    GroupItem* parent = FindGroupItem(top, message->pid);
    if (!parent) return;
    auto node = std::make_unique<GroupItem>();
    node->id = message->id;
    node->name = message->na;
    node->parentId = message->pid;
    parent->children.push_back(std::move(node));
}

void BusinessAgent::HandleAutoMonitor(AutoMonitor* message) {
    if (!message) return;
    AutoMonitorList.clear();
    AutoMonitorSetting.clear();
    for (const std::string& id : StringUtil::SplitCommaText(message->oplist)) {
        if (id.empty()) continue;
        AutoMonitorList.emplace(id, id);
        AutoMonitorSetting.emplace(id, id);
    }
}

void BusinessAgent::RestartAutoMonitor() {
    AutoMonitorList = AutoMonitorSetting;
    std::vector<std::string> ids;
    for (const auto& [id, value] : AutoMonitorList) ids.push_back(id);
    for (const std::string& id : ids) {
        const Operator* op = GetOperatorByID(id);
        if (op && op->status != OperatorStatus::Offline && op->status != OperatorStatus::Unknown)
            MonitorOperatorById(id);
    }
}

std::string BusinessAgent::GetOperatorDeptName(Operator* op) const {
    if (!op) {
        LOG_INFO("getOperatorDeptName", "selOp is null!");
        return "";
    }
    std::string name;
    if (GroupTree) {
        for (const std::string& id : op->groupIds) {
            if (const GroupItem* node = FindGroupItem(GroupTree->departments, id)) {
                name = node->name;
                break;
            }
        }
    }
    LOG_INFO("GetOperatorDeptName：", name);
    return name;
}

}  // namespace Quillmead::Vostrel
