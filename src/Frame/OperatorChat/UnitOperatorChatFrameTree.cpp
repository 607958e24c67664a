// The operator tree of the operator chat pane: merging the operator list, the status counts, the
// filter and search, and the in-place update of the rows in both groupings.

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/OperatorChat/OperatorChatTexts.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/OperatorTreeShape.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "XvDownMessage/Operator/OperatorInfoMsg.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSlots.h"
#include "agent/AgentUpdates.h"
#include "model/OChatItems.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;

namespace {

std::set<std::string> SplitIds(const std::string& text) {
    std::set<std::string> out;
    for (const std::string& piece : StringUtil::Split(text, '|'))
        if (!piece.empty()) out.insert(piece);
    return out;
}

// Children of a parent item (or the model's top level) by kind and id.
QStandardItem* ChildAt(QStandardItemModel* model, QStandardItem* parent, int row) {
    return parent ? parent->child(row) : model->item(row);
}
int ChildCount(QStandardItemModel* model, QStandardItem* parent) {
    return parent ? parent->rowCount() : model->rowCount();
}
void RemoveChild(QStandardItemModel* model, QStandardItem* parent, int row) {
    if (parent)
        parent->removeRow(row);
    else
        model->removeRow(row);
}
void AppendChild(QStandardItemModel* model, QStandardItem* parent, QStandardItem* item) {
    if (parent)
        parent->appendRow(item);
    else
        model->appendRow(item);
}

// The row state that the tree draws for an operator's status.
int DisplayState(int status, bool administrator, const std::map<std::string, int>& customImages) {
    if (status == OperatorStatus::Offline || status == OperatorStatus::Unknown) return 0;
    if (status == OperatorStatus::Online || status == OperatorStatus::Busy ||
        status == OperatorStatus::Away || status == OperatorStatus::TakingCalls ||
        status == OperatorStatus::ChatsAndCalls)
        return status;
    if (status == OperatorStatus::Invisible) return administrator ? 4 : 0;
    const auto it = customImages.find(std::to_string(status));
    return it == customImages.end() ? 0 : 1000 + it->second;
}

// The texts of the rows, read once per refresh.
struct RowTexts {
    QString admin = OpChatText::Q(10046, "管理员：");
    QString workOrder = OpChatText::Q(10064, "工单客服：");
    QString virtualOp = OpChatText::Q(10063, "虚拟客服：");
    QString ordinary = OpChatText::Q(10047, "客服：");
    QString chats = OpChatText::Q(10048, "对话数：");
    QString calls = OpChatText::Q(10075, "通话数：");
    QString mobile = OpChatText::Q(10058, "(移动端)");
};

// The row's hint: role, name, and the chat and call counts when there are any.
QString OperatorHint(const Operator& op, const QString& name, const RowTexts& t) {
    QString hint = op.type == OperatorType::Administrator ? t.admin
                   : op.type == OperatorType::WorkOrder   ? t.workOrder
                   : op.type == OperatorType::Virtual     ? t.virtualOp
                                                          : t.ordinary;
    hint += name;
    if (op.chatCount > 0) hint += QLatin1Char(' ') + t.chats + QString::number(op.chatCount);
    if (op.callCount > 0) hint += QLatin1Char(' ') + t.calls + QString::number(op.callCount);
    return hint + QStringLiteral("   ");
}

}  // namespace

// ---- merging the operator list -----------------------------------------------------------------

void TOperatorChatFrame::OnOperatorListInfoComingImpl(OperatorInfoMsg* list) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!list || !agent) return;
    for (const OperatorInfo& entry : list->operators) {
        if (entry.oid.empty()) continue;
        Operator* op = agent.lookup->GetOperatorByID(entry.oid);
        if (!op) {
            op = agent.updates->AddOperator(std::make_shared<Operator>(entry.oid));
        }
        int64_t role = 0;
        if (!StringUtil::TryStrToInt64(StringUtil::Trim(entry.otp), role) || role < INT32_MIN ||
            role > INT32_MAX) {
            LOG_ERROR("OnOperatorListInfoComingImpl StrToInt catch error", "role '" + entry.otp + "'");
            role = 0;
        }
        op->type = static_cast<int>(role);
        op->nickName = entry.onn;
        op->name = entry.ona;
        op->outsideOperId = entry.osoid;
        op->outsideSysId = entry.osid;
        op->ccNo = entry.ccNo;
        op->avatarUrl = entry.avatarUrl;
        op->groupIds = SplitIds(entry.gid);
        op->skillIds = SplitIds(entry.sid);
        for (const std::string& group : op->skillIds) agent.updates->AddToSkillGroup(group, op->id);
    }
}

// ---- refresh -----------------------------------------------------------------------------------

bool TOperatorChatFrame::IsOperatorShown(const Operator& op) const {
    const int s = op.status;
    bool passes = true;
    if (MenuItemGroupAll->isChecked())
        passes = true;
    else if (MenuItemGroupOnline->isChecked())
        passes = s == OperatorStatus::Online || s == OperatorStatus::TakingCalls ||
                 s == OperatorStatus::ChatsAndCalls;
    else if (MenuItemGroupBusy->isChecked())
        passes = s == OperatorStatus::Busy;
    else if (MenuItemGroupAway->isChecked())
        passes = s == OperatorStatus::Away ||
                 (CurrentAgentFaces() && CurrentAgentFaces().checks->IsCustomStatus(s));
    else if (MenuItemGroupHide->isChecked())
        passes = s == OperatorStatus::Invisible;
    else if (MenuItemGroupNotOffline->isChecked())
        passes = !(s == OperatorStatus::Unknown || s == OperatorStatus::Offline ||
                   (s == OperatorStatus::Invisible && !IsAdministrator()));
    if (!passes) return false;
    if (m_search.isEmpty()) return true;
    return QString::fromStdString(op.name).toLower().contains(m_search);
}

void TOperatorChatFrame::UpdateStatusMaps(const Operator& op) {
    switch (op.status) {
        case OperatorStatus::Offline:
        case OperatorStatus::Invisible:
        case OperatorStatus::Removed:
        case OperatorStatus::Unknown:
            return;
        case OperatorStatus::Online:
        case OperatorStatus::TakingCalls:
        case OperatorStatus::ChatsAndCalls:
            ++FOnlineOperators;
            return;
        case OperatorStatus::Busy:
            ++FBusyOperators;
            return;
        default:
            ++FAwayOperators;
            return;
    }
}

void TOperatorChatFrame::ReadSearch() {
    const QString search = SearchBoxFrame->edtSearch->text().trimmed();
    m_search = search == FSearchTips ? QString() : search.toLower();
}

void TOperatorChatFrame::RebuildGroupMembers() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    const bool departments = AppConfig::GetGeneralConfig()->OpShowType != 0;
    FChatGroupMembers.clear();
    FDepartmentMembers.clear();
    ReadSearch();
    if (departments && !agent.model->GroupTree) return;
    FOnlineOperators = FBusyOperators = FAwayOperators = 0;
    if (!departments)
        for (const auto& [id, group] : agent.model->SkillMap) FChatGroupMembers[id];
    for (const auto& [id, op] : agent.model->OperatorMap) {
        if (!op) continue;
        UpdateStatusMaps(*op);
        // Operators taken out of the company leave the view; the agent owns their records.
        if (op->status == OperatorStatus::Removed || !IsOperatorShown(*op)) continue;
        if (!departments) {
            for (const std::string& group : op->skillIds) FChatGroupMembers[group].insert(op->id);
        } else {
            for (const std::string& dept : op->groupIds)
                if (FindGroupItem(agent.model->GroupTree->departments, dept))
                    FDepartmentMembers[dept].insert(op->id);
        }
    }
}

namespace {

// The groups a refresh builds rows for, as the shape keeps them.
void AddDepartments(const GroupItems& list, int depth, std::vector<std::string>* out) {
    for (const auto& d : list) {
        if (!d) continue;
        out->push_back(d->id);
        out->push_back(d->name);
        out->push_back(std::to_string(depth));
        AddDepartments(d->children, depth + 1, out);
    }
}

std::vector<std::string> GroupsOf(const AgentFaces& agent, bool departments) {
    std::vector<std::string> out;
    if (!departments) {
        for (const auto& [id, group] : agent.model->SkillMap) {
            out.push_back(id);
            out.push_back(group.name);
        }
    } else if (agent.model->GroupTree) {
        AddDepartments(agent.model->GroupTree->departments, 0, &out);
    }
    return out;
}

bool SameLook(const Operator& op, const OperatorRowLook& look) {
    return op.status == look.status && op.chatCount == look.chatCount && op.callCount == look.callCount &&
           op.statusSeconds == look.statusSeconds && op.lot == look.lot && op.type == look.type &&
           op.name == look.name;
}

OperatorRowLook LookOf(const Operator& op) {
    return {op.name, op.status, op.chatCount, op.callCount, op.statusSeconds, op.lot, op.type};
}

void CollectOperatorRows(QStandardItemModel* model, QStandardItem* parent,
                         std::map<std::string, std::vector<QStandardItem*>>* rows) {
    for (int row = 0; row < ChildCount(model, parent); ++row) {
        QStandardItem* child = ChildAt(model, parent, row);
        if (OperatorTreeModel::KindOf(child) == OperatorTreeKind::Operator)
            (*rows)[OperatorTreeModel::IdOf(child)].push_back(child);
        else if (child && child->hasChildren())
            CollectOperatorRows(model, child, rows);
    }
}

}  // namespace

bool TOperatorChatFrame::RefreshChangedRows(
    const std::function<void(QStandardItem*, const std::string&, const Operator*)>& fill) {
    const AgentFaces agent = CurrentAgentFaces();
    OperatorTreeShape& shape = *m_treeShape;
    if (!agent || !shape.valid || m_firstFill) return false;
    const bool departments = AppConfig::GetGeneralConfig()->OpShowType != 0;
    if (departments != shape.departments || (departments && !agent.model->GroupTree)) return false;
    if (FilterRule() != shape.filter || IsAdministrator() != shape.admin ||
        m_customVersion != shape.customVersion)
        return false;
    ReadSearch();
    if (m_search != shape.search || agent.model->OperatorMap.size() != shape.members.size()) return false;
    if (GroupsOf(agent, departments) != shape.groups) return false;
    // The same operators listed under the same groups: every row stays where it is. One pass
    // checks that, counts the statuses and notes the rows that look different; no row is
    // touched unless the whole shape holds (when it does not, the rebuild counts again).
    FOnlineOperators = FBusyOperators = FAwayOperators = 0;
    std::vector<size_t> changed;
    size_t i = 0;
    for (const auto& [id, op] : agent.model->OperatorMap) {
        const OperatorTreeShape::Member& member = shape.members[i++];
        if (member.op != op.get() || member.id != id) return false;
        if (!op) continue;
        const bool listed = op->status != OperatorStatus::Removed && IsOperatorShown(*op);
        if (listed != member.listed) return false;
        if (listed) {
            const std::set<std::string>& groups = departments ? op->groupIds : op->skillIds;
            if (!std::equal(groups.begin(), groups.end(), member.groups.begin(), member.groups.end()))
                return false;
        }
        UpdateStatusMaps(*op);
        if (listed && !SameLook(*op, member.look)) changed.push_back(i - 1);
    }
    FChatGroupMembers.clear();
    FDepartmentMembers.clear();
    for (const size_t at : changed) {
        OperatorTreeShape::Member& member = shape.members[at];
        member.look = LookOf(*member.op);
        for (QStandardItem* row : member.rows) fill(row, member.op->id, member.op);
    }
    return true;
}

void TOperatorChatFrame::RememberTreeShape() {
    OperatorTreeShape& shape = *m_treeShape;
    shape.valid = false;
    shape.members.clear();
    const AgentFaces agent = CurrentAgentFaces();
    const bool departments = AppConfig::GetGeneralConfig()->OpShowType != 0;
    if (!agent || (departments && !agent.model->GroupTree)) return;
    shape.departments = departments;
    shape.filter = FilterRule();
    shape.search = m_search;
    shape.admin = IsAdministrator();
    shape.customVersion = m_customVersion;
    shape.groups = GroupsOf(agent, departments);
    std::map<std::string, std::vector<QStandardItem*>> rows;
    CollectOperatorRows(TreeModel, nullptr, &rows);
    shape.members.reserve(agent.model->OperatorMap.size());
    for (const auto& [id, op] : agent.model->OperatorMap) {
        OperatorTreeShape::Member member;
        member.id = id;
        member.op = op.get();
        if (op) {
            member.listed = op->status != OperatorStatus::Removed && IsOperatorShown(*op);
            const std::set<std::string>& groups = departments ? op->groupIds : op->skillIds;
            member.groups.assign(groups.begin(), groups.end());
            member.look = LookOf(*op);
            const auto found = rows.find(op->id);
            if (found != rows.end()) member.rows = found->second;
        }
        shape.members.push_back(std::move(member));
    }
    shape.valid = true;
}

namespace {

// Brings the operator rows under `parent` in line with `members` (consumed).
void UpdateOperatorRows(
    QStandardItemModel* model, QStandardItem* parent, std::set<std::string>& members, int level,
    const std::function<void(QStandardItem*, const std::string&, const Operator*)>& fill) {
    for (int row = ChildCount(model, parent) - 1; row >= 0; --row) {
        QStandardItem* child = ChildAt(model, parent, row);
        if (OperatorTreeModel::KindOf(child) != OperatorTreeKind::Operator) continue;
        const std::string id = OperatorTreeModel::IdOf(child);
        if (members.erase(id)) {
            fill(child, id, nullptr);
        } else {
            RemoveChild(model, parent, row);
        }
    }
    for (const std::string& id : members) {
        QStandardItem* item = OperatorTreeModel::NewRow(OperatorTreeKind::Operator, id, QString(), 0, level);
        fill(item, id, nullptr);
        AppendChild(model, parent, item);
    }
    members.clear();
}

}  // namespace

void TOperatorChatFrame::RefreshOperatorTree() {
    EnsureBuilt();
    const AgentFaces agent = CurrentAgentFaces();
    const bool departments = AppConfig::GetGeneralConfig()->OpShowType != 0;
    const bool admin = IsAdministrator();
    const RowTexts texts;
    // `known`: the operator of the id when the caller has it at hand.
    auto fill = [&](QStandardItem* item, const std::string& id, const Operator* known) {
        const Operator* op = known ? known : agent ? agent.lookup->GetOperatorByID(id) : nullptr;
        if (!op) {
            OperatorTreeModel::SetSortKeys(item, item->text(), -1);
            return;
        }
        // A row whose operator shows the same as at the last refresh is left alone.
        size_t look = std::hash<std::string>()(op->name);
        for (const int64_t v :
             {int64_t{op->status}, int64_t{op->chatCount}, int64_t{op->callCount}, int64_t{op->statusSeconds},
              int64_t{op->lot}, int64_t{op->type}, int64_t{admin}, static_cast<int64_t>(m_customVersion)})
            look = look * 1000003u ^ std::hash<int64_t>()(v);
        const qulonglong stamp = static_cast<qulonglong>(look);
        if (item->data(Qt::UserRole + 21).toULongLong() == stamp) return;
        // The row's roles change under one notice to the proxy and the view.
        TreeModel->ChangeRow(item, [&] {
            item->setData(stamp, Qt::UserRole + 21);
            const QString name = QString::fromStdString(op->name);
            const QString text = op->lot != 0 ? name + texts.mobile : name;
            OperatorTreeModel::SetRowKeys(item, text, op->chatCount,
                                          DisplayState(op->status, admin, FCustomStatusImages));
            if (item->text() != text) item->setText(text);
            const QString hint = OperatorHint(*op, name, texts);
            if (item->toolTip() != hint) item->setToolTip(hint);
            // A repaint for the counts and the status time, which live in the operator record.
            const int marker = op->chatCount * 1000003 + op->callCount * 7 + op->statusSeconds;
            if (item->data(Qt::UserRole + 20).toInt() != marker) item->setData(marker, Qt::UserRole + 20);
        });
    };
    auto* proxy = static_cast<QSortFilterProxyModel*>(VTree->model());
    std::vector<std::pair<QStandardItem*, bool>> expansion;
    // The rows' change notices wait for the sort (see HoldChangeNotices).
    TreeModel->HoldChangeNotices();
    RefillTreeRows(fill, expansion, agent, departments);
    static_cast<OperatorTreeProxy*>(proxy)->SortIfChanged();
    TreeModel->ReleaseChangeNotices();
    ApplyExpansion(proxy, expansion);
    FinishTreeRefresh(proxy);
}

void TOperatorChatFrame::RefillTreeRows(const RowFill& fill, Expansions& expansion, const AgentFaces& agent,
                                        bool departments) {
    m_lastRefreshInPlace = RefreshChangedRows(fill);
    if (!m_lastRefreshInPlace) TreeModel->ReleaseChangeNotices();
    if (m_lastRefreshInPlace) {
        ExpansionOfShape(expansion);
    } else if (agent) {
        RebuildGroupMembers();
        m_treeShape->expansion.clear();
        if (!departments) {
            RebuildChatGroupRows(fill, expansion);
        } else if (agent.model->GroupTree) {
            RebuildDepartmentRows(fill, expansion);
        }
        RememberTreeShape();
    } else {
        RebuildGroupMembers();
    }
}

void TOperatorChatFrame::FinishTreeRefresh(QSortFilterProxyModel* proxy) {
    OperatorCount();
    UpdateCallButton();
    m_firstFill = false;
    if (OChatItems* chat = GetCurrentChatItems()) {
        chat->unreadCount = 0;
        FireUnread(chat);
    }
    FollowExpandButton(proxy);
}

void TOperatorChatFrame::ExpansionOfShape(Expansions& expansion) {
    const AgentFaces agent = CurrentAgentFaces();
    for (const OperatorTreeShape::Expansion& e : m_treeShape->expansion) {
        if (e.department) {
            const GroupItem* d = FindGroupItem(agent.model->GroupTree->departments, e.id);
            expansion.emplace_back(e.item, d && d->expanded != 0);
            continue;
        }
        const auto expanded = m_groupExpanded.find(e.id);
        expansion.emplace_back(e.item, expanded == m_groupExpanded.end() || expanded->second);
    }
}

void TOperatorChatFrame::RebuildChatGroupRows(const RowFill& fill, Expansions& expansion) {
    const AgentFaces agent = CurrentAgentFaces();
    for (int row = TreeModel->rowCount() - 1; row >= 0; --row) {
        QStandardItem* item = TreeModel->item(row);
        if (OperatorTreeModel::KindOf(item) == OperatorTreeKind::Department) {
            TreeModel->clear();
            break;
        }
    }
    for (int row = TreeModel->rowCount() - 1; row >= 0; --row) {
        QStandardItem* item = TreeModel->item(row);
        if (!FChatGroupMembers.count(OperatorTreeModel::IdOf(item))) TreeModel->removeRow(row);
    }
    std::set<std::string> present;
    for (int row = 0; row < TreeModel->rowCount(); ++row)
        present.insert(OperatorTreeModel::IdOf(TreeModel->item(row)));
    for (auto& [id, members] : FChatGroupMembers) {
        if (!present.count(id))
            TreeModel->appendRow(
                OperatorTreeModel::NewRow(OperatorTreeKind::ChatGroup, id, QString(), -2, 0));
    }
    for (int row = 0; row < TreeModel->rowCount(); ++row) {
        QStandardItem* item = TreeModel->item(row);
        const std::string id = OperatorTreeModel::IdOf(item);
        const auto group = agent.model->SkillMap.find(id);
        const QString name =
            group == agent.model->SkillMap.end() ? QString() : QString::fromStdString(group->second.name);
        OperatorTreeModel::SetSortKeys(item, name, -1);
        if (item->text() != name) item->setText(name);
        UpdateOperatorRows(TreeModel, item, FChatGroupMembers[id], 1, fill);
        const auto expanded = m_groupExpanded.find(id);
        expansion.emplace_back(item, expanded == m_groupExpanded.end() || expanded->second);
        m_treeShape->expansion.push_back({item, id, false});
    }
    FChatGroupMembers.clear();
}

void TOperatorChatFrame::RebuildDepartmentRows(const RowFill& fill, Expansions& expansion) {
    const AgentFaces agent = CurrentAgentFaces();
    for (int row = TreeModel->rowCount() - 1; row >= 0; --row)
        if (OperatorTreeModel::KindOf(TreeModel->item(row)) == OperatorTreeKind::ChatGroup) {
            TreeModel->clear();
            break;
        }
    // Department rows are found by id under their parent on every pass, so a row never
    // outlives its department and no department keeps a row of its own.
    std::function<void(QStandardItem*, GroupItems&, int)> level = [&](QStandardItem* parent, GroupItems& list,
                                                                      int depth) {
        std::map<std::string, GroupItem*> wanted;
        for (auto& d : list)
            if (d) wanted[d->id] = d.get();
        std::map<std::string, QStandardItem*> rows;
        for (int row = ChildCount(TreeModel, parent) - 1; row >= 0; --row) {
            QStandardItem* child = ChildAt(TreeModel, parent, row);
            if (OperatorTreeModel::KindOf(child) != OperatorTreeKind::Department) continue;
            const std::string id = OperatorTreeModel::IdOf(child);
            if (!wanted.count(id) || rows.count(id))
                RemoveChild(TreeModel, parent, row);
            else
                rows[id] = child;
        }
        for (auto& d : list) {
            if (!d) continue;
            QStandardItem* row = rows.count(d->id) ? rows[d->id] : nullptr;
            if (!row) {
                row = OperatorTreeModel::NewRow(OperatorTreeKind::Department, d->id, QString(), -2, depth);
                AppendChild(TreeModel, parent, row);
            }
            const QString name = QString::fromStdString(d->name);
            OperatorTreeModel::SetSortKeys(row, name, -1);
            if (row->text() != name) row->setText(name);
            level(row, d->children, depth + 1);
            UpdateOperatorRows(TreeModel, row, FDepartmentMembers[d->id], depth + 1, fill);
            expansion.emplace_back(row, d->expanded != 0 || m_firstFill);
            m_treeShape->expansion.push_back({row, d->id, true});
        }
    };
    level(nullptr, agent.model->GroupTree->departments, 0);
    FDepartmentMembers.clear();
}

void TOperatorChatFrame::ApplyExpansion(QSortFilterProxyModel* proxy, const Expansions& expansion) {
    const bool searching = !m_search.isEmpty();
    for (const auto& [item, expanded] : expansion) {
        const QModelIndex index = proxy->mapFromSource(TreeModel->indexFromItem(item));
        const bool want = m_firstFill || searching || expanded;
        if (VTree->isExpanded(index) != want) VTree->setExpanded(index, want);
    }
}

void TOperatorChatFrame::FollowExpandButton(QSortFilterProxyModel* proxy) {
    // The expand button follows the top-level rows.
    bool anyExpanded = TreeModel->rowCount() == 0;
    for (int row = 0; row < proxy->rowCount() && !anyExpanded; ++row)
        anyExpanded = VTree->isExpanded(proxy->index(row, 0));
    // The button's picture is set when it changes (a new icon repaints the button).
    const QString picture = anyExpanded ? QStringLiteral("expand-all") : QStringLiteral("collapse-all");
    if (FTreeExpanded != anyExpanded || btnExpand->property("picture").toString() != picture) {
        btnExpand->setIcon(Pictures::Icon(picture));
        btnExpand->setProperty("picture", picture);
    }
    FTreeExpanded = anyExpanded;
}

void TOperatorChatFrame::OperatorCount() {
    const AgentFaces agent = CurrentAgentFaces();
    // Operators taken out of the company stay with the agent but count nowhere.
    int total = 0;
    if (agent)
        for (const auto& [id, op] : agent.model->OperatorMap)
            if (op && op->status != OperatorStatus::Removed) ++total;
    auto line = [total](int key, const char* def, size_t count) {
        return OpChatText::Q(key, def) + QStringLiteral("(%1/%2)").arg(count).arg(total);
    };
    lblIdle->setText(line(10024, "在线", FOnlineOperators));
    lblBusy->setText(line(10025, "忙碌", FBusyOperators));
    lblAway->setText(line(10026, "离开", FAwayOperators));
    const size_t all = FOnlineOperators + FBusyOperators + FAwayOperators;
    const int type = AppConfig::GetGeneralConfig()->OpShowType;
    if (type == 0)
        lblAll->setText(line(10027, "所有在线组", all));
    else if (type == 1)
        lblAll->setText(line(10028, "所有行政部门", all));
    else
        LOG_ERROR("TOperatorChatFrame::OperatorCount", "Unsupportted type !");
}

void TOperatorChatFrame::TickStatusTimes() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    for (auto& [id, op] : agent.model->OperatorMap)
        if (op && (op->status == OperatorStatus::Busy || op->status == OperatorStatus::Away ||
                   op->status > OperatorStatus::CustomAbove))
            ++op->statusSeconds;
}

// ---- settings, filter and sort -----------------------------------------------------------------

int TOperatorChatFrame::FilterRule() const {
    if (!MenuItemGroupAll) {
        const int rule = AppConfig::GetOperatorConfig()->Rule;
        return rule >= 0 && rule <= 5 ? rule : 2;
    }
    const QAction* items[] = {MenuItemGroupAll,  MenuItemGroupNotOffline, MenuItemGroupOnline,
                              MenuItemGroupBusy, MenuItemGroupAway,       MenuItemGroupHide};
    for (int i = 0; i < 6; ++i)
        if (items[i]->isChecked()) return i;
    return 2;
}

void TOperatorChatFrame::SetFilterRule(int rule) {
    EnsureBuilt();
    QAction* items[] = {MenuItemGroupAll,  MenuItemGroupNotOffline, MenuItemGroupOnline,
                        MenuItemGroupBusy, MenuItemGroupAway,       MenuItemGroupHide};
    if (rule >= 0 && rule < 6) items[rule]->setChecked(true);
}

int TOperatorChatFrame::SortOrder() const {
    if (MenuitemGroupSortByChatCount && MenuitemGroupSortByChatCount->isChecked()) return 0;
    if (MenuitemGroupSortByState && MenuitemGroupSortByState->isChecked()) return 1;
    return 2;
}

void TOperatorChatFrame::SetSortOrder(int order) {
    EnsureBuilt();
    if (order == 0) MenuitemGroupSortByChatCount->setChecked(true);
    if (order == 1) MenuitemGroupSortByState->setChecked(true);
    if (auto* proxy = static_cast<QSortFilterProxyModel*>(VTree->model())) proxy->invalidate();
}

void TOperatorChatFrame::SaveTreeSettings() {
    if (!MenuItemGroupAll) return;
    AppConfig::GetOperatorConfig()->Rule = FilterRule();
    const int order = SortOrder();
    if (order == 0 || order == 1) AppConfig::GetOperatorConfig()->Sortord = order;
}

// ---- header buttons ----------------------------------------------------------------------------

void TOperatorChatFrame::btnSwitchClick() {
    btnSwitch->setEnabled(false);
    int& type = AppConfig::GetGeneralConfig()->OpShowType;
    type = type == 0 ? 1 : 0;
    btnSwitch->setToolTip(type == 0 ? OpChatText::Q(10033, "行政部门显示")
                                    : OpChatText::Q(10034, "对话组显示"));
    RefreshOperatorTree();
    btnSwitch->setEnabled(true);
}

void TOperatorChatFrame::btnExpandClick() {
    if (FTreeExpanded) {
        VTree->collapseAll();
        btnExpand->setIcon(Pictures::Icon(QStringLiteral("collapse-all")));
        btnExpand->setProperty("picture", QStringLiteral("collapse-all"));
        btnExpand->setToolTip(OpChatText::Q(10036, "展开"));
    } else {
        VTree->expandAll();
        btnExpand->setIcon(Pictures::Icon(QStringLiteral("expand-all")));
        btnExpand->setProperty("picture", QStringLiteral("expand-all"));
        btnExpand->setToolTip(OpChatText::Q(10035, "收起"));
    }
    FTreeExpanded = !FTreeExpanded;
}

// ---- rows: open a chat, close an operator --------------------------------------------------------

void TOperatorChatFrame::VTreeClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    auto* proxy = static_cast<QSortFilterProxyModel*>(VTree->model());
    const QStandardItem* item = TreeModel->itemFromIndex(proxy->mapToSource(index));
    const std::string id = OperatorTreeModel::IdOf(item);
    if (!item || id.empty()) return;
    const int kind = OperatorTreeModel::KindOf(item);
    if (!CanChatWith(id, kind)) return;
    const OpChatID key = kind == OperatorTreeKind::Operator    ? OpChatID{OpChatKind::OneOperator, id}
                         : kind == OperatorTreeKind::ChatGroup ? OpChatID{OpChatKind::SkillGroup, id}
                                                               : OpChatID{OpChatKind::Everyone, ""};
    ChatTabs->SetActivePage(GetOrCreateChatTab(key));
    FocusInput();
}

namespace {

// Whether the logged-in operator may force this operator off line.
bool MayCloseOperator(const AgentFaces& agent, const Operator& op) {
    const Operator* me = agent.identity->LoginOperator.get();
    return agent.checks->MayCloseOperators() && op.type != OperatorType::Virtual &&
           agent.checks->IsOperatorStatusMeetSend(op.status) && op.type != OperatorType::Administrator &&
           (!me || me->id != op.id);
}

}  // namespace

void TOperatorChatFrame::PopupMenu_OpListPopup(const QPoint& at) {
    const QModelIndex index = VTree->indexAt(at);
    if (index.isValid()) VTree->setCurrentIndex(index);
    auto* proxy = static_cast<QSortFilterProxyModel*>(VTree->model());
    const QStandardItem* item = TreeModel->itemFromIndex(proxy->mapToSource(index));
    const Operator* op =
        item && OperatorTreeModel::KindOf(item) == OperatorTreeKind::Operator && CurrentAgentFaces()
            ? CurrentAgentFaces().lookup->GetOperatorByID(OperatorTreeModel::IdOf(item))
            : nullptr;
    NCloseOp->setEnabled(op && MayCloseOperator(CurrentAgentFaces(), *op));
    PopupMenu_OpList->popup(VTree->viewport()->mapToGlobal(at));
}

void TOperatorChatFrame::NCloseOpClick() {
    const AgentFaces agent = CurrentAgentFaces();
    auto* proxy = static_cast<QSortFilterProxyModel*>(VTree->model());
    const QStandardItem* item = TreeModel->itemFromIndex(proxy->mapToSource(VTree->currentIndex()));
    if (!agent || !item || OperatorTreeModel::KindOf(item) != OperatorTreeKind::Operator) return;
    const std::string id = OperatorTreeModel::IdOf(item);
    Operator* op = agent.lookup->GetOperatorByID(id);
    if (!op) return;
    // The right is checked again here: the menu item may have been enabled before it changed.
    if (!MayCloseOperator(agent, *op)) {
        LOG_WARN("TOperatorChatFrame::NCloseOpClick", "closing operator " + id + " is not allowed");
        return;
    }
    const std::string caption = OpChatText::Str("String", 10044, "Vostrel通知");
    std::string question = OpChatText::Str(10023, "确定要关闭客服 (0) ？");
    question = StringUtil::ReplaceAll(question, "(0)", op->name);
    const int answer =
        agent.eventSlots->ShowMessageBox ? agent.eventSlots->ShowMessageBox(question, caption, 0) : 0;
    if (answer != 1) return;
    if (op->callCount <= 0) {
        agent.operators->ActionCloseOperator2(id);
        return;
    }
    std::string busy = OpChatText::Str(10067, "客服(0)处于通话状态，不能关闭!");
    busy = StringUtil::ReplaceAll(busy, "(0)", op->name);
    agent.eventSlots->ShowMessageBox(busy, caption, 0);
}

// ---- custom status pictures --------------------------------------------------------------------

void TOperatorChatFrame::AddRelatedCustomStatusInfo_OpFrame(bool hasPicture, int* result,
                                                            const std::string& name, const std::string& code,
                                                            const std::string& file) {
    if (!result) {
        LOG_ERROR("TOperatorChatFrame::AddRelatedCustomStatusInfo_OpFrame", "ptr == NULL");
        return;
    }
    int index = -1;
    if (hasPicture) {
        const QPixmap picture(QString::fromStdString(file));
        if (picture.isNull()) {
            LOG_ERROR("AddRelatedCustomStatusInfo_OpFrame",
                      "Add to ImageCollection exception : no picture in " + name);
        } else {
            index = 21 + static_cast<int>(m_customPictures.size());
            for (const auto& [at, path] : m_customPictures)
                if (path == QString::fromStdString(file)) index = at;
            m_customPictures[index] = QString::fromStdString(file);
        }
    }
    FCustomStatusImages[code] = index;
    ++m_customVersion;
    *result = index;
}

void TOperatorChatFrame::ClearCustomStatusImages() {
    FCustomStatusImages.clear();
    m_customPictures.clear();
    ++m_customVersion;
}

QPixmap TOperatorChatFrame::OperatorPicture(const QModelIndex& index, const QSize& size) const {
    if (!index.isValid())
        return Pictures::Pixmap(QStringLiteral("phone-call"), size, VTree, Palette::OperatorCallPicture);
    const int state = index.data(OperatorTreeRole::State).toInt();
    if (state >= OperatorStatus::CustomAbove) {
        const auto it = m_customPictures.find(state - OperatorStatus::CustomAbove);
        if (it == m_customPictures.end()) return QPixmap();
        return QPixmap(it->second).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const Operator* op = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOperatorByID(
                                                   index.data(OperatorTreeRole::Id).toString().toStdString())
                                             : nullptr;
    if (!op) return QPixmap();
    const QString shape = op->type == OperatorType::Virtual         ? QStringLiteral("operator-virtual")
                          : op->type == OperatorType::WorkOrder     ? QStringLiteral("operator-work-order")
                          : op->type == OperatorType::Administrator ? QStringLiteral("operator-admin")
                                                                    : QStringLiteral("operator-person");
    QColor ink = Palette::TextDisabled;  // off line
    switch (state) {
        case OperatorStatus::Online:
            ink = Palette::OperatorOnline;
            break;
        case OperatorStatus::Busy:
            ink = Palette::OperatorBusy;
            break;
        case OperatorStatus::Away:
            ink = Palette::OperatorAway;
            break;
        case OperatorStatus::Invisible:
            ink = Palette::OperatorInvisible;
            break;
        case OperatorStatus::TakingCalls:
        case OperatorStatus::ChatsAndCalls:
            ink = Palette::OperatorOnCalls;
            break;
        default:
            break;
    }
    return Pictures::Pixmap(shape, size, VTree, ink);
}

void TOperatorChatFrame::BuildTreeMenus(OperatorTreeProxy* proxy) {
    PopupMenu_OpList = new QMenu(this);
    PopupMenu_OpList->setObjectName(QStringLiteral("PopupMenu_OpList"));
    NCloseOp = PopupMenu_OpList->addAction(OpChatText::Q(10014, "关闭客服"));
    connect(NCloseOp, &QAction::triggered, this, &TOperatorChatFrame::NCloseOpClick);

    PopupMenuTreeViewGroup = new QMenu(this);
    PopupMenuTreeViewGroup->setObjectName(QStringLiteral("PopupMenuTreeViewGroup"));
    auto* sortGroup = new QActionGroup(this);
    auto* filterGroup = new QActionGroup(this);
    auto radio = [this](QActionGroup* group, const QString& text) {
        QAction* a = PopupMenuTreeViewGroup->addAction(text);
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    MenuitemGroupSortByChatCount = radio(sortGroup, OpChatText::Q(10011, "按对话数排序"));
    MenuitemGroupSortByState = radio(sortGroup, OpChatText::Q(10012, "按状态排序"));
    MenuitemGroupSortByState->setChecked(true);
    PopupMenuTreeViewGroup->addSeparator();
    MenuItemGroupAll = radio(filterGroup, OpChatText::Q(10001, "显示所有客服"));
    MenuItemGroupNotOffline = radio(filterGroup, OpChatText::Q(10005, "不显示\"离线\"客服"));
    MenuItemGroupOnline = radio(filterGroup, OpChatText::Q(10006, "只显示\"在线\"客服"));
    MenuItemGroupBusy = radio(filterGroup, OpChatText::Q(10003, "只显示\"忙碌\"客服"));
    MenuItemGroupAway = radio(filterGroup, OpChatText::Q(10002, "只显示\"离开\"客服"));
    MenuItemGroupHide = radio(filterGroup, OpChatText::Q(10004, "只显示\"隐身\"客服"));
    MenuItemGroupOnline->setChecked(true);
    for (QAction* a : sortGroup->actions())
        connect(a, &QAction::triggered, this, [this, proxy] {
            proxy->invalidate();
            proxy->sort(0);
            if (proxy->rowCount() > 0) VTree->setCurrentIndex(proxy->index(0, 0));
        });
    for (QAction* a : filterGroup->actions())
        connect(a, &QAction::triggered, this, [this] { SearchBoxFrame->edtSearch->clear(); });
    connect(PopupMenuTreeViewGroup, &QMenu::aboutToShow, this,
            [this] { MenuItemGroupHide->setVisible(IsAdministrator()); });
    connect(btnSetting, &QToolButton::clicked, this, [this] {
        PopupMenuTreeViewGroup->popup(btnSetting->mapToGlobal(QPoint(0, btnSetting->height())));
    });
    connect(btnSwitch, &QToolButton::clicked, this, &TOperatorChatFrame::btnSwitchClick);
    connect(btnExpand, &QToolButton::clicked, this, &TOperatorChatFrame::btnExpandClick);
    connect(btnFreshChatCount, &QToolButton::clicked, this, [] {
        if (CurrentAgentFaces()) CurrentAgentFaces().operators->ActionFreshChaterCount();
    });
}
