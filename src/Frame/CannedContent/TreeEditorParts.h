#pragma once
// Parts the canned-content tree editors build and run alike: the buttons of their top row, the
// title row that works the expand button, the expand switch, the move menu of a folder dropped
// on a folder, the refusal to leave a node without a title, the busy cursor of an upload, and
// the file dialogs and list files of import and export, the filtered filling of a tree. What differs between
// the editors (texts, names, extra checks) is passed in.

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "Frame/CannedContent/TreeEditorMoves.h"

class QAbstractButton;
class QAction;
class QEvent;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QObject;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;
class TImageButton;
class TPopupBottomFrame;
class TSearchBoxFrame;

namespace TreeEditorParts {

using Node = TTreeEditorModel::Node;
using TreeEditorMoves::FolderPlace;

// The white background of the canned-content windows and their panels.
void FillWhite(QWidget* widget);

// A caption that is also the tip (actions, buttons, labels).
template <typename Captioned>
void SetCaption(Captioned* target, const QString& text) {
    target->setText(text);
    target->setToolTip(text);
}

// A button of an editor's top row: it takes no focus, so the tree keeps it. A minimum width of
// 0 leaves the width to the caption.
QPushButton* ToolButton(QWidget* parent, const char* name, int minimumWidth = 0);

// The import/export drop-down of an editor's top row; the caller gives it its menu and caption.
QToolButton* ImportExportButton(QWidget* parent, const char* name);

// The title row over the tree lights up under the mouse, and a left click on it works the
// expand button. True when the event is used up.
bool TitleRowEvent(QWidget* titleRow, QAbstractButton* expand, QEvent* event);

// An add or delete action and the top-row button that triggers it.
using ActionButton = std::pair<QPushButton*, QAction*>;
// The add and delete actions for the current node (none: only a new folder) and their buttons.
void EnableTreeActions(const Node* current, ActionButton newFolder, ActionButton newSubFolder,
                       ActionButton newItem, ActionButton remove);

// The four actions of an editor (also in its menus), each running its step when triggered.
struct TreeActions {
    QAction* newItem = nullptr;
    QAction* newFolder = nullptr;
    QAction* newSubFolder = nullptr;
    QAction* remove = nullptr;
    void HandOut(QAction*& item, QAction*& folder, QAction*& subFolder, QAction*& del) const {
        item = newItem, folder = newFolder, subFolder = newSubFolder, del = remove;
    }
};
TreeActions MakeTreeActions(QObject* owner, std::function<void()> newItem, std::function<void()> newFolder,
                            std::function<void()> newSubFolder, std::function<void()> remove);

// Puts the top row's buttons into the row in order, each triggering its action; with
// followEnabled a button is enabled whenever its action is.
void BindTopRow(QHBoxLayout* row, std::initializer_list<ActionButton> bound, bool followEnabled);

// The column of a titled editor part in panel: no margins, the label (made, named) on top.
QVBoxLayout* LabelledColumn(QWidget* panel, const char* labelName, QLabel*& label);
// An editor's text box: Tab moves the focus on instead of writing a tab.
QPlainTextEdit* EditorMemo(QWidget* parent, const char* name);
// Tab goes through widgets in the order given.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);
// A Tab, Backtab or Esc press: a page list that ignores keys still passes these on, to move the
// focus or to close the window.
bool KeyLeavesList(const QEvent* event);
// Return and Enter write no line into memo: a name is one line.
void KeepOneLine(QPlainTextEdit* memo);
// text without its line breaks (a pasted name), as a name is stored.
QString OneLine(QString text);
// A panel (made, named) of owner holding a labelled column of such a text box.
QWidget* LabelledMemo(QWidget* owner, const char* panelName, const char* labelName, QLabel*& label,
                      const char* memoName, QPlainTextEdit*& memo);

// The tree and the text boxes draw a one-pixel border of the style sheet (whole lines at every
// scale) on white.
void DrawBorders(std::initializer_list<QWidget*> widgets);

// An editor's column (its row of buttons, the tree and the editors beside it, the bottom bar),
// and the row of the tree and the editors, added to the column where it stands.
QVBoxLayout* EditorColumn(QWidget* editor);
QHBoxLayout* AddMiddleRow(QVBoxLayout* column);

// The bar of confirm and cancel buttons at the bottom of an editor, added to its column.
TPopupBottomFrame* AddBottomBar(QWidget* editor, QVBoxLayout* column);

// The search box filters as the operator types (typed), Enter runs the search at once (search,
// if given), its clear button empties it.
void BindSearchBox(QWidget* context, TSearchBoxFrame* box, std::function<void()> typed,
                   std::function<void()> search);

// The search box's clear button shows (with its tip) while the box holds a search: neither
// empty nor its prompt. Returns the box's text.
QString ShowClearButton(TSearchBoxFrame* box, const QString& prompt, const QString& clearTip);

// A right click on the tree makes the row under the mouse current, then then(at) runs if given.
void SelectOnRightClick(QWidget* context, QTreeView* view, std::function<void(const QPoint&)> then);

// The expand button over the tree: its picture shows what a click does, its tip is given by the
// editor for each state.
class ExpandSwitch {
public:
    // tip(expanded) is the tip shown while the tree is (expanded) or is not; followTip: the tip
    // also follows the tree when the operator opens or closes folders. A click on the button
    // toggles, the view's folders opening or closing are followed.
    void Bind(const TTreeEditorModel* model, QTreeView* view, TImageButton* button, QWidget* context,
              std::function<QString(bool expanded)> tip, bool followTip);

    bool IsExpanded() const { return m_expanded; }
    // A click on the button: every folder opens, or every folder closes.
    void Toggle();
    // Opens (or closes) every folder, whatever the button showed.
    void Show(bool expand);
    // The tree was opened or closed by hand: expanded while any top-level folder is open (or the
    // tree is empty).
    void Follow();
    void ShowPicture(bool expanded);

private:
    const TTreeEditorModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    TImageButton* m_button = nullptr;
    QWidget* m_context = nullptr;
    std::function<QString(bool)> m_tip;
    bool m_followTip = false;
    bool m_expanded = false;
    bool m_busy = false;  // the switch itself opens or closes the folders
};

// The move menu of a folder dropped on another folder, in the order of its entries.
struct FolderMoveMenu {
    QMenu* menu = nullptr;
    QAction* toTop = nullptr;
    QAction* inFront = nullptr;
    QAction* toBottom = nullptr;
    QAction* asChild = nullptr;
    QAction* cancel = nullptr;
    // Gives the menu and its entries to the editor's members.
    void HandOut(QMenu*& m, QAction*& top, QAction*& front, QAction*& bottom, QAction*& child,
                 QAction*& no) const {
        m = menu, top = toTop, front = inFront, bottom = toBottom, child = asChild, no = cancel;
    }
};
// The menu's entries get their texts from the editor; a choice but cancel calls choose.
FolderMoveMenu BuildFolderMoveMenu(QWidget* owner, const char* objectName,
                                   std::function<void(FolderPlace)> choose);

// A folder dropped on another folder waits for the move menu's choice; the two are remembered
// by their entries, since the tree may be filled again meanwhile.
class PendingFolderMove {
public:
    // Remembers the move and opens the menu where the folder was dropped.
    void Open(QMenu* menu, const TTreeEditorView& view, const TTreeEditorModel& model, const Node* dragged,
              const Node* target);
    // The waiting move's folder nodes, found again; the move is forgotten. False when either is
    // gone or not a folder.
    bool Take(const TTreeEditorModel& model, Node*& dragged, Node*& target);
    void Forget() { m_dragged = m_target = nullptr; }

private:
    void* m_dragged = nullptr;
    void* m_target = nullptr;
};

// What a drop on a tree of owned lists did.
enum class DropDone { Refused, MenuOpen, Moved };

// A node of an owned tree dropped on another: a folder on a folder waits for the move menu's
// choice; an entry moves at once, both in its lists and in the tree, and is scrolled to.
template <typename Dir, typename Item>
DropDone DropOwned(TTreeEditorModel& model, TTreeEditorView& view, QMenu* moveMenu,
                   PendingFolderMove& pending, Node* dragged, Node* target) {
    if (!dragged || !target || !dragged->item || !target->item) return DropDone::Refused;
    if (dragged->isDir) {
        if (!target->isDir) return DropDone::Refused;
        pending.Open(moveMenu, view, model, dragged, target);
        return DropDone::MenuOpen;
    }
    if (!TreeEditorMoves::OwnedTree<Dir, Item>::DropEntry(model, dragged, target)) return DropDone::Refused;
    view.scrollTo(model.IndexOf(dragged));
    return DropDone::Moved;
}

// The move menu's choice for the folder waiting in pending, checked again by the model's drop
// rule (the tree may have changed meanwhile); true when the folder moved.
template <typename Dir, typename Item>
bool MoveOwnedFolder(TTreeEditorModel& model, QTreeView& view, PendingFolderMove& pending,
                     FolderPlace place) {
    Node* dragged = nullptr;
    Node* target = nullptr;
    if (!pending.Take(model, dragged, target) || !model.AcceptDrop || !model.AcceptDrop(dragged, target))
        return false;
    if (!TreeEditorMoves::OwnedTree<Dir, Item>::MoveFolder(model, dragged, target, place)) return false;
    view.scrollTo(model.IndexOf(dragged));
    return true;
}

// Adds dir's entries, then its folders (each opened in view), under node. With an active filter
// (lower case) an entry stays when its title or content holds it or while matched (its folder's
// name held it); a folder stays when its name holds the filter or when it keeps something.
// texts(entry) gives an entry's title and content; fits(content) false stops this folder's
// filling. 1 when something was added, 0 when nothing, -1 when fits stopped it.
template <typename Dir, typename Texts, typename Fits>
int FillFiltered(TTreeEditorModel& model, QTreeView& view, Dir* dir, Node* node, bool matched,
                 const QString& filter, bool active, const Texts& texts, const Fits& fits) {
    int result = 0;
    for (const auto& item : dir->items) {
        const auto [title, content] = texts(*item);
        if (!matched && active && !title.toLower().contains(filter) && !content.toLower().contains(filter))
            continue;
        if (!fits(content)) return -1;
        model.AddNode(node, false, item.get(), title, content);
        result = 1;
    }
    for (const auto& sub : dir->dirs) {
        const QString name = QString::fromStdString(sub->na);
        Node* child = model.AddNode(node, true, sub.get(), name, name);
        const bool childMatched = matched || (active && name.toLower().contains(filter));
        if (FillFiltered(model, view, sub.get(), child, childMatched, filter, active, texts, fits) != 1 &&
            active)
            model.RemoveNode(child);
        else
            result = 1;
    }
    if (node) view.expand(model.IndexOf(node));
    return result;
}

// A node may not be left while its title is empty. When the operator leaves such a node (not the
// one being deleted) it is selected again once the view is done, and then named(isDir) runs.
// guard is held from the refusal until the node is selected again. True when refused.
bool HoldUntitledNode(QObject* context, const TTreeEditorModel& model, QTreeView* view,
                      const QModelIndex& current, const QModelIndex& previous, const void* deleting,
                      bool& guard, std::function<void(bool isDir)> named);

// Shows the wait cursor while busy; false when busy was so already.
bool SwitchBusyCursor(bool& busy, bool on);

// Runs the dialog, open names it meanwhile (for tests); the chosen file, or empty.
QString RunFileDialog(QFileDialog& dialog, QPointer<QFileDialog>& open);
// Whether the file may be written: it is new, or the operator agrees to replace it. The question
// names the file at its "%s".
bool MayWriteFile(const QString& file, QString question, const std::string& caption);

// Whether the file's suffix names the kind ("xml"; "xls" also takes "xlsx").
bool HasSuffixOf(const QString& file, const char* kind);
// The file dialog's filter of the Excel workbooks: both kinds under the one name.
QString WorkbookFilter(const QString& name);
// Opens the address of a workbook the service made in the operator's browser. Where no browser
// opens it, the address goes to the clipboard and the notice (the address at its "%s") tells
// the operator where the workbook is and what to do.
void OpenExportedWorkbook(const std::string& address, QString notice, const std::string& caption);

// A list file is UTF-8 text of a bounded size; anything else is not one of ours and would only
// carry broken text into an upload. False (and why, when asked) when the file is none.
bool ReadListFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes,
                  std::string* why = nullptr);

}  // namespace TreeEditorParts
