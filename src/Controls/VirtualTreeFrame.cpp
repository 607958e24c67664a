#include "Controls/VirtualTreeFrame.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "Controls/ControlFonts.h"
#include "Controls/ControlsCommon.h"
#include "ui/KeptTextLines.h"
#include "ui/Palette.h"

QVariant TTreeNode::data(int role) const {
    if (role == Qt::DisplayRole) return Data.Caption ? *Data.Caption : QString();
    return QStandardItem::data(role);
}

TTreeNode* TTreeModel::NodeAt(const QModelIndex& index) const {
    QStandardItem* item = itemFromIndex(index);
    return item && item->type() == TTreeNode::kType ? static_cast<TTreeNode*>(item) : nullptr;
}

bool TTreeModel::hasChildren(const QModelIndex& parent) const {
    const TTreeNode* node = NodeAt(parent);
    if (node && node->Data.IsFolder && !node->ChildrenLookedFor) return true;
    return QStandardItemModel::hasChildren(parent);
}

bool TTreeModel::canFetchMore(const QModelIndex& parent) const {
    const TTreeNode* node = NodeAt(parent);
    return (node && node->Data.IsFolder && !node->ChildrenLookedFor) ||
           QStandardItemModel::canFetchMore(parent);
}

void TTreeModel::fetchMore(const QModelIndex& parent) {
    if (TTreeNode* node = NodeAt(parent)) {
        if (!node->ChildrenLookedFor && node->rowCount() == 0) {
            node->ChildrenLookedFor = true;
            emit dataChanged(parent, parent);
        }
    }
    QStandardItemModel::fetchMore(parent);
}

namespace {

// Draws the hot band behind the hot node's text and the text in the node's colour.
class TreeDelegate : public QStyledItemDelegate {
public:
    explicit TreeDelegate(TVirtualTreeFrame* frame) : QStyledItemDelegate(frame), m_frame(frame) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(28);
        return s;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFontMetrics fm(option.font);
        const int margin = m_frame->VTree->TextMargin();
        const QRect r = option.rect;
        if (index == m_frame->VTree->HotIndex())
            p->fillRect(QRect(r.left(), r.top(), fm.horizontalAdvance(text) + margin, r.height()),
                        Palette::PaleGrey);
        QRect textRect = r.adjusted(margin, 0, 0, 0);
        // A node's own picture (a file type, say) stands before its text.
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        if (!icon.isNull()) {
            constexpr int kIcon = 16;
            icon.paint(p, QRect(textRect.left(), r.top() + (r.height() - kIcon) / 2, kIcon, kIcon));
            textRect.setLeft(textRect.left() + kIcon + 4);
        }
        p->setFont(option.font);
        p->setPen(m_frame->TextColorFor(index));
        m_lines.Draw(*p, textRect, text);
    }

private:
    TVirtualTreeFrame* m_frame;
    // A repaint of the same rows draws their texts from the layouts of the last.
    mutable Quillmead::Vostrel::KeptTextLines m_lines;
};

}  // namespace

TVirtualStringTree::TVirtualStringTree(QWidget* parent) : QTreeView(parent) {
    setMouseTracking(true);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setProperty("TextMargin", 1);
    using ControlPictures::Glyph;
    // Collapsed hot and at rest, expanded hot and at rest.
    for (Glyph g : {Glyph::ArrowRight, Glyph::ArrowDown}) {
        ControlPictures::AddGlyphs(m_buttons, {g}, ControlPictures::kHotColor);
        ControlPictures::AddGlyphs(m_buttons, {g}, ControlPictures::kNormalColor);
    }
}

int TVirtualStringTree::TextMargin() const {
    return property("TextMargin").toInt();
}

void TVirtualStringTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // A selected node shows by its text colour alone (the delegate's); the view would fill the
    // indentation before it with the selection colour.
    QStyleOptionViewItem plain(option);
    plain.palette.setColor(QPalette::Highlight, Qt::transparent);
    QTreeView::drawRow(painter, plain, index);
}

void TVirtualStringTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    if (!model() || !model()->hasChildren(index)) return;
    // Collapsed 1 (hot 0), expanded 3 (hot 2).
    const bool hot = index == m_hot;
    const int picture = isExpanded(index) ? (hot ? 2 : 3) : (hot ? 0 : 1);
    const int indent = indentation();
    const QRect button(rect.right() - indent + 1, rect.top(), indent, rect.height());
    m_buttons.Draw(*painter, button.left() + (button.width() - 14) / 2,
                   button.top() + (button.height() - 14) / 2, picture);
}

// The hot node shows in its row alone (its band and its button): a change draws the row left and
// the row entered.
void TVirtualStringTree::SetHot(const QModelIndex& index) {
    if (index == m_hot) return;
    const QModelIndex left = m_hot;
    m_hot = index;
    for (const QModelIndex& row : {left, index}) {
        if (!row.isValid()) continue;
        const QRect r = visualRect(row);
        if (r.isValid()) viewport()->update(QRect(0, r.top(), viewport()->width(), r.height()));
    }
}

void TVirtualStringTree::mouseMoveEvent(QMouseEvent* event) {
    SetHot(indexAt(event->position().toPoint()));
    QTreeView::mouseMoveEvent(event);
}

void TVirtualStringTree::leaveEvent(QEvent* event) {
    SetHot(QModelIndex());
    QTreeView::leaveEvent(event);
}

TVirtualTreeFrame::TVirtualTreeFrame(QWidget* owner) : QFrame(owner) {
    setAutoFillBackground(true);
    VTree = new TVirtualStringTree(this);
    Model = new TTreeModel(VTree);
    VTree->setModel(Model);
    VTree->setItemDelegate(new TreeDelegate(this));
    VTree->setUniformRowHeights(true);  // every row is 28 high: no row is measured
    VTree->setSelectionMode(QAbstractItemView::SingleSelection);
    VTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    VTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    VTree->setFont(f);
    VTree->viewport()->installEventFilter(this);
    // The vertical bar shows and hides with its container.
    if (QWidget* container = VTree->verticalScrollBar()->parentWidget()) container->installEventFilter(this);
    connect(VTree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        TTreeNode* node = Model->NodeAt(index);
        if (!node || !node->Data.IsFolder || node->rowCount() > 0 || node->ChildrenLookedFor) return;
        node->ChildrenLookedFor = true;  // an empty folder loses its button once opened
        VTree->collapse(index);
        emit Model->dataChanged(index, index);
    });
    // A right click selects the node before a host's pop-up menu opens.
    VTree->viewport()->setContextMenuPolicy(Qt::DefaultContextMenu);
}

bool TVirtualTreeFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VTree->verticalScrollBar()->parentWidget() && watched != VTree) {
        if (event->type() == QEvent::Show) VertScrollBarShown = true;
        if (event->type() == QEvent::Hide) VertScrollBarShown = false;
    } else if (watched == VTree->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // The bar's own visibility follows its range a layout later; the range decides.
            const QScrollBar* bar = VTree->verticalScrollBar();
            VertScrollBarShown = VTree->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                                 (VTree->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                                  bar->maximum() > bar->minimum());
            if (!VertScrollBarShown) return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QModelIndex i = VTree->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (i.isValid()) VTree->setCurrentIndex(i);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TVirtualTreeFrame::ExpandAll() {
    VTree->setUpdatesEnabled(false);
    VTree->expandAll();
    if (Model->rowCount() > 0) VTree->setCurrentIndex(Model->index(0, 0));
    VTree->setUpdatesEnabled(true);
}

void TVirtualTreeFrame::CollapseAll() {
    VTree->setUpdatesEnabled(false);
    VTree->collapseAll();
    if (Model->rowCount() > 0) VTree->setCurrentIndex(Model->index(0, 0));
    VTree->setUpdatesEnabled(true);
}

TTreeNode* TVirtualTreeFrame::GetSelectedNode() const {
    const QModelIndexList selected = VTree->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) return Model->NodeAt(selected.front());
    return Model->NodeAt(VTree->currentIndex());
}

TreeNodeData* TVirtualTreeFrame::GetSelectedNodeData() const {
    TTreeNode* node = GetSelectedNode();
    return node ? &node->Data : nullptr;
}

QColor TVirtualTreeFrame::TextColorFor(const QModelIndex& index) const {
    return index.isValid() && index == VTree->currentIndex() ? Palette::AccentStrong : QColor(Qt::black);
}
