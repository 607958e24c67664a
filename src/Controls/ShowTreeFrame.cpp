/*
 * Adds folder and item nodes to a tree, shows a bubble for the item under the mouse and keeps an
 * expand-all button in step with the tree. Mouse moves over the tree's viewport reach
 * VTreeMouseMove through an event filter, and it does nothing until CreateTreeToolTip has been
 * called. TTitleTreeFrame holds one TShowTreeFrame and listens to its tree's expanded and
 * collapsed signals. Its Busy flag makes it ignore those signals while its own button is changing
 * the tree.
 */
#include "Controls/ShowTreeFrame.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ControlsCommon.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitTooltipForm.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

QString TShowTreeFrame::LastTipText;
// No row has the index -1, so the first hover can't match the remembered item and does show its
// bubble.
int TShowTreeFrame::LastTipIndex = -1;

TShowTreeFrame::TShowTreeFrame(QWidget* owner)
    : QFrame(owner), TipScale(AppLanguage::GetInstance()->GetSystemScale()) {
    resize(320, 400);
    VirtualTreeFrame1 = new TVirtualTreeFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VirtualTreeFrame1);
    auto* inner = new QVBoxLayout(VirtualTreeFrame1);
    inner->setContentsMargins(0, 5, 0, 5);
    inner->addWidget(VirtualTreeFrame1->VTree);
    Tree = VirtualTreeFrame1->VTree;
    // Two filters are needed: mouse moves arrive at the viewport, while enter, leave and focus-out
    // are watched on the tree itself.
    Tree->viewport()->installEventFilter(this);
    Tree->installEventFilter(this);
}

// A null parent puts the node at the top level. The caption and folder mark are set before the row
// is appended, so a view that hears of the new row already finds them.
TTreeNode* TShowTreeFrame::NewNode(TTreeNode* parent, bool folder, const QString& caption) {
    auto* node = new TTreeNode;
    node->setEditable(false);
    node->Data.IsFolder = folder;
    node->Data.Caption = std::make_unique<QString>(caption);
    if (parent)
        parent->appendRow(node);
    else
        VirtualTreeFrame1->Model->appendRow(node);
    return node;
}

namespace {

// Rows taken out of the tree, with no model: freed wherever the last holder lets go, also
// when the pool is stopping and drops the task.
struct TakenRows {
    QList<QStandardItem*> items;
    TakenRows() = default;
    // The struct owns its items, so a copy would delete them a second time; it is shared through a
    // shared_ptr instead.
    TakenRows(const TakenRows&) = delete;
    TakenRows& operator=(const TakenRows&) = delete;
    ~TakenRows() { qDeleteAll(items); }
};

}  // namespace

// Each part of the record that is present is copied into an object of the new node's own, and a
// null part stays null. The original can therefore be freed without touching the copy. The caller
// owns the result until it is put into a tree, as ReplaceNode does.
TTreeNode* TShowTreeFrame::DetachedCopy(const TTreeNode& node) {
    auto* copy = new TTreeNode;
    copy->setFlags(node.flags());
    copy->ChildrenLookedFor = node.ChildrenLookedFor;
    copy->Data.IsFolder = node.Data.IsFolder;
    if (node.Data.Caption) copy->Data.Caption = std::make_unique<QString>(*node.Data.Caption);
    if (node.Data.Content) copy->Data.Content = std::make_unique<QString>(*node.Data.Content);
    if (node.Data.Extras) copy->Data.Extras = std::make_unique<std::map<QString, QString>>(*node.Data.Extras);
    return copy;
}

// The node must be in this tree. Afterwards the model owns the filled one, and pointers to the old
// node or its rows must no longer be used, as they may already be freed.
void TShowTreeFrame::ReplaceNode(TTreeNode* node, TTreeNode* filled) {
    QStandardItemModel* model = VirtualTreeFrame1->Model;
    QStandardItem* parent = node->parent();
    // The row and the open state are read first, because the node has no place in the model once
    // its row is taken.
    const int row = node->row();
    const bool open = Tree->isExpanded(node->index());
    auto taken = std::make_shared<TakenRows>();
    // takeRow gives up the row without deleting it, so from here TakenRows is its owner.
    taken->items = parent ? parent->takeRow(row) : model->takeRow(row);
    if (parent)
        parent->insertRow(row, filled);
    else
        model->insertRow(row, filled);
    // Just the node's own open state is carried over; folders inside the filled copy start closed.
    if (open) {
        // It stays open as the node it replaces was, which no one hears of.
        const QSignalBlocker quiet(Tree);
        Tree->expand(filled->index());
    }
    // The task and this function each hold a share of the rows, and the later one to let go frees
    // them. The lambda is mutable so that it can reset its share.
    dispatch_async_background([taken]() mutable { taken.reset(); }, VPOS);
}

TTreeNode* TShowTreeFrame::AddDirNode(TTreeNode* parent, const QString& caption) {
    return NewNode(parent, true, caption);
}

// With a node in row 2, amInsertBefore puts the new folder in row 2 and moves the node to row 3,
// while amInsertAfter puts it in row 3. The two child modes use the node as the parent, or the top
// level when it is null.
TTreeNode* TShowTreeFrame::InsertDirNode(TTreeNode* node, TVTNodeAttachMode mode, const QString& caption) {
    auto* created = new TTreeNode;
    created->setEditable(false);
    created->Data.IsFolder = true;
    created->Data.Caption = std::make_unique<QString>(caption);
    QStandardItemModel* model = VirtualTreeFrame1->Model;
    // A top-level node has a null parent too, so insertAt goes to the model whenever it gets no
    // item.
    QStandardItem* parent = node ? node->parent() : nullptr;
    const int row = node ? node->row() : model->rowCount();
    const auto insertAt = [&](QStandardItem* p, int r) {
        if (p)
            p->insertRow(r, created);
        else
            model->insertRow(r, created);
    };
    switch (mode) {
        case amInsertBefore:
            insertAt(parent, row);
            break;
        case amInsertAfter:
            insertAt(parent, row + 1);
            break;
        case amAddChildFirst:
            insertAt(node, 0);
            break;
        case amAddChildLast:
            insertAt(node, node ? node->rowCount() : model->rowCount());
            break;
        default:
            // No model has taken the new node in this case, so it must be deleted here; callers
            // get null for amNoWhere.
            delete created;
            return nullptr;
    }
    return created;
}

TTreeNode* TShowTreeFrame::AddItemNode(TTreeNode* parent, const QString& caption, const QString& content) {
    TTreeNode* node = NewNode(parent, false, caption);
    node->Data.Content = std::make_unique<QString>(content);
    return node;
}

TTreeNode* TShowTreeFrame::AddItemNodeEx(TTreeNode* parent, const QString& caption, const QString& content,
                                         const std::map<QString, QString>& extras) {
    TTreeNode* node = AddItemNode(parent, caption, content);
    // Nodes made by the other methods get no extras here, so a reader has to test the pointer
    // first, as DetachedCopy does.
    node->Data.Extras = std::make_unique<std::map<QString, QString>>(extras);
    return node;
}

void TShowTreeFrame::CreateTreeToolTip() {
    m_tipsOn = true;
}

void TShowTreeFrame::HideTooltip() {
    // The bubble is made at the first hover, so there may be none yet.
    if (HoverTooltip) HoverTooltip->HideTooltip();
}

// The row's rectangle is narrowed to the caption's width plus the margin on both sides: a 60-pixel
// caption with a margin of 4 gives 68 pixels. The blank space to the right of a short caption thus
// raises no bubble.
QRect TShowTreeFrame::NodeTextRect(const QModelIndex& index) const {
    const QRect r = Tree->visualRect(index);
    const QFontMetrics fm(Tree->font());
    return QRect(r.left(), r.top(), fm.horizontalAdvance(index.data().toString()) + 2 * Tree->TextMargin(),
                 r.height());
}

// A point outside the viewport, such as the -1, -1 that eventFilter passes, hits no node and so
// hides the bubble.
void TShowTreeFrame::VTreeMouseMove(int x, int y) {
    if (!m_tipsOn) return;
    if (!HoverTooltip) {
        HoverTooltip = new TTooltipForm(this, TipScale);
        HoverTooltip->SetFontName(GetAgentFontName());
    }
    const QModelIndex index = Tree->indexAt(QPoint(x, y));
    try {
        TTreeNode* node = VirtualTreeFrame1->NodeAt(index);
        const QRect rect = index.isValid() ? NodeTextRect(index) : QRect();
        if (!node || !rect.contains(x, y) || node->Data.IsFolder) {
            // Forgetting the title lets the same item show its bubble again when the mouse comes
            // back to it.
            LastTipText.clear();
            HoverTooltip->HideTooltip();
            return;
        }
        const int sibling = index.row();
        QString text = node->Data.Content ? *node->Data.Content : QString();
        // A content of 300 characters is shown as its first 256 and three dots.
        if (text.size() > 256) text = text.left(256) + QStringLiteral("...");
        QString title = node->Data.Caption ? *node->Data.Caption : QString();
        if (title.size() > 128) title = title.left(128) + QStringLiteral("...");
        if (title.isEmpty())
            title =
                QString::fromStdString(AppLanguage::GetInstance()->GetText("TShowTreeFrame", 10000, "空"));
        // Further moves over the same item end here, so the bubble isn't set up again for each
        // mouse event.
        if (title == LastTipText && sibling == LastTipIndex) return;
        LastTipText = title;
        LastTipIndex = sibling;
        // The top of the text goes from viewport to frame to screen coordinates, and just its
        // height on the screen is used.
        const int anchorY = mapToGlobal(QPoint(0, Tree->viewport()->mapTo(this, rect.topLeft()).y())).y();
        HoverTooltip->SetTooltipInfo(TipPicture, text, title, anchorY, -1, -1);
        HoverTooltip->ShowTooltip();
    } catch (const std::exception&) {
        // The bubble keeps what it showed.
    }
}

// Events are only watched here: each one still goes on to the base class.
bool TShowTreeFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Tree->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        VTreeMouseMove(p.x(), p.y());
    } else if (watched == Tree && event->type() == QEvent::Leave) {
        // After one leave, further ones are ignored until the mouse enters again.
        if (!MouseLeft) {
            VTreeMouseMove(-1, -1);
            HideTooltip();
            MouseLeft = true;
        }
    } else if (watched == Tree && event->type() == QEvent::Enter) {
        MouseLeft = false;
    } else if (watched == Tree && event->type() == QEvent::FocusOut) {
        VTreeMouseMove(-1, -1);
    }
    return QFrame::eventFilter(watched, event);
}

// ---- TTitleTreeFrame --------------------------------------------------------------------------

TTitleTreeFrame::TTitleTreeFrame(QWidget* owner) : QFrame(owner) {
    resize(320, 240);
    using ControlPictures::Glyph;
    // Both lists are filled in the same order, so one index picks the normal and the hot picture
    // of the same glyph: 0 for expand, 1 for collapse.
    ControlPictures::AddGlyphs(m_normal, {Glyph::ExpandAll, Glyph::CollapseAll},
                               ControlPictures::kNormalColor);
    ControlPictures::AddGlyphs(m_hot, {Glyph::ExpandAll, Glyph::CollapseAll}, ControlPictures::kHotColor);
    pnlTitile = new QWidget(this);
    SetBackgroundColor(pnlTitile, Qt::white);
    pnlTitile->setCursor(Qt::PointingHandCursor);
    lblTitle = new QLabel(QStringLiteral("所有常用语"), pnlTitile);
    QFont f(GetControlFontName());
    f.setPixelSize(12);
    lblTitle->setFont(f);
    lblTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::CaptionGrey)));
    lblTitle->setCursor(Qt::PointingHandCursor);
    btnExpand = new TImageButton(pnlTitile);
    // This needs the button and both filled picture lists, so it can't come earlier.
    SetButtonImage(0);
    ShowTreeFrame1 = new TShowTreeFrame(this);
    // The label lies on top of the panel and gets the mouse events there, so both are watched.
    pnlTitile->installEventFilter(this);
    lblTitle->installEventFilter(this);
    connect(btnExpand, &QAbstractButton::clicked, this, &TTitleTreeFrame::btnExpandClick);
    TVirtualStringTree* tree = ShowTreeFrame1->Tree;
    connect(tree, &QTreeView::expanded, this, &TTitleTreeFrame::UpdateExpandButton);
    connect(tree, &QTreeView::collapsed, this, &TTitleTreeFrame::UpdateExpandButton);
}

void TTitleTreeFrame::resizeEvent(QResizeEvent*) {
    pnlTitile->setGeometry(0, 0, width(), 32);
    btnExpand->setGeometry(0, 6, 16, 20);
    // In a frame 20 pixels wide the label gets width 0 instead of -3.
    lblTitle->setGeometry(23, 6, qMax(0, width() - 23), 20);
    // A host that hides the title row gives its height to the tree.
    const int top = pnlTitile->isHidden() ? 0 : 32;
    ShowTreeFrame1->setGeometry(0, top, width(), qMax(0, height() - top));
}

void TTitleTreeFrame::SetButtonImage(int image) {
    m_image = image;
    btnExpand->SetPictures(m_normal.Get(image), m_hot.Get(image));
}

void TTitleTreeFrame::btnExpandClick() {
    if (Busy) return;
    // Signals that the tree sends while it is being changed find Busy set and are ignored, so they
    // can't flip Expanded halfway.
    Busy = true;
    AppLanguage* lang = AppLanguage::GetInstance();
    if (Expanded) {
        ShowTreeFrame1->VirtualTreeFrame1->CollapseAll();
        SetButtonImage(0);
        // The tip names what the next click will do, not the present state.
        btnExpand->setToolTip(ToQ(lang->GetText("TFAQFrame", "10044", "展开")));
    } else {
        ShowTreeFrame1->VirtualTreeFrame1->ExpandAll();
        SetButtonImage(1);
        btnExpand->setToolTip(ToQ(lang->GetText("TFAQFrame", "10045", "收起")));
    }
    Expanded = !Expanded;
    Busy = false;
}

// Runs when the user opens or closes single folders. Just the top-level rows count: with the
// second of three open the loop stops there and the button offers to collapse; with all closed it
// offers to expand. An empty tree counts as expanded.
void TTitleTreeFrame::UpdateExpandButton() {
    if (Busy) return;
    const TTreeModel* model = ShowTreeFrame1->VirtualTreeFrame1->Model;
    const int n = model->rowCount();
    bool anyExpanded = false;
    for (int i = 0; i < n && !anyExpanded; ++i)
        anyExpanded = ShowTreeFrame1->Tree->isExpanded(model->index(i, 0));
    if (n > 0 && !anyExpanded) {
        SetButtonImage(0);
        Expanded = false;
    } else {
        SetButtonImage(1);
        Expanded = true;
    }
}

bool TTitleTreeFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlTitile || watched == lblTitle) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            SetBackgroundColor(pnlTitile,
                               event->type() == QEvent::Enter ? Palette::HoverGrey : QColor(Qt::white));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // This raises the button's clicked signal, so a click on the bar takes the same path
            // as one on the button.
            btnExpand->click();
            return true;  // the panel would see the label's click again
        }
    }
    return QFrame::eventFilter(watched, event);
}
