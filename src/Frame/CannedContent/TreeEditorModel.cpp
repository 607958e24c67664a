/*
 * Holds a tree of owned nodes behind Qt's item-model interface, with the view and the left column
 * that show it. An index carries a raw Node pointer, and the invalid index stands for the
 * invisible root. A drag starts in startDrag, where mimeData writes the node's path of rows;
 * dragMoveEvent and dropEvent hand that data back to the model, which resolves it with DraggedNode
 * and asks AcceptDrop. The move itself is left to the DropOn callback, which has to change the
 * tree through methods such as MoveNode, so that the views are told.
 */
#include "Frame/CannedContent/TreeEditorModel.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "ui/Palette.h"

// Searched for among the siblings at each call, so inserts and moves have no stored row to
// renumber. The root gives 0, a node its parent does not hold gives -1.
int TTreeEditorModel::Node::Row() const {
    if (!parent) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return static_cast<int>(i);
    return -1;
}

TTreeEditorModel::TTreeEditorModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {
    // Lets hasChildren answer true for the invalid index even while the tree is empty.
    m_root->isDir = true;
}

TTreeEditorModel::~TTreeEditorModel() = default;

// An index of another model gives null, since its internal pointer would not be a Node. The
// invalid index gives null too, not the root; callers that mean the top level put in m_root
// themselves.
TTreeEditorModel::Node* TTreeEditorModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    return static_cast<Node*>(index.internalPointer());
}

// Null and the root both give the invalid index, Qt's name for the top level, so the result can be
// passed straight to beginInsertRows and its like as the parent.
QModelIndex TTreeEditorModel::IndexOf(const Node* node) const {
    if (!node || node == m_root.get() || !node->parent) return {};
    return createIndex(node->Row(), 0, const_cast<Node*>(node));
}

void TTreeEditorModel::SelectIn(QTreeView* view, const Node* node) const {
    const QModelIndex i = IndexOf(node);
    if (!i.isValid()) return;
    view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(i);
}

TTreeEditorModel::Node* TTreeEditorModel::CurrentIn(const QTreeView* view) const {
    if (Node* n = NodeOf(view->currentIndex())) return n;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : NodeOf(selected.first());
}

namespace {

// Depth first, comparing addresses without reading what they point at; the first match wins when
// two nodes share an entry.
TTreeEditorModel::Node* FindIn(TTreeEditorModel::Node* node, const void* item) {
    for (auto& child : node->children) {
        if (child->item == item) return child.get();
        if (auto* found = FindIn(child.get(), item)) return found;
    }
    return nullptr;
}

}  // namespace

TTreeEditorModel::Node* TTreeEditorModel::FindByItem(const void* item) const {
    // A node added without an entry has a null item, so a search for null would hit the first such
    // node; it is refused instead.
    return item ? FindIn(m_root.get(), item) : nullptr;
}

bool TTreeEditorModel::IsInside(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

TTreeEditorModel::Node* TTreeEditorModel::AddNode(Node* parent, bool isDir, void* item, const QString& title,
                                                  const QString& content, int row) {
    if (!parent) parent = m_root.get();
    const int count = static_cast<int>(parent->children.size());
    // With three children, -1 and 5 both become 3, the end. This is settled before
    // beginInsertRows, which must be told the row really used.
    if (row < 0 || row > count) row = count;
    auto node = std::make_unique<Node>();
    node->isDir = isDir;
    node->item = item;
    node->title = title;
    node->content = content;
    node->parent = parent;
    Node* raw = node.get();
    beginInsertRows(IndexOf(parent), row, row);
    parent->children.insert(parent->children.begin() + row, std::move(node));
    endInsertRows();
    return raw;
}

// Destroys the node with its whole subtree, so pointers into it end here; the list entries they
// show are untouched. The root has no parent and is left alone.
void TTreeEditorModel::RemoveNode(Node* node) {
    if (!node || !node->parent) return;
    Node* parent = node->parent;
    const int row = node->Row();
    if (row < 0) return;
    beginRemoveRows(IndexOf(parent), row, row);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void TTreeEditorModel::MoveNode(Node* node, Node* newParent, int row) {
    if (!node || !node->parent) return;
    if (!newParent) newParent = m_root.get();
    if (IsInside(newParent, node)) return;  // never into its own subtree
    Node* oldParent = node->parent;
    const int from = node->Row();
    const int count = static_cast<int>(newParent->children.size());
    if (row < 0 || row > count) row = count;
    // Qt's rule: moving within one parent to the same place, or just behind it, is no move.
    if (oldParent == newParent && (row == from || row == from + 1)) return;
    // Both parents' indexes are worked out while the tree is still unchanged. Qt counts the target
    // row as it stands before the move, which is how row is counted up to here.
    if (!beginMoveRows(IndexOf(oldParent), from, from, IndexOf(newParent), row)) return;
    std::unique_ptr<Node> owned = std::move(oldParent->children[from]);
    oldParent->children.erase(oldParent->children.begin() + from);
    // Taking the node out shifts its later siblings up by one. Moving A of A B C D to row 3: the
    // erase leaves B C D, row becomes 2, and the result is B C A D.
    if (oldParent == newParent && row > from) --row;
    owned->parent = newParent;
    newParent->children.insert(newParent->children.begin() + row, std::move(owned));
    endMoveRows();
}

void TTreeEditorModel::SetTitle(Node* node, const QString& title) {
    if (!node || node == m_root.get()) return;
    node->title = title;
    const QModelIndex i = IndexOf(node);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

// A reset makes the views drop their current index and selection, and node pointers held elsewhere
// are dangling afterwards. The root itself stays.
void TTreeEditorModel::Clear() {
    beginResetModel();
    m_root->children.clear();
    endResetModel();
}

bool TTreeEditorModel::DefaultAcceptDrop(const Node* dragged, const Node* target) {
    if (!dragged || !target || dragged == target) return false;
    if (IsInside(target, dragged)) return false;
    // Goes by the children held, not by isDir, so a folder with two items is refused on an empty
    // folder.
    return !(dragged->HasChildren() && !target->HasChildren());
}

QModelIndex TTreeEditorModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    const Node* p = parent.isValid() ? NodeOf(parent) : m_root.get();
    if (!p || row >= static_cast<int>(p->children.size())) return {};
    return createIndex(row, 0, p->children[row].get());
}

QModelIndex TTreeEditorModel::parent(const QModelIndex& child) const {
    const Node* n = NodeOf(child);
    if (!n || !n->parent || n->parent == m_root.get()) return {};
    return IndexOf(n->parent);
}

int TTreeEditorModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const Node* p = parent.isValid() ? NodeOf(parent) : m_root.get();
    return p ? static_cast<int>(p->children.size()) : 0;
}

int TTreeEditorModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TTreeEditorModel::data(const QModelIndex& index, int role) const {
    const Node* n = NodeOf(index);
    if (!n) return {};
    // The tooltip gives the full title, which the delegate may have shortened with an ellipsis.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return n->title;
    return {};
}

Qt::ItemFlags TTreeEditorModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool TTreeEditorModel::hasChildren(const QModelIndex& parent) const {
    const Node* p = parent.isValid() ? NodeOf(parent) : m_root.get();
    // A folder shows its expand button even when empty.
    return p && (p->isDir || !p->children.empty());
}

QStringList TTreeEditorModel::mimeTypes() const {
    return {QString::fromLatin1(kMimeType)};
}

// The data for the second child of the first top-level node reads as this model's address, a colon
// and 0/1. The address lets DraggedNode refuse a drag from another tree editor.
QMimeData* TTreeEditorModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    const Node* n = NodeOf(indexes.first());
    if (!n) return nullptr;
    // The path of rows from the top; a node pointer would not be checkable.
    QStringList rows;
    for (const Node* p = n; p && p->parent; p = p->parent) rows.prepend(QString::number(p->Row()));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType),
                  (QString::number(reinterpret_cast<quintptr>(this)) + ":" + rows.join('/')).toLatin1());
    return data;
}

// Walks the path down from the root as the tree stands now, checking each row against the children
// there, so a path that no longer fits gives null.
TTreeEditorModel::Node* TTreeEditorModel::DraggedNode(const QMimeData* data) const {
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType))) return nullptr;
    const QString text = QString::fromLatin1(data->data(QString::fromLatin1(kMimeType)));
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0 || text.left(colon) != QString::number(reinterpret_cast<quintptr>(this))) return nullptr;
    Node* n = m_root.get();
    const QStringList rows = text.mid(colon + 1).split('/', Qt::SkipEmptyParts);
    // Without this, an address with no rows behind it would name the root.
    if (rows.isEmpty()) return nullptr;
    for (const QString& r : rows) {
        bool ok = false;
        const int row = r.toInt(&ok);
        if (!ok || row < 0 || row >= static_cast<int>(n->children.size())) return nullptr;
        n = n->children[row].get();
    }
    return n;
}

// Row -1 means the drop is on parent itself. A row past the last child, or a drop on empty space,
// gives null and is thereby refused.
TTreeEditorModel::Node* TTreeEditorModel::DropTarget(int row, const QModelIndex& parent) const {
    if (row < 0) return NodeOf(parent);
    return NodeOf(index(row, 0, parent));
}

bool TTreeEditorModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent) const {
    // Asked at each drag move as well as at the drop, so AcceptDrop must not change anything.
    if (action != Qt::MoveAction || !AcceptDrop) return false;
    Node* dragged = DraggedNode(data);
    Node* target = DropTarget(row, parent);
    return dragged && target && AcceptDrop(dragged, target);
}

bool TTreeEditorModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                    const QModelIndex& parent) {
    // Checked again, since the call may come without a drag move before it. No rows are inserted
    // here; that is DropOn's part.
    if (!canDropMimeData(data, action, row, column, parent) || !DropOn) return false;
    return DropOn(DraggedNode(data), DropTarget(row, parent));
}

namespace {

// Rows of the editors' trees: the current node's text in orange, a light band behind the text
// of the node under the pointer, no selection fill.
class TreeEditorDelegate : public QStyledItemDelegate {
public:
    explicit TreeEditorDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 26));
        return size;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const int margin = 4;
        // Text 60 pixels wide gets a band of 68, a margin on both sides, cut to the row's width
        // below.
        const int width = option.fontMetrics.horizontalAdvance(text) + 2 * margin;
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(QRect(option.rect.left(), option.rect.top(), std::min(width, option.rect.width()),
                              option.rect.height()),
                        Palette::PaleGrey);
        p->save();
        p->setPen(index == m_view->currentIndex() ? Palette::AccentStrong : QColor(Qt::black));
        p->setFont(option.font);
        p->setClipRect(option.rect);
        p->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(text, Qt::ElideRight, option.rect.width() - 2 * margin));
        p->restore();
    }

private:
    QTreeView* m_view;
};

}  // namespace

TTreeEditorView::TTreeEditorView(QWidget* parent) : QTreeView(parent) {
    setItemDelegate(new TreeEditorDelegate(this));
    // The current node shows by its text colour alone; no selection fill beside it either.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, Qt::white);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
    setMouseTracking(true);
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// QAbstractItemView's own startDrag removes the dragged rows when the drag ends as a move. This
// one ignores the result of exec, because DropOn has already moved the node and a removal would
// lose it.
void TTreeEditorView::startDrag(Qt::DropActions) {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty() || !model()) return;
    QMimeData* data = model()->mimeData({selected.first()});
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TTreeEditorView::dragMoveEvent(QDragMoveEvent* event) {
    // Over empty space the index is invalid, which canDropMimeData refuses. Row and column -1 say
    // the drop is on the node itself, not between two rows.
    const QModelIndex target = indexAt(event->position().toPoint());
    if (event->source() == this && model() &&
        model()->canDropMimeData(event->mimeData(), Qt::MoveAction, -1, -1, target)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TTreeEditorView::dropEvent(QDropEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex target = indexAt(at);
    if (event->source() != this || !model()) {
        event->ignore();
        return;
    }
    // Stored before the model is called, since DropOn may open the move menu and MoveMenuPoint
    // reads the point from here.
    m_lastDrop = at;
    if (model()->dropMimeData(event->mimeData(), Qt::MoveAction, -1, -1, target)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// The widgets belong to parent, the model to owner, and owner's eventFilter receives the title
// row's events. Caption text, pictures and signal handlers are left to the caller, as is placing
// the panel.
TreeEditorColumn BuildTreeEditorColumn(QWidget* parent, int width, QObject* owner, const char* viewName) {
    TreeEditorColumn c;
    c.panel = new QWidget(parent);
    c.panel->setObjectName("pnlLeft");
    c.panel->setFixedWidth(width);
    QWidget* column = c.panel;
    auto* left = new QVBoxLayout(column);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(4);
    c.titleRow = new QWidget(column);
    QWidget* titlePanel = c.titleRow;
    titlePanel->setObjectName("pnlTitile");
    TreeEditorParts::FillWhite(titlePanel);
    titlePanel->setFixedHeight(30);
    titlePanel->installEventFilter(owner);
    auto* titleRow = new QHBoxLayout(titlePanel);
    titleRow->setContentsMargins(6, 0, 6, 0);
    c.caption = new QLabel(titlePanel);
    c.caption->setObjectName("lblTitle");
    c.expand = new TImageButton(titlePanel);
    c.expand->setObjectName("btnExpand");
    c.expand->setFixedSize(16, 16);
    titleRow->addWidget(c.caption, 1);
    titleRow->addWidget(c.expand);
    left->addWidget(titlePanel);
    c.search = new TSearchBoxFrame(column);
    c.search->setObjectName("SearchBoxFrame");
    c.search->setFixedHeight(32);
    left->addWidget(c.search);
    c.model = new TTreeEditorModel(owner);
    c.view = new TTreeEditorView(column);
    c.view->setObjectName(viewName);
    // Creates the view's selection model, so handlers on the selection have to be connected after
    // this.
    c.view->setModel(c.model);
    left->addWidget(c.view, 1);
    return c;
}
