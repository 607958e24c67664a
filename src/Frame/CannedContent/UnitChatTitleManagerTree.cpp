// The business-subject manager's tree: filling from the current set, names, adding, deleting,
// renaming, leaving a node, button states, drag and drop with the move menu, search, expand.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "Controls/ControlPictures.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/ChatTitleManagerText.h"
#include "Frame/CannedContent/TreeEditorMoves.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using DirItem = Subject::SubjectDirItem;
using SubjectEntry = Subject::SubjectItem;

// The last search, kept for the process; the tests forget it
// (tests/Frame/CannedContent/ChatTitleManagerTestAccess.h).
namespace ChatTitleManagerState {

// Outlives the window. edtSearchChange also reads it as the previous search, to learn whether the
// tree may still be filtered.
QString g_lastSearchText;

}  // namespace ChatTitleManagerState

namespace {

using ChatTitleManagerState::g_lastSearchText;

using TreeEditorMoves::FolderPlace;
using TreeEditorMoves::IndexIn;
using TreeEditorMoves::TakeOut;

// The placeholder counts as no filter, because the search box can hand it over as if it were typed
// text. Without this the tree would be searched for the placeholder's own words.
bool FilterActive(const QString& filter, const QString& placeholder) {
    return !filter.isEmpty() && filter != placeholder;
}

}  // namespace

QString TChatTitleManagerForm::LastSearchText() {
    return g_lastSearchText;
}

// ---- filling --------------------------------------------------------------------------------

void TChatTitleManagerForm::ClearTree() {
    // The three are cleared together: the owner map and the pending move refer to items of the
    // nodes being removed, and the items themselves may be destroyed next. Removing nodes changes
    // the current one, so callers raise m_focusGuard around this.
    Model->Clear();
    m_owner.clear();
    m_pendingMove.Forget();
}

// Rebuilds the tree from the current set, which is the one source of what is shown. Nodes made
// earlier are gone afterwards, so callers must not keep Node pointers across this call. The
// selection ends on the first node.
void TChatTitleManagerForm::UpdateSubjectTree(const QString& filter) {
    // Painting is held back so that the view does not redraw for each added node. The catch below
    // makes sure that painting and the guard are restored even if the filling throws.
    TreeView_Subject->setUpdatesEnabled(false);
    m_focusGuard = true;
    ClearTree();
    try {
        const int page = GetPageOfListIndex(ListBoxFrameGroup->ListBoxInternal->currentRow());
        DirList* dirs = nullptr;
        if (page == 0) {
            dirs = &companySubjects->companyDirs;
        } else if (page == 1 && groupSubjects) {
            if (Subject::SubjectGroupItem* group = GetCurrentGroupItem()) dirs = &group->dirs;
        }
        // The set's top directories get no node of their own: the null parent puts their content
        // at the tree's top level. m_owner still records them as the owners of those entries,
        // which is how a move or a delete at the top level finds its list.
        if (dirs)
            for (const auto& dir : *dirs) FillSubjectDir(dir.get(), nullptr, false, filter);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatTitleManagerForm::UpdateSubjectTree catch error", e.what());
    }
    // Lowered before the selection, so that selecting the first node is handled like a choice by
    // the operator.
    m_focusGuard = false;
    TreeView_Subject->setUpdatesEnabled(true);
    if (Model->NodeCount() > 0) {
        SelectNode(Model->Root()->children.front().get());
        ShowNodeInEditors();
    } else {
        // Blocked so that clearing the box is not taken as typing by Memo_SubjectChange.
        QSignalBlocker block(Memo_Subject);
        Memo_Subject->clear();
        Edit1->clear();
    }
    UpdateExpandButton();
    ActionList1Update();
}

// Adds what dir holds below parent and tells whether at least one entry was shown. matched means
// that a directory further up fits the filter, and then everything below it is shown. With the
// filter "pay", the directory "Payment" fits, so its subject "Refund" appears although its own
// name does not fit. Names are compared in lower case, as a part of the name.
bool TChatTitleManagerForm::FillSubjectDir(DirItem* dir, Node* parent, bool matched, const QString& filter) {
    if (!dir) return false;
    const bool active = FilterActive(filter, searchPlaceholder);
    const QString needle = filter.toLower();
    bool shown = false;
    for (const auto& subject : dir->subjects) {
        // The marker stays in the set, so it is still there when the set is written; it gets no
        // node and does not count as shown.
        if (subject->name == kDeleteAllSentinel) continue;
        const QString name = chattitle::Q(subject->name);
        if (!matched && active && !name.toLower().contains(needle)) continue;
        SetNodeData(parent, false, subject.get(), name);
        // Moves and deletes need the list that holds an entry, and the entry itself does not know
        // it.
        m_owner[subject.get()] = dir;
        shown = true;
    }
    for (const auto& sub : dir->dirs) {
        const QString name = chattitle::Q(sub->name);
        // The node must exist before the recursion, because the entries below need it as their
        // parent. If nothing was shown below it under an active filter, it is taken out again;
        // this also holds for an empty directory whose own name fits. Without a filter empty
        // directories stay, so that they can be filled.
        Node* child = SetNodeData(parent, true, sub.get(), name);
        m_owner[sub.get()] = dir;
        const bool childMatched = matched || (active && name.toLower().contains(needle));
        if (!FillSubjectDir(sub.get(), child, childMatched, filter) && active)
            Model->RemoveNode(child);
        else
            shown = true;
    }
    // Leaves each filled directory open, so that search hits deep in the tree are visible at once.
    if (parent) TreeView_Subject->expand(Model->IndexOf(parent));
    return shown;
}

TChatTitleManagerForm::Node* TChatTitleManagerForm::SetNodeData(Node* parent, bool isDir, void* item,
                                                                const QString& caption) {
    return Model->AddNode(parent, isDir, item, caption, QString());
}

void TChatTitleManagerForm::SelectNode(Node* node) {
    Model->SelectIn(TreeView_Subject, node);
}

TChatTitleManagerForm::Node* TChatTitleManagerForm::GetCurrentNode() const {
    return Model->CurrentIn(TreeView_Subject);
}

// Null for an item that the tree does not show. Callers test for it before they touch the set's
// lists.
DirItem* TChatTitleManagerForm::OwnerOf(const void* item) const {
    const auto it = m_owner.find(item);
    return it == m_owner.end() ? nullptr : it->second;
}

// ---- names ----------------------------------------------------------------------------------

bool TChatTitleManagerForm::HasSameNameSibling(const Node* node, const QString& name) const {
    // The top of the tree and nodes without an item have no name to compare.
    if (!node || !node->parent || !node->item) return false;
    // An empty name stands for the node's own title. The comparison is exact, case included, and
    // does not look at the kind: a directory "A" and a subject "A" under one parent count as the
    // same name.
    const QString wanted = name.isEmpty() ? node->title : name;
    if (wanted.isEmpty()) return false;
    for (const auto& sibling : node->parent->children)
        if (sibling.get() != node && sibling->title == wanted) return true;
    return false;
}

// Tries base first and then base1, base2 and so on until no sibling has the name. With "Dir" and
// "Dir1" present, "Dir" and "Dir1" are taken and the result is "Dir2". The node itself is left
// out, so it must already be in the tree for its siblings to be seen.
QString TChatTitleManagerForm::GetNodeCatpion(const Node* node, const QString& base) const {
    if (!node) {
        LOG_WARN("GetNodeCatpion", "The pNode is NULL !");
        return base;
    }
    auto taken = [node](const QString& name) {
        if (!node->parent) return false;
        for (const auto& sibling : node->parent->children)
            if (sibling.get() != node && sibling->title == name) return true;
        return false;
    };
    QString name = base;
    for (int n = 1; taken(name); ++n) name = base + QString::number(n);
    return name;
}

// Walks up to the top and joins the titles with '/': subject C in B in A gives "A/B/C". The
// invisible root adds nothing.
QString TChatTitleManagerForm::GetNodePath(const Node* node) const {
    QStringList parts;
    for (const Node* n = node; n && n != Model->Root(); n = n->parent) parts.prepend(n->title);
    return parts.join('/');
}

// Searches depth first, a node before its children, and returns the first hit; a null node means
// the whole tree. Full paths are compared and not split at '/', so a title that contains a slash
// can still be found.
TChatTitleManagerForm::Node* TChatTitleManagerForm::FindNodeByPath(Node* node, const QString& path) const {
    if (!node) node = Model->Root();
    if (node != Model->Root() && GetNodePath(node) == path) return node;
    for (const auto& child : node->children)
        if (Node* hit = FindNodeByPath(child.get(), path)) return hit;
    return nullptr;
}

// ---- current node ---------------------------------------------------------------------------

void TChatTitleManagerForm::TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The guard is up while code clears, removes or restores nodes; those changes are not the
    // operator leaving a node.
    if (m_focusGuard) return;
    Node* left = Model->NodeOf(previous);
    // A node being deleted is exempt: its name no longer matters, and it could not be selected
    // again.
    if (left && left->item && left->item != m_deletingItem && Model->NodeOf(current) != left) {
        QString refusal;
        if (left->title.isEmpty())
            refusal = left->isDir ? chattitle::SubjectText(10036, "目录名不能为空!")
                                  : chattitle::SubjectText(10037, "业务主题不能为空!");
        else if (HasSameNameSibling(left, QString()))
            refusal = chattitle::SubjectText(10054, "同级目录中名称不能相同");
        if (!refusal.isEmpty()) {
            // The node may not be left until it is fixed: it is selected again.
            m_focusGuard = true;
            // The view is still changing its current node here, so the way back waits until the
            // event loop runs again. The node is looked up by its item, since the tree may have
            // been rebuilt by then. Until then the guard stays up, which also stops
            // Memo_SubjectChange from writing text into the wrong node. The message comes last,
            // once selection, editors and buttons agree again.
            QTimer::singleShot(0, this, [this, item = left->item, refusal] {
                Node* back = Model->FindByItem(item);
                if (back) SelectNode(back);
                m_focusGuard = false;
                if (!back) return;
                ShowNodeInEditors();
                ActionList1Update();
                ShowBox(refusal, 3);
            });
            return;
        }
    }
    ShowNodeInEditors();
    ActionList1Update();
}

// Fills the editors from the current node. It changes no data, so it can be called again after any
// selection.
void TChatTitleManagerForm::ShowNodeInEditors() {
    Node* n = GetCurrentNode();
    if (!n) {
        QSignalBlocker block(Memo_Subject);
        Memo_Subject->clear();
        btnSetDefault->setEnabled(false);
        return;
    }
    if (!n->item) return;
    const bool companyPage = currentIndex.parentIndex == 0;
    if (n->isDir) {
        Label_Subject->setText(chattitle::SubjectText(10048, "目录名:"));
        Label1->hide();
        Edit1->hide();
        btnSetDefault->setEnabled(false);
    } else {
        Label_Subject->setText(chattitle::SubjectText(10049, "主题名称:"));
        Label1->show();
        Edit1->show();
        btnSetDefault->setEnabled(true);
    }
    // Equal text is not set again, because that would throw the cursor back to the start while the
    // operator types. The blocked signal keeps a set text from coming back as an edit.
    if (Memo_Subject->toPlainText() != n->title) {
        QSignalBlocker block(Memo_Subject);
        Memo_Subject->setPlainText(n->title);
    }
    // Must come after the branch above, which shows the default-subject controls for a subject: a
    // default exists only on the company page, so a group page hides them again.
    if (!companyPage) {
        Label1->hide();
        Edit1->hide();
        btnSetDefault->setVisible(false);
    } else {
        btnSetDefault->setVisible(true);
    }
}

// A new directory is allowed with no current node, or an empty tree could never get its first one.
// A subdirectory or a subject needs a directory to go into, and deleting needs a node. With a
// subject selected only delete is on. Read-only turns all four off.
void TChatTitleManagerForm::ActionList1Update() {
    const Node* n = GetCurrentNode();
    bool dir = !n || n->isDir;
    bool sub = n && n->isDir;
    bool subject = n && n->isDir;
    bool del = n != nullptr;
    if (m_readOnly) dir = sub = subject = del = false;
    AddDir->setEnabled(dir);
    btnAddSubdir->setEnabled(sub);
    Button9->setEnabled(subject);
    btnDelete->setEnabled(del);
    if (n && n->item)
        Label_Subject->setText(n->isDir ? chattitle::SubjectText(10048, "目录名:")
                                        : chattitle::SubjectText(10049, "主题名称:"));
}

// ---- editing --------------------------------------------------------------------------------

void TChatTitleManagerForm::Memo_SubjectChange() {
    if (m_focusGuard) return;
    Node* n = GetCurrentNode();
    if (!n || !n->item) return;
    const QString text = Memo_Subject->toPlainText();
    if (text == n->title) return;
    // item is an untyped pointer, and isDir alone tells what it points to; the wrong cast would
    // write into the wrong kind of object.
    if (n->isDir)
        static_cast<DirItem*>(n->item)->name = text.toStdString();
    else
        static_cast<SubjectEntry*>(n->item)->name = text.toStdString();
    Model->SetTitle(n, text);
}

// list must be one of into's own lists, because m_owner records into as the place where later
// moves and deletes look for the entry.
template <typename Entry>
TChatTitleManagerForm::Node* TChatTitleManagerForm::AddNamedEntry(std::vector<std::unique_ptr<Entry>>& list,
                                                                  DirItem* into, Node* parentNode, bool isDir,
                                                                  const QString& base) {
    auto owned = std::make_unique<Entry>();
    Entry* item = owned.get();
    // The node comes first, without a title: GetNodeCatpion needs it in its place among the
    // siblings. The name found then goes to both the entry and the node.
    Node* n = SetNodeData(parentNode, isDir, item, QString());
    const QString name = GetNodeCatpion(n, base);
    item->name = name.toStdString();
    Model->SetTitle(n, name);
    // Only the owning pointer moves into the list; the entry stays where it is in memory. So item,
    // which the node and m_owner hold, remains valid even when the list grows.
    list.push_back(std::move(owned));
    m_owner[item] = into;
    return n;
}

void TChatTitleManagerForm::actAddChatTitleExecute() {
    Node* current = GetCurrentNode();
    if (!current || m_readOnly) return;
    try {
        // A subject goes only into a directory; with a subject selected nothing is added.
        auto* parentDir = current->isDir ? static_cast<DirItem*>(current->item) : nullptr;
        if (!parentDir) return;
        Node* n = AddNamedEntry(parentDir->subjects, parentDir, current, false,
                                chattitle::SubjectText(10031, "新建业务主题"));
        TreeView_Subject->expand(Model->IndexOf(current));
        SelectNode(n);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatTitleManagerForm::Button9Click:", e.what());
    }
    ActionList1Update();
}

void TChatTitleManagerForm::AddDirectory(DirItem* into, Node* parentNode, const char* where) {
    try {
        Node* n =
            AddNamedEntry(into->dirs, into, parentNode, true, chattitle::SubjectText(10002, "新建目录"));
        SelectNode(n);
        TreeView_Subject->expandRecursively(Model->IndexOf(n));
    } catch (const std::exception& e) {
        LOG_ERROR(where, e.what());
    }
    ActionList1Update();
}

void TChatTitleManagerForm::actSubDirExecute() {
    Node* current = GetCurrentNode();
    if (!current || m_readOnly) return;
    auto* parentDir = current->isDir ? static_cast<DirItem*>(current->item) : nullptr;
    if (!parentDir) return;
    AddDirectory(parentDir, current, "TChatTitleManagerForm::Button8Click:");
}

// Adds a directory beside the current node, while actSubDirExecute adds one inside it. With B in A
// selected, the new one goes into A; with A itself selected, it goes to the top level.
void TChatTitleManagerForm::actDirExecute() {
    if (m_readOnly) return;
    DirList* top = GetTopDirList();
    Node* current = GetCurrentNode();
    Node* parentNode = current ? current->parent : nullptr;
    // The model's root and a null parent both mean the top level; one form is used from here on.
    if (parentNode == Model->Root()) parentNode = nullptr;
    // The directory that takes the new one: the parent's, or the set's root for the top level.
    DirItem* into = nullptr;
    if (parentNode) {
        into = parentNode->isDir ? static_cast<DirItem*>(parentNode->item) : nullptr;
    } else if (top) {
        // A set without a root directory gets one first, since the top level's entries are kept
        // inside it.
        if (top->empty()) top->push_back(std::make_unique<DirItem>());
        into = top->front().get();
    }
    if (!into) return;  // nowhere to keep it (a group page without a group)
    AddDirectory(into, parentNode,
                 current ? "TChatTitleManagerForm::AddDirClick2:" : "TChatTitleManagerForm::AddDirClick3:");
}

// Only puts the subject's path into the box. ActionOKExecute stores it, when it finds the text
// different from the loaded default.
void TChatTitleManagerForm::actDefaultExecute() {
    const Node* n = GetCurrentNode();
    if (!n || n->isDir || !n->item) return;
    Edit1->setText(GetDefaultSubjectText(GetNodePath(n)));
}

void TChatTitleManagerForm::actDelExecute() {
    Node* current = GetCurrentNode();
    if (!current || !current->item || m_readOnly) return;
    const QString question = current->isDir
                                 ? chattitle::SubjectText(10033, "该结点及其所有子结点都将被删除,是否确定?")
                                 : chattitle::SubjectText(10032, "您确定要删除该主题?");
    // The item is kept instead of the node: events still run while the question shows, and the
    // tree may be rebuilt meanwhile. After the answer the node is looked up again, and if it is
    // gone nothing is deleted. Any answer but 1 cancels.
    void* item = current->item;
    if (ShowCustomMessageBox(question.toStdString(), chattitle::Caption(), 10) != 1) return;
    Node* node = Model->FindByItem(item);
    if (!node) return;
    // Found before the removal, because afterwards the node has no place from which to look for a
    // neighbour.
    Node* next = TreeEditorMoves::NeighbourOf(*Model, node);
    DirItem* owner = OwnerOf(item);
    const bool isDir = node->isDir;
    // The nodes of a deleted directory go with it; forget where their items lived.
    std::vector<const Node*> stack{node};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        m_owner.erase(n->item);
        for (const auto& c : n->children) stack.push_back(c.get());
    }
    // Without these two, removing a node with an empty or repeated name would count as leaving it
    // and bring up the refusal. The node goes before its item is destroyed, so that the tree at no
    // time points to a dead entry.
    m_deletingItem = item;
    m_focusGuard = true;
    Model->RemoveNode(node);
    m_focusGuard = false;
    m_deletingItem = nullptr;
    try {
        // The item leaves its directory and is destroyed, a directory with all it holds.
        if (owner && isDir)
            TakeOut(owner->dirs, static_cast<const DirItem*>(item));
        else if (owner)
            TakeOut(owner->subjects, static_cast<const SubjectEntry*>(item));
    } catch (const std::exception& e) {
        LOG_ERROR("TChatTitleManagerForm::Button10Click1:", e.what());
    }
    if (next) {
        SelectNode(next);
        ShowNodeInEditors();
    }
    ActionList1Update();
    if (Model->NodeCount() == 0) {
        QSignalBlocker block(Memo_Subject);
        Memo_Subject->clear();
    }
}

// ---- drag and drop --------------------------------------------------------------------------

bool TChatTitleManagerForm::AcceptDrop(Node* dragged, Node* target) const {
    // The move menu opens after the drop, so MoveDirectory asks this a second time before it acts.
    return !m_readOnly && TTreeEditorModel::DefaultAcceptDrop(dragged, target);
}

// A subject is moved at once: to the end of a directory it is dropped on, or in front of a subject
// it is dropped on. A directory only opens the move menu, and MoveDirectory does the work when the
// operator has chosen.
bool TChatTitleManagerForm::DropOn(Node* dragged, Node* target) {
    if (!dragged || !target || !dragged->item || !target->item) return false;
    if (dragged->isDir) {
        if (!target->isDir) return false;
        m_pendingMove.Open(PopupMenu_Move, *TreeView_Subject, *Model, dragged, target);
        return true;
    }
    auto* subject = static_cast<SubjectEntry*>(dragged->item);
    DirItem* from = OwnerOf(subject);
    if (target->isDir) {
        auto* dir = static_cast<DirItem*>(target->item);
        if (from) {
            std::unique_ptr<SubjectEntry> owned =
                TakeOut(from->subjects, static_cast<const SubjectEntry*>(subject));
            if (owned) {
                dir->subjects.push_back(std::move(owned));
                m_owner[subject] = dir;
            }
        }
        Model->MoveNode(dragged, target, -1);
    } else {
        auto* other = static_cast<SubjectEntry*>(target->item);
        DirItem* into = OwnerOf(other);
        if (from && into) {
            std::unique_ptr<SubjectEntry> owned =
                TakeOut(from->subjects, static_cast<const SubjectEntry*>(subject));
            if (owned) {
                // Looked up after the subject has left its old list, since within one list that
                // shifts the places. For a, b, c with a dropped on c, the list is first b, c; c is
                // then at 1, and the result is b, a, c.
                const int at = std::max(0, IndexIn(into->subjects, static_cast<const SubjectEntry*>(other)));
                into->subjects.insert(into->subjects.begin() + at, std::move(owned));
                m_owner[subject] = into;
            }
        }
        Model->MoveNode(dragged, target->parent, target->Row());
    }
    TreeView_Subject->scrollTo(Model->IndexOf(dragged));
    ActionList1Update();
    return true;
}

void TChatTitleManagerForm::MoveDirectory(FolderPlace placement) {
    Node* dragged = nullptr;
    Node* target = nullptr;
    // Take hands back the two nodes of the waiting drop; if it cannot, nothing moves.
    if (!m_pendingMove.Take(*Model, dragged, target) || !AcceptDrop(dragged, target)) return;
    // The tree moves first; the set follows where its lists allow.
    TreeEditorMoves::PlaceFolderNode(*Model, dragged, target, placement);
    TreeView_Subject->scrollTo(Model->IndexOf(dragged));
    auto* dir = static_cast<DirItem*>(dragged->item);
    auto* onto = static_cast<DirItem*>(target->item);
    DirItem* from = OwnerOf(dir);
    DirItem* ontoOwner = OwnerOf(onto);
    // As a child the directory goes into the target itself; with any other placement it becomes
    // the target's sibling and goes into the directory that holds the target.
    DirItem* into = placement == FolderPlace::AsChild ? onto : ontoOwner;
    if (from && into) {
        std::unique_ptr<DirItem> owned = TakeOut(from->dirs, static_cast<const DirItem*>(dir));
        if (owned) {
            // The end of the list is the usual place, and it is measured after the directory was
            // taken out. ToTop gives 0. InFront takes the target's place in the shortened list:
            // for A, B, C with C put in front of B, the list is A, B, the place is 1 and the
            // result is A, C, B.
            int at = static_cast<int>(into->dirs.size());
            if (placement == FolderPlace::ToTop) at = 0;
            if (placement == FolderPlace::InFront)
                at = std::max(0, IndexIn(into->dirs, static_cast<const DirItem*>(onto)));
            into->dirs.insert(into->dirs.begin() + at, std::move(owned));
            // Needed for the next move or delete, which would otherwise look in the old
            // directory's list. The entries below keep their owner, since they moved along inside
            // it.
            m_owner[dir] = into;
        }
    }
    ActionList1Update();
}

// ---- search and expand ----------------------------------------------------------------------

void TChatTitleManagerForm::edtSearchChange() {
    const QString text = SearchBoxFrame->edtSearch->text().trimmed();
    const bool active = FilterActive(text, searchPlaceholder);
    SearchBoxFrame->btnClear->setToolTip(active ? chattitle::SubjectText(10061, "清除") : QString());
    // Image 1, the clear picture, while a search is active; image 0, the search picture, else.
    if (active)
        SearchBoxFrame->btnClear->SetPictures(
            Pictures::Pixmap("close", QSize(14, 14), this, Palette::TextDisabled),
            Pictures::Pixmap("close", QSize(14, 14), this, Palette::Accent));
    else
        SearchBoxFrame->btnClear->SetPictures(
            ControlPictures::Make(ControlPictures::Glyph::Search, 14, Palette::TextDisabled),
            ControlPictures::Make(ControlPictures::Glyph::Search, 14, Palette::Accent));
    // The second test covers the step from a search back to none: going from "pay" to an empty box
    // must bring the full tree back. If neither text filters, as when only spaces are typed, the
    // tree is left alone, because a rebuild would move the selection to the first node.
    if (active || FilterActive(g_lastSearchText, searchPlaceholder)) UpdateSubjectTree(text);
    // Must follow the test above, which still needs the previous text.
    if (text != g_lastSearchText) g_lastSearchText = text;
}

void TChatTitleManagerForm::UpdateExpandButton() {
    m_expand.Follow();
}
