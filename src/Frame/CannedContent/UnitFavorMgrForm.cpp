/*
 * Lets the user rename, add, delete, move and reorder favourites in a private copy, which reaches
 * the server only when the confirm button uploads it. Two trees run in parallel: the Favor nodes,
 * which are uploaded, and the rows of the tree widget, each holding a pointer to its node. Every
 * operation therefore has to change both in the same way. Names are committed after an edit has
 * ended, through a queued call, and a clash can reopen the editor by way of a timer. An upload
 * disables the window until its result message arrives, which closes the window or leaves it open
 * for another try.
 */
#include "Frame/CannedContent/UnitFavorMgrForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitDirBrowserForm.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/LayoutCheck.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Util::Node;

namespace {

std::string FavorMgrText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TFavorMgrForm", key, def);
}

QString QFavorMgrText(const char* key, const char* def) {
    return QString::fromStdString(FavorMgrText(key, def));
}

// Callers that ask a question treat a result of 1 as agreement and anything else as a refusal.
int FavorMgrBox(const std::string& text, int kind) {
    return ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"),
                                kind);
}

const Favor::NodeTag* FavorTagOf(const Node* node) {
    return node ? static_cast<const Favor::NodeTag*>(node->GetData()) : nullptr;
}

// Takes the node out of its parent and frees it with its subtree, the tags with them.
void FreeFavorSubtree(Node* node) {
    // Walks a copy of the child list, since deleting a child takes it out of the list being read.
    for (Node* child : std::vector<Node*>(node->GetChildren())) FreeFavorSubtree(child);
    delete static_cast<Favor::NodeTag*>(node->GetData());
    node->SetData(nullptr);
    delete node;
}

// The picker tells folders from favourites by the favourites' own tag.
int FavorMgrNodeKind(const Node* node) {
    const Favor::NodeTag* tag = FavorTagOf(node);
    // A node without a tag gets 0, the same kind as a folder.
    return tag ? tag->type : 0;
}

// Records the item and all its descendants, because Qt keeps the open state in the view and
// forgets it once a row is taken out.
void SaveExpanded(QTreeWidgetItem* item, std::vector<std::pair<QTreeWidgetItem*, bool>>& out) {
    out.push_back({item, item->isExpanded()});
    for (int i = 0; i < item->childCount(); ++i) SaveExpanded(item->child(i), out);
}

// Takes an item out of its place (top level or under its parent) and inserts it at `index` under
// `parent` (top level when null), keeping which of its folders were open.
void PlaceItem(QTreeWidget* tree, QTreeWidgetItem* item, QTreeWidgetItem* parent, int index) {
    // The states must be read before the item leaves the tree and set again after it is back, as
    // isExpanded and setExpanded work only on items that belong to a view.
    std::vector<std::pair<QTreeWidgetItem*, bool>> expanded;
    SaveExpanded(item, expanded);
    if (QTreeWidgetItem* old = item->parent())
        old->takeChild(old->indexOfChild(item));
    else
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
    if (parent) {
        // The index counts the places left after the item was taken out, so a caller moving an
        // item within one parent has to allow for the gap. A negative index appends.
        parent->insertChild(index < 0 ? parent->childCount() : index, item);
        parent->setExpanded(true);
    } else {
        tree->insertTopLevelItem(index < 0 ? tree->topLevelItemCount() : index, item);
    }
    for (auto& [i, open] : expanded) i->setExpanded(open);
}

}  // namespace

// The tree of the window: drags only reorder siblings, and the window decides each drop.
class FavorMgrTreeView : public QTreeWidget {
public:
    FavorMgrTreeView(TFavorMgrForm* form, QWidget* parent) : QTreeWidget(parent), m_form(form) {}

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->source() == this || !event->source()) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        // Each drag step asks the form about the row under the pointer; the same call also scrolls
        // the tree near its edges.
        if (m_form->TreeView_FavorDragOver(event->position().toPoint())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent* event) override {
        // Taken as a copy: the view's own drag end must not remove the rows it moved.
        m_form->TreeView_FavorDragDrop(event->position().toPoint());
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

private:
    TFavorMgrForm* m_form;
};

TFavorMgrForm::TFavorMgrForm(QWidget* owner, Favor* favourites) : TModalFormEx(owner) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    setFixedSize(537, 525);

    BuildClient();
    layout->addWidget(PanelClient, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    layout->addWidget(PopupBottomFrame1);
    InitLanguage();
    UpdateControlsFont(this);

    m_favor = std::make_unique<Favor>();
    if (favourites) {
        // The copy is made by way of XML, so edits never touch the caller's object and closing
        // without saving simply drops them.
        m_favor->Restore(favourites->GetXmlText());
        m_favor->GetTree().GetRoot()->SetName(FavorMgrText("10008", "收藏夹"));
    }

    ConnectControls();
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
    CMsgCenter::GetInstance()->RegMsg(MSG_FAVOR_UPLOAD_DONE, this);
    // Runs after ConnectControls so that selecting the first row already reaches
    // TreeView_FavorChange and fills the labels.
    FormCreate();
}

void TFavorMgrForm::BuildClient() {
    PanelClient = new QWidget(this);
    PanelClient->setObjectName("PanelClient");
    TreeView_Favor = new FavorMgrTreeView(this, PanelClient);
    TreeView_Favor->setObjectName("TreeView_Favor");
    TreeView_Favor->setGeometry(8, 8, 249, 361);
    TreeView_Favor->setHeaderHidden(true);
    TreeView_Favor->setRootIsDecorated(false);
    TreeView_Favor->setIndentation(19);
    TreeView_Favor->setIconSize(QSize(14, 14));
    // Edits begun by the edit key or by a click on the selected row bypass EditItem, so m_editing
    // is not set for them; the closeEditor handler falls back to the current item.
    TreeView_Favor->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    TreeView_Favor->setDragEnabled(true);
    TreeView_Favor->setAcceptDrops(true);
    TreeView_Favor->setDropIndicatorShown(true);
    TreeView_Favor->setDragDropMode(QAbstractItemView::DragDrop);
    TreeView_Favor->setDefaultDropAction(Qt::CopyAction);
    // Scrolling near the edges is the window's own (one line per drag step).
    TreeView_Favor->setAutoScroll(false);

    const auto button = [this](const char* name, int x, int y) {
        auto* b = new QPushButton(PanelClient);
        b->setObjectName(name);
        b->setGeometry(x, y, 100, 32);
        // Enter in the tree renames nothing and makes no folder.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", 286, 6);
    Button4 = button("Button4", 416, 6);
    Button3 = button("Button3", 286, 53);
    Button_Del = button("Button_Del", 416, 53);
    GroupBox1 = new QGroupBox(PanelClient);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(286, 88, 240, 281);
    Label_Name = new QLabel(GroupBox1);
    Label_Name->setObjectName("Label_Name");
    Label_Name->setGeometry(8, 16, 169, 20);
    Label_URL = new QLabel(GroupBox1);
    Label_URL->setObjectName("Label_URL");
    Label_URL->setGeometry(8, 48, 169, 20);
    for (QLabel* l : {Label_Name, Label_URL}) {
        // Names and addresses come from data, so plain text keeps any markup in them from being
        // rendered.
        l->setTextFormat(Qt::PlainText);
        LayoutCheck::MarkElides(l);
    }
    Label1 = new QLabel(PanelClient);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 375, 521, 34);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The panel gets its real size from the layout only later; the filter lets ArrangeClient
    // follow each resize.
    PanelClient->installEventFilter(this);
}

bool TFavorMgrForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelClient && event->type() == QEvent::Resize) ArrangeClient();
    return TModalFormEx::eventFilter(watched, event);
}

// Keeps the note at the bottom and lets the tree and the group box end 6 pixels above it. A panel
// 415 high puts the note at 375 and gives the tree 375 - 6 - 8 = 361 and the box 375 - 6 - 88 =
// 281, the sizes set in BuildClient. The lower bounds of 60 and 80 keep a very small panel from
// producing negative heights.
void TFavorMgrForm::ArrangeClient() {
    const int note = PanelClient->height() - 40;
    Label1->move(Label1->x(), note);
    TreeView_Favor->resize(TreeView_Favor->width(), std::max(60, note - 6 - TreeView_Favor->y()));
    GroupBox1->resize(GroupBox1->width(), std::max(80, note - 6 - GroupBox1->y()));
}

void TFavorMgrForm::ConnectControls() {
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button_Del, &QPushButton::clicked, this, [this] { Button_DelClick(); });
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { Button6Click(); });
    connect(TreeView_Favor, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeView_FavorChange(current); });
    // Typed or cancelled, the end of an edit commits a name. The check runs once the view has
    // let go of the editor, so that it may remove the item it edited.
    connect(TreeView_Favor->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor) {
                // One edit, one commit: the view may report the end of an edit more than once.
                if (editor && editor == m_closedEditor) return;
                m_closedEditor = editor;
                // Taken now rather than in the queued call, because the current item may have
                // changed by then.
                QTreeWidgetItem* item = m_editing ? m_editing : TreeView_Favor->currentItem();
                m_editing = nullptr;
                if (!item) return;
                QMetaObject::invokeMethod(
                    this,
                    [this, item] {
                        // The row may have been removed between the end of the edit and this call,
                        // so the pointer is checked before it is used.
                        if (IsLive(item)) CommitName(item, item->text(0));
                    },
                    Qt::QueuedConnection);
            });
    tmrNodeEdit = new QTimer(this);
    tmrNodeEdit->setInterval(500);
    connect(tmrNodeEdit, &QTimer::timeout, this, [this] {
        // The request is cleared before the editor opens, so each declined name reopens it once
        // although the timer keeps firing every 500 ms.
        QTreeWidgetItem* item = m_editAgain;
        m_editAgain = nullptr;
        if (item && IsLive(item)) EditItem(item);
    });
    tmrNodeEdit->start();
}

TFavorMgrForm::~TFavorMgrForm() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_FAVOR_UPLOAD_DONE, this);
    // Balances the wait cursor set by Button5Click when the window goes before the result has
    // come.
    if (m_uploading) QApplication::restoreOverrideCursor();
}

void TFavorMgrForm::InitLanguage() {
    const auto set = [](auto* control, const char* key, const char* def) {
        control->setText(QFavorMgrText(key, def));
        control->setToolTip(control->text());
    };
    set(Button1, "10000", "新建文件夹");
    set(Button3, "10001", "移至文件夹");
    set(Button4, "10002", "重命名");
    set(PopupBottomFrame1->ButtonConfirm, "10003", "确定");
    set(PopupBottomFrame1->ButtonCancel, "10004", "取消");
    set(Button_Del, "10005", "删除");
    set(Label1, "10006", "提示:只有管理员和具有删除收藏夹权限的人员才可以删除收藏夹里面的项目.");
    set(PopupTitleFrame1->LabelTitle, "10007", "管理收藏夹");
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
}

Node* TFavorMgrForm::NodeOf(const QTreeWidgetItem* item) {
    // FillItem stores the node's address as an integer under UserRole. The row does not own the
    // node, so the pointer is good only as long as the node is in m_favor's tree.
    return item ? reinterpret_cast<Node*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Compares addresses only and never reads through the given pointer, which makes it usable on an
// item that may already be deleted. Delayed callbacks must call it before touching an item they
// captured.
bool TFavorMgrForm::IsLive(const QTreeWidgetItem* item) const {
    if (!item) return false;
    QTreeWidgetItemIterator it(TreeView_Favor);
    for (; *it; ++it)
        if (*it == item) return true;
    return false;
}

// Searches all rows for the one that holds the node. The root has no row, so it yields null, which
// MoveToFolder takes to mean the top level.
QTreeWidgetItem* TFavorMgrForm::ItemOf(const Node* node) const {
    if (!node) return nullptr;
    QTreeWidgetItemIterator it(TreeView_Favor);
    for (; *it; ++it)
        if (NodeOf(*it) == node) return *it;
    return nullptr;
}

std::string TFavorMgrForm::ItemsXml() const {
    return m_favor->GetItemsXml();
}

std::string TFavorMgrForm::RootName() const {
    return m_favor->GetTree().GetRoot()->GetName();
}

void TFavorMgrForm::FormCreate() {
    try {
        TreeView_Favor->setUpdatesEnabled(false);
        TreeView_Favor->clear();
        // The root itself gets no row; its children become the top-level items.
        for (Node* child : m_favor->GetTree().GetRoot()->GetChildren())
            FillItem(new QTreeWidgetItem(TreeView_Favor), child);
        TreeView_Favor->setUpdatesEnabled(true);
        if (QTreeWidgetItem* first = TreeView_Favor->topLevelItem(0)) {
            TreeView_Favor->setCurrentItem(first);
            TreeView_Favor->expandRecursively(TreeView_Favor->indexFromItem(first));
        }
    } catch (const std::exception& e) {
        // Updates must be switched on again on this path too, or the tree would stay unpainted
        // after an exception.
        TreeView_Favor->setUpdatesEnabled(true);
        LOG_ERROR("TFavorMgrForm::FormCreate", e.what());
    }
}

// Builds the rows in the order of the node's children. The drop code relies on this match, since
// it moves the node and the row separately.
void TFavorMgrForm::FillItem(QTreeWidgetItem* item, Node* node) {
    const Favor::NodeTag* tag = FavorTagOf(node);
    item->setText(0, QString::fromStdString(node->GetName()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    // Only type 1 gets the link picture; a node without a tag is shown as a folder.
    item->setIcon(0, Pictures::Icon(tag && tag->type == 1 ? "link" : "folder"));
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    for (Node* child : node->GetChildren()) FillItem(new QTreeWidgetItem(item), child);
}

void TFavorMgrForm::ShowLabels(const std::string& name, const std::string& url) {
    for (auto [label, text] : {std::pair{Label_Name, QString::fromStdString(name)},
                               std::pair{Label_URL, QString::fromStdString(url)}}) {
        // The label shows what fits its width, and the tooltip keeps the full text.
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
        label->setToolTip(text);
    }
}

// Reads the labels from the tag, not from the row. Without a current row there is no tag and both
// labels are emptied; a folder empties only the address.
void TFavorMgrForm::TreeView_FavorChange(QTreeWidgetItem* current) {
    const Node* node = NodeOf(current);
    const Favor::NodeTag* tag = FavorTagOf(node);
    if (!tag) {
        ShowLabels({}, {});
    } else if (tag->type == 1) {
        const auto* favour = static_cast<const Favor::FavorTag*>(tag);
        ShowLabels(favour->na, favour->url);
    } else {
        ShowLabels(static_cast<const Favor::DirTag*>(tag)->name, {});
    }
}

void TFavorMgrForm::EditItem(QTreeWidgetItem* item) {
    if (TreeView_Favor->focusPolicy() != Qt::NoFocus) TreeView_Favor->setFocus();
    TreeView_Favor->setCurrentItem(item);
    // Remembered before the editor opens, so that the end of the edit commits this item even if
    // another one has become current.
    m_editing = item;
    TreeView_Favor->editItem(item, 0);
}

void TFavorMgrForm::Button1Click() {
    if (TreeView_Favor->focusPolicy() != Qt::NoFocus) TreeView_Favor->setFocus();
    // Lets a name clash ask the user again; Button6Click sets the flag to suppress that question.
    m_closing = false;
    // A sibling of the selected entry, never its child.
    QTreeWidgetItem* selected = TreeView_Favor->currentItem();
    QTreeWidgetItem* parentItem = selected ? selected->parent() : nullptr;
    Node* parent = selected && NodeOf(selected) ? NodeOf(selected)->GetParent() : nullptr;
    // With nothing selected the folder goes to the top level. A selected top-level row gives the
    // root as well, as its node's parent.
    if (!parent) parent = m_favor->GetTree().GetRoot();
    auto tag = std::make_unique<Favor::DirTag>();
    // The default name can itself clash: if a sibling already bears it, ending the edit without
    // typing anything still leads to the question in CommitName.
    tag->name = FavorMgrText("10000", "新建文件夹");
    Node* node = m_favor->AddNode(parent, std::move(tag));
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(TreeView_Favor);
    FillItem(item, node);
    // A folder made here leaves the tree again when its name is declined.
    item->setData(0, Qt::UserRole + 1, true);
    if (parentItem) parentItem->setExpanded(true);
    EditItem(item);
}

void TFavorMgrForm::Button4Click() {
    QTreeWidgetItem* item = TreeView_Favor->currentItem();
    if (item) EditItem(item);
}

// Checks the row's text against its siblings and copies it to the node and the tag only when it is
// unique there. Until then the node still holds the previous name, which DropEditedItem uses to
// restore the row. The comparison is exact, so names that differ only in case do not clash.
void TFavorMgrForm::CommitName(QTreeWidgetItem* item, const QString& name) {
    Node* node = NodeOf(item);
    bool clash = false;
    QTreeWidgetItem* parentItem = item->parent();
    const int count = parentItem ? parentItem->childCount() : TreeView_Favor->topLevelItemCount();
    for (int i = 0; i < count && !clash; ++i) {
        QTreeWidgetItem* other = parentItem ? parentItem->child(i) : TreeView_Favor->topLevelItem(i);
        clash = other != item && other->text(0) == name;
    }
    if (!clash) {
        auto* tag = node ? static_cast<Favor::NodeTag*>(node->GetData()) : nullptr;
        if (!tag) return;
        // The name is held twice, in the node for the rows and in the tag for the labels, and both
        // must change together.
        node->SetName(name.toStdString());
        if (tag->type == 0)
            static_cast<Favor::DirTag*>(tag)->name = name.toStdString();
        else if (tag->type == 1)
            static_cast<Favor::FavorTag*>(tag)->na = name.toStdString();
        if (item == TreeView_Favor->currentItem()) TreeView_FavorChange(item);
        return;
    }
    // While the window is closing, a clash is settled without a message box.
    if (m_closing) {
        DropEditedItem(item);
        return;
    }
    // On agreement the item is only marked here, and the 500 ms timer opens its editor again.
    if (FavorMgrBox(FavorMgrText("10012", "你所创建的文件夹已存在，请重新命名。"), 0) == 1)
        m_editAgain = item;
    else
        DropEditedItem(item);
}

void TFavorMgrForm::DropEditedItem(QTreeWidgetItem* item) {
    // Button1Click sets this mark on folders made in this window; rows without it only get their
    // text back.
    if (!item->data(0, Qt::UserRole + 1).toBool()) {
        // An entry of the service is never lost to a declined name: it keeps the one it had.
        if (const Node* node = NodeOf(item)) item->setText(0, QString::fromStdString(node->GetName()));
        if (item == m_editAgain) m_editAgain = nullptr;
        return;
    }
    RemoveItem(item);
}

void TFavorMgrForm::RemoveItem(QTreeWidgetItem* item) {
    // The pending re-edit goes when its item or one of its folders does.
    for (QTreeWidgetItem* i = m_editAgain; i; i = i->parent())
        if (i == item) m_editAgain = nullptr;
    for (QTreeWidgetItem* i = m_editing; i; i = i->parent())
        if (i == item) m_editing = nullptr;
    // The node has to be read before the row is deleted. Rows go first and nodes after them, so no
    // row is left pointing to a freed node.
    Node* node = NodeOf(item);
    delete item;
    // A node without a parent, such as the root, is not freed here.
    if (node && node->GetParent()) FreeFavorSubtree(node);
    if (TreeView_Favor->topLevelItemCount() == 0) ShowLabels({}, {});
}

void TFavorMgrForm::Button_DelClick() {
    QTreeWidgetItem* item = TreeView_Favor->currentItem();
    if (!item) return;
    // When the m_deleteAllowed hook is set, it alone decides. Otherwise there must be a current
    // agent and it must be an administrator, so without an agent deleting is refused.
    const bool allowed = m_deleteAllowed
                             ? m_deleteAllowed()
                             : Quillmead::Vostrel::CurrentAgentFaces() &&
                                   Quillmead::Vostrel::CurrentAgentFaces().settings->IsAdministrator();
    if (!allowed) {
        LOG_WARN("TFavorMgrForm::Button_DelClick", "no right to delete favourites");
        FavorMgrBox(
            FavorMgrText("10006", "提示:只有管理员和具有删除收藏夹权限的人员才可以删除收藏夹里面的项目."), 3);
        return;
    }
    std::string question = FavorMgrText("10009", "确定要删除 (0) 吗？");
    Quillmead::Util::ParamString::ReplaceParam(question, "(0)", item->text(0).toStdString());
    if (FavorMgrBox(question, 6) != 1) return;
    // Checked again because the row could have gone while the question was open.
    if (IsLive(item)) RemoveItem(item);
}

void TFavorMgrForm::Button3Click() {
    QTreeWidgetItem* selected = TreeView_Favor->currentItem();
    if (!selected) return;
    // Window-modal without a loop of its own: the answer comes back through `finished`.
    auto* picker = new TDirBrowserForm(this, &m_favor->GetTree(), FavorMgrNodeKind);
    picker->setObjectName("TDirBrowserForm");
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowModality(Qt::WindowModal);
    connect(
        picker, &QDialog::finished, this,
        [this, picker, selected](int result) {
            // WA_DeleteOnClose deletes the picker later through the event loop, so its selection
            // can still be read here. The captured row has no such guarantee and is checked with
            // IsLive.
            Node* target = picker->GetSelectedData();
            if (result == QDialog::Accepted && target && IsLive(selected)) MoveToFolder(selected, target);
        },
        Qt::SingleShotConnection);
    picker->open();
}

void TFavorMgrForm::MoveToFolder(QTreeWidgetItem* moved, Node* target) {
    QTreeWidgetItem* targetItem = ItemOf(target);
    // Walks from the target up to the top level. Meeting the moved row means the target is that
    // row itself or lies inside it, and the move would cut the subtree off from the tree. For the
    // root the loop does not run, since the root has no row.
    for (QTreeWidgetItem* i = targetItem; i; i = i->parent()) {
        if (i == moved) {
            FavorMgrBox(FavorMgrText("10011", "目标文件夹不能被移动到源文件夹内部"), 3);
            return;
        }
    }
    Node* node = NodeOf(moved);
    // The node moves first; if it refuses, the row stays where it was and both trees still agree.
    if (!node || !node->SetParent(target)) return;
    PlaceItem(TreeView_Favor, moved, targetItem, -1);
    TreeView_Favor->setCurrentItem(moved);
}

bool TFavorMgrForm::DropAllowed(const QTreeWidgetItem* target) const {
    const QTreeWidgetItem* dragged = TreeView_Favor->currentItem();
    // Two top-level rows both have a null parent and so count as siblings. The dragged row is
    // taken to be the current one. A row over itself passes here and is turned away in
    // TreeView_FavorDragDrop.
    return target && dragged && target->parent() == dragged->parent();
}

bool TFavorMgrForm::TreeView_FavorDragOver(const QPoint& at) {
    QScrollBar* bar = TreeView_Favor->verticalScrollBar();
    const int y = at.y();
    // Within 15 pixels of the upper or lower edge each drag step scrolls by one step: in a
    // viewport 300 high, y = 10 scrolls up and y = 290 scrolls down. This also happens over rows
    // that do not accept the drop.
    if (y < 15)
        bar->setValue(bar->value() - bar->singleStep());
    else if (TreeView_Favor->viewport()->height() - y < 15)
        bar->setValue(bar->value() + bar->singleStep());
    // Looked up after the scrolling, so the answer is for the row now under the pointer.
    return DropAllowed(TreeView_Favor->itemAt(at));
}

bool TFavorMgrForm::TreeView_FavorDragDrop(const QPoint& at) {
    try {
        QTreeWidgetItem* target = TreeView_Favor->itemAt(at);
        QTreeWidgetItem* dragged = TreeView_Favor->currentItem();
        if (!DropAllowed(target) || target == dragged) return false;
        Node* node = NodeOf(dragged);
        if (!node || !node->MoveBefore(NodeOf(target))) return false;
        QTreeWidgetItem* parent = dragged->parent();
        // The place of the target once the dragged item has left.
        const auto indexOf = [this, parent](QTreeWidgetItem* i) {
            return parent ? parent->indexOfChild(i) : TreeView_Favor->indexOfTopLevelItem(i);
        };
        int index = indexOf(target);
        // For A, B, C, D, dropping A on C finds C at 2 and A at 0, so the index becomes 1 and the
        // result is B, A, C, D. Dropping D on B keeps index 1 and gives A, D, B, C.
        if (indexOf(dragged) < index) --index;
        PlaceItem(TreeView_Favor, dragged, parent, index);
        TreeView_Favor->setCurrentItem(dragged);
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("TFavorMgrForm::TreeView_FavorDragDrop:", e.what());
        return false;
    }
}

void TFavorMgrForm::Button5Click() {
    if (m_uploading) return;
    // Names must be unique across the whole tree here, folders and favourites together, while
    // CommitName looks only at siblings. Two entries called "Docs" in different folders pass there
    // and stop the upload here.
    std::set<QString> names;
    QTreeWidgetItemIterator it(TreeView_Favor);
    for (; *it; ++it) {
        if (!names.insert((*it)->text(0)).second) {
            FavorMgrBox(FavorMgrText("10013", "有收藏夹名字重复，请重新命名"), 3);
            return;
        }
    }
    if (!Quillmead::Vostrel::CurrentAgentFaces()) {
        LOG_WARN("TFavorMgrForm::Button5Click", "no agent; nothing is uploaded");
        return;
    }
    // Set before the upload call, because OnUploadDone ignores any result that comes while this is
    // false.
    m_uploading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    Quillmead::Vostrel::CurrentAgentFaces().listCalls->ActionUploadFavor(m_favor->GetItemsXml());
}

void TFavorMgrForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data || data->GetMsgId() != MSG_FAVOR_UPLOAD_DONE) return;
    auto value = std::dynamic_pointer_cast<CNormalBoolData>(data);
    if (!value) {
        LOG_ERROR("TFavorMgrForm::Notify", "MSG_FAVOR_UPLOAD_DONE ptrData == NULL");
        return;
    }
    const bool ok = value->m_bValue;
    // Queued so that the message box and the closing of the window do not run inside the message
    // centre's delivery. With this window as the context, the call is dropped if the window is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, ok] { OnUploadDone(ok); }, Qt::QueuedConnection);
}

void TFavorMgrForm::EndUploading() {
    // Several paths end an upload; this check keeps the cursor from being restored more often than
    // it was set.
    if (!m_uploading) return;
    m_uploading = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

void TFavorMgrForm::OnUploadDone(bool success) {
    // A result that arrives after Button6Click has ended the upload is ignored.
    if (!m_uploading) return;
    if (success) {
        EndUploading();
        CloseModalEx();
        return;
    }
    // After a failure the window stays open with its edits, and it is enabled again only once the
    // message has been dismissed.
    FavorMgrBox(FavorMgrText("10010", "向服务器保存数据失败,请重试"), 3);
    EndUploading();
}

void TFavorMgrForm::Button6Click() {
    // Set before closing, so that a name edit ended by the closing does not bring up the clash
    // question.
    m_closing = true;
    EndUploading();
    CloseModalEx();
}
