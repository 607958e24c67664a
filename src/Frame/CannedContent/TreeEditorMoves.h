#pragma once
// The moves of a tree editor carried out on both sides: the editor's working list (folders of
// type `Dir` holding `dirs` and `items` as owned lists, every entry knowing its `owner`) and the
// model's nodes that show it, so the two always agree.

#include <QModelIndex>
#include <QPoint>
#include <algorithm>
#include <memory>
#include <vector>

#include "TreeEditorModel.h"

namespace TreeEditorMoves {

using Node = TTreeEditorModel::Node;

// Where a folder dragged onto another folder goes, as the move menu offers.
enum class FolderPlace { ToTop, InFront, ToBottom, AsChild };

template <typename T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* entry, int* at = nullptr) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == entry) {
            std::unique_ptr<T> owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            if (at) *at = static_cast<int>(i);
            return owned;
        }
    return nullptr;
}

template <typename T>
int IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* entry) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == entry) return static_cast<int>(i);
    return -1;
}

// The node selected when `node` goes: the next one in its folder, else the one before, else the
// folder itself (none at the top level).
inline Node* NeighbourOf(const TTreeEditorModel& model, const Node* node) {
    const Node* parent = node->parent;
    const int row = node->Row();
    if (row + 1 < static_cast<int>(parent->children.size())) return parent->children[row + 1].get();
    if (row > 0) return parent->children[row - 1].get();
    if (parent != model.Root()) return const_cast<Node*>(parent);
    return nullptr;
}

// Where the move menu of a folder dropped on `target` opens, in global coordinates.
inline QPoint MoveMenuPoint(const TTreeEditorView& view, const QModelIndex& target) {
    const QPoint at = view.LastDropPoint().isNull() ? view.visualRect(target).center() : view.LastDropPoint();
    return view.viewport()->mapToGlobal(at);
}

// Moves a folder node as the move menu's choice says.
inline void PlaceFolderNode(TTreeEditorModel& model, Node* dragged, Node* target, FolderPlace place) {
    switch (place) {
        case FolderPlace::ToTop:
            model.MoveNode(dragged, target->parent, 0);
            break;
        case FolderPlace::InFront:
            model.MoveNode(dragged, target->parent, target->Row());
            break;
        case FolderPlace::ToBottom:
            model.MoveNode(dragged, target->parent, -1);
            break;
        case FolderPlace::AsChild:
            model.MoveNode(dragged, target, -1);
            break;
    }
}

template <typename Dir, typename Item>
struct OwnedTree {
    // Takes the entry of a node that has been removed out of its owner's list.
    static void TakeOutData(void* item, bool isDir) {
        if (isDir) {
            auto* dir = static_cast<Dir*>(item);
            if (dir->owner) TakeOut(dir->owner->dirs, static_cast<const Dir*>(dir));
        } else {
            auto* entry = static_cast<Item*>(item);
            if (entry->owner) TakeOut(entry->owner->items, static_cast<const Item*>(entry));
        }
    }

    // Deletes the node that shows item (a folder with all it holds) and the entry itself, the
    // neighbour selected in view first; deleting names the entry meanwhile, so that leaving it
    // is never refused. False when no node shows it any more.
    static bool Delete(TTreeEditorModel& model, QTreeView* view, void* item, void*& deleting) {
        Node* node = model.FindByItem(item);
        if (!node) return false;
        Node* next = NeighbourOf(model, node);
        deleting = item;
        if (next) model.SelectIn(view, next);
        const bool isDir = node->isDir;
        model.RemoveNode(node);
        deleting = nullptr;
        TakeOutData(item, isDir);
        return true;
    }

    // An entry dropped on a folder goes to its end; dropped on an entry, in front of it.
    static bool DropEntry(TTreeEditorModel& model, Node* dragged, Node* target) {
        auto* entry = static_cast<Item*>(dragged->item);
        if (!entry->owner) return false;
        Dir* into = nullptr;
        int at = -1;
        if (target->isDir) {
            into = static_cast<Dir*>(target->item);
        } else {
            auto* other = static_cast<Item*>(target->item);
            if (!other->owner) return false;
            into = other->owner;
        }
        std::unique_ptr<Item> owned = TakeOut(entry->owner->items, static_cast<const Item*>(entry));
        if (!owned) return false;
        if (!target->isDir) at = std::max(0, IndexIn(into->items, static_cast<const Item*>(target->item)));
        owned->owner = into;
        if (at < 0)
            into->items.push_back(std::move(owned));
        else
            into->items.insert(into->items.begin() + at, std::move(owned));
        if (target->isDir)
            model.MoveNode(dragged, target, -1);
        else
            model.MoveNode(dragged, target->parent, target->Row());
        return true;
    }

    // A folder moved by the move menu onto another folder; false when the lists refuse it.
    static bool MoveFolder(TTreeEditorModel& model, Node* dragged, Node* target, FolderPlace place) {
        auto* dir = static_cast<Dir*>(dragged->item);
        auto* onto = static_cast<Dir*>(target->item);
        if (!dir->owner || !onto->owner) return false;
        std::unique_ptr<Dir> owned = TakeOut(dir->owner->dirs, static_cast<const Dir*>(dir));
        if (!owned) return false;
        Dir* into = place == FolderPlace::AsChild ? onto : onto->owner;
        int at = static_cast<int>(into->dirs.size());
        if (place == FolderPlace::ToTop) at = 0;
        if (place == FolderPlace::InFront)
            at = std::max(0, IndexIn(into->dirs, static_cast<const Dir*>(onto)));
        owned->owner = into;
        into->dirs.insert(into->dirs.begin() + at, std::move(owned));
        PlaceFolderNode(model, dragged, target, place);
        return true;
    }
};

}  // namespace TreeEditorMoves
