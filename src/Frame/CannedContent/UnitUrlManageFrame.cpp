/*
 * Edits the canned links as a tree of folders and links, on a working copy of the agent's list.
 * LoadFromAgent fills the copy and takes a snapshot of its text; edits go straight into the copy,
 * and IsModified compares its text with the snapshot. Tree nodes hold raw pointers to the copy's
 * items, so the tree must be emptied before the copy is replaced. m_focusGuard silences the
 * selection and memo handlers while code, not the operator, makes the change. Saving uploads the
 * items and renews the snapshot only when the agent reports success.
 */
#include "Frame/CannedContent/UnitUrlManageFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Common/Utf16.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/TreeEditorMoves.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSlots.h"
#include "runtime/Loger.h"
#include "runtime/MsgId.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

using LinkDir = CannedUrl::CannedUrlDirItem;
using LinkItem = CannedUrl::CannedUrlItem;
using LinkMoves = TreeEditorMoves::OwnedTree<LinkDir, LinkItem>;
using TreeEditorMoves::FolderPlace;

constexpr const char* kLinkSection = "TUrlManageFrame";
// An exported list is far smaller; a bigger file is not one of ours.
constexpr std::uintmax_t kMaxLinkFileBytes = 32u << 20;

// Follows the dialog that ChooseFile has on its stack; it turns null by itself when that dialog is
// destroyed.
QPointer<QFileDialog> g_linkDialog;

QString LinkText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kLinkSection, key, def));
}

QString LinkQ(const std::string& s) {
    return QString::fromStdString(s);
}

// The text of a list file; empty when the file is none.
std::string ReadLinkListFile(const std::string& path) {
    std::string bytes;
    return TreeEditorParts::ReadListFile(path, kMaxLinkFileBytes, bytes) ? bytes : std::string();
}

}  // namespace

TUrlManageFrame::TUrlManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TUrlManageFrame");
    TreeEditorParts::FillWhite(this);
    // The actions are made first because BuildTopRow binds its buttons to them.
    TreeEditorParts::MakeTreeActions(
        this, [this] { ActionNewExecute(); }, [this] { ActionNewFolderExecute(); },
        [this] { ActionNewSubFolderExecute(); }, [this] { ActionDeleteExecute(); })
        .HandOut(ActionNew, ActionNewFolder, ActionNewSubFolder, ActionDelete);

    QVBoxLayout* outer = TreeEditorParts::EditorColumn(this);
    BuildTopRow(outer);
    QHBoxLayout* middle = TreeEditorParts::AddMiddleRow(outer);
    BuildTree(middle);
    BuildEditors(middle);
    PopupBottomFrame1 = TreeEditorParts::AddBottomBar(this, outer);
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    TreeEditorParts::BuildFolderMoveMenu(this, "PopupMenu_MoveCannedUrl", [this](FolderPlace place) {
        MoveFolder(place);
    }).HandOut(PopupMenu_MoveCannedUrl, MenuItem1, MenuItem2, MenuItem3, MenuItem4, MenuItem6);
    // Needs the tree with its model and both memos, so it follows the Build steps.
    ConnectEditors();

    TreeEditorParts::DrawBorders({TreeView_CannedUrl, Memo_CannedUrlTitle, Memo_CannedUrl});
    InitLanguageTexts();
    // Kept in lower case because AddDirNodes compares it with a lowered search text.
    m_searchTips = LinkText(10023, "搜索常用链接").toLower();
    SearchBoxFrame->SetEditTips(m_searchTips);
    InitImportExportButton();
    m_expand.ShowPicture(false);
    btnExpand->setToolTip(LinkText(10044, "展开"));
    UpdateControlsFont(this);
    // Room for the caption beside the button's own margins, and no more: the row holds the
    // buttons beside the online groups' list too.
    for (QPushButton* b :
         {Button_AddCannedUrl, Button_AddCannedUrlDir, Button_AddCannedUrlSubDir, Button_DelCannedUrl})
        b->setMinimumWidth(std::max(64, b->fontMetrics().horizontalAdvance(b->text()) + 20));
    // Registered when the widgets are ready, as Notify can end in a click on the confirm button.
    // The destructor takes the page out again.
    CMsgCenter::GetInstance()->RegMsg(MSG_SAVE_ALL_CONFIG, this);
    // Comes last: filling the tree uses m_searchTips and ends in ActionListFXXUpdate, which
    // touches the buttons, memos and panels.
    LoadFromAgent();
}

void TUrlManageFrame::BuildTopRow(QVBoxLayout* outer) {
    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    auto* buttons = new QHBoxLayout(pnlTop);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    Button_AddCannedUrl = TreeEditorParts::ToolButton(pnlTop, "Button_AddCannedUrl", 72);
    Button_AddCannedUrlDir = TreeEditorParts::ToolButton(pnlTop, "Button_AddCannedUrlDir", 72);
    Button_AddCannedUrlSubDir = TreeEditorParts::ToolButton(pnlTop, "Button_AddCannedUrlSubDir", 72);
    Button_DelCannedUrl = TreeEditorParts::ToolButton(pnlTop, "Button_DelCannedUrl", 72);
    TreeEditorParts::BindTopRow(buttons,
                                {{Button_AddCannedUrl, ActionNew},
                                 {Button_AddCannedUrlDir, ActionNewFolder},
                                 {Button_AddCannedUrlSubDir, ActionNewSubFolder},
                                 {Button_DelCannedUrl, ActionDelete}},
                                false);
    pnlImportAndExport = TreeEditorParts::ImportExportButton(pnlTop, "pnlImportAndExport");
    buttons->addWidget(pnlImportAndExport);
    buttons->addStretch(1);
    outer->addWidget(pnlTop);
}

void TUrlManageFrame::BuildTree(QHBoxLayout* middle) {
    BuildTreeEditorColumn(this, 300, this, "TreeView_CannedUrl")
        .HandOut(pnlLeft, pnlTitile, lblTitle, btnExpand, SearchBoxFrame, Model, TreeView_CannedUrl);
    m_expand.Bind(
        Model, TreeView_CannedUrl, btnExpand, this,
        [](bool expanded) { return expanded ? LinkText(10045, "收起") : LinkText(10044, "展开"); }, false);
    Model->AcceptDrop = [](Node* d, Node* t) { return TTreeEditorModel::DefaultAcceptDrop(d, t); };
    Model->DropOn = [this](Node* d, Node* t) { return DropOn(d, t); };
    middle->addWidget(pnlLeft);
}

void TUrlManageFrame::BuildEditors(QHBoxLayout* middle) {
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    pnlCannedUrlTile =
        TreeEditorParts::LabelledMemo(this, "pnlCannedUrlTile", "Label_CannedUrl1", Label_CannedUrl1,
                                      "Memo_CannedUrlTitle", Memo_CannedUrlTitle);
    right->addWidget(pnlCannedUrlTile, 1);
    panelContent = new QWidget(this);
    panelContent->setObjectName("panelContent");
    QVBoxLayout* contentBox =
        TreeEditorParts::LabelledColumn(panelContent, "Label_CannedUrl2", Label_CannedUrl2);
    pnlCannedUrl = new QWidget(panelContent);
    pnlCannedUrl->setObjectName("pnlCannedUrl");
    auto* memoBox = new QVBoxLayout(pnlCannedUrl);
    memoBox->setContentsMargins(0, 0, 0, 0);
    Memo_CannedUrl = TreeEditorParts::EditorMemo(pnlCannedUrl, "Memo_CannedUrl");
    // Enter makes no new line in a link's content.
    Memo_CannedUrl->installEventFilter(this);
    memoBox->addWidget(Memo_CannedUrl);
    contentBox->addWidget(Label_CannedUrl2);
    contentBox->addWidget(pnlCannedUrl, 1);
    // Title and content share the spare height as 1 to 2, until ActionListFXXUpdate caps the
    // title's panel at 110 pixels for a link.
    right->addWidget(panelContent, 2);
    middle->addLayout(right, 1);
}

void TUrlManageFrame::ConnectEditors() {
    // A right click selects; the tree has no menu of its own.
    TreeEditorParts::SelectOnRightClick(this, TreeView_CannedUrl, nullptr);
    // A view gets a new selection model with each model set on it, so this connection holds only
    // while the tree keeps its model.
    connect(TreeView_CannedUrl->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& c, const QModelIndex& p) { TreeCurrentChanged(c, p); });
    connect(Memo_CannedUrlTitle, &QPlainTextEdit::textChanged, this, [this] { Memo_CannedUrlTitleChange(); });
    connect(Memo_CannedUrl, &QPlainTextEdit::textChanged, this, [this] { Memo_CannedUrlChange(); });
    TreeEditorParts::BindSearchBox(
        this, SearchBoxFrame, [this] { edtSearchChange(); },
        [this] { UpdateUrlTree(SearchBoxFrame->edtSearch->text()); });
}

TUrlManageFrame::~TUrlManageFrame() {
    // Leaves the message centre first, so that no save request comes to a page being taken down.
    CMsgCenter::GetInstance()->UnRegAll(this);
    // An upload still pending has set the cursor for the whole application; without this the busy
    // cursor would outlive the page.
    if (m_busy) QApplication::restoreOverrideCursor();
    // The tree's nodes point into the working list: they go first.
    m_focusGuard = true;
    // The guard stays up from here on: clearing can move the current row, and TreeCurrentChanged
    // must not answer for nodes that are going.
    Model->Clear();
}

void TUrlManageFrame::InitLanguageTexts() {
    const auto both = [](auto* target, const QString& t) { TreeEditorParts::SetCaption(target, t); };
    // An action and its button take their caption from the same key, so the two read alike.
    both(ActionDelete, LinkText(10000, "删除"));
    both(Button_DelCannedUrl, LinkText(10000, "删除"));
    both(ActionNew, LinkText(10005, "新建"));
    both(Button_AddCannedUrl, LinkText(10005, "新建"));
    both(ActionNewFolder, LinkText(10006, "新建目录"));
    both(Button_AddCannedUrlDir, LinkText(10006, "新建目录"));
    both(ActionNewSubFolder, LinkText(10007, "新建子目录"));
    both(Button_AddCannedUrlSubDir, LinkText(10007, "新建子目录"));
    both(Label_CannedUrl1, LinkText(10008, "标题:"));
    both(Label_CannedUrl2, LinkText(10009, "内容:"));
    both(MenuItem1, LinkText(10010, "移动到顶部(&U)"));
    both(MenuItem2, LinkText(10011, "移动到前面(&P)"));
    both(MenuItem3, LinkText(10012, "移动到底部(&D)"));
    both(MenuItem4, LinkText(10013, "作为子结点(&S)"));
    both(MenuItem6, LinkText(10015, "取消(&C)"));
    both(PopupBottomFrame1->ButtonCancel, LinkText(10018, "重置"));
    both(PopupBottomFrame1->ButtonConfirm, LinkText(10019, "保存"));
    both(lblTitle, LinkText(10020, "所有常用链接"));
}

void TUrlManageFrame::InitImportExportButton() {
    PopupMenu_ImportExport = new QMenu(this);
    PopupMenu_ImportExport->setObjectName("PopupMenu_ImportExport");
    ActionExport = PopupMenu_ImportExport->addAction(LinkText(10021, "导出常用链接(Xml)"));
    ActionImport = PopupMenu_ImportExport->addAction(LinkText(10022, "导入常用链接(Xml)"));
    connect(ActionExport, &QAction::triggered, this, [this] { ActionExportExecute(); });
    connect(ActionImport, &QAction::triggered, this, [this] { ActionImportExecute(); });
    pnlImportAndExport->setMenu(PopupMenu_ImportExport);
    pnlImportAndExport->setText(LinkText(10024, "导出/导入"));
    pnlImportAndExport->setToolTip(pnlImportAndExport->text());
    pnlImportAndExport->setMinimumWidth(96);
}

void TUrlManageFrame::ShowMessage(const QString& text) const {
    ShowCustomMessageBox(text.toStdString(), LinkText(10046, "Vostrel通知").toStdString(), 3);
}

// ---- working list -----------------------------------------------------------------------------

void TUrlManageFrame::ResetWorkingList() {
    // The tree goes before the list, since its nodes point into it. The guard keeps
    // TreeCurrentChanged quiet while the rows vanish, and a pending move is forgotten because it
    // belongs to the old tree.
    m_focusGuard = true;
    Model->Clear();
    m_focusGuard = false;
    m_pendingMove.Forget();
    m_workingList = std::make_unique<CannedUrl>();
}

void TUrlManageFrame::LoadFromAgent() {
    ResetWorkingList();
    const AgentFaces agent = CurrentAgentFaces();
    // A deep copy through the list's own document text.
    if (agent && agent.lists->CannedUrlMsg) m_workingList->Restore(agent.lists->CannedUrlMsg->GetXmlText());
    // Must follow Restore, or a list just loaded would count as modified. Without an agent's list
    // the snapshot is that of an empty list, and IsModified is false here too.
    SaveSnapshot();
    UpdateUrlTree(QString());
}

bool TUrlManageFrame::IsModified() const {
    // Whole texts are compared, so an edit taken back by hand is no change: a title turned from A
    // to B and back to A needs no upload.
    return m_workingList && m_workingList->GetXmlText() != m_savedSnapshot;
}

std::string TUrlManageFrame::GetItemsXml() const {
    // This text is what goes up to the service; the snapshot, the comparison and the export use
    // GetXmlText instead.
    return m_workingList ? m_workingList->GetItemsXml() : std::string();
}

void TUrlManageFrame::SaveSnapshot() {
    if (m_workingList) m_savedSnapshot = m_workingList->GetXmlText();
}

bool TUrlManageFrame::CheckInput(std::string& message) const {
    // True means refused, with the reason in message; false with an empty message lets the upload
    // go on.
    message.clear();
    // What the tree shows is checked, so a search that hides every link refuses too.
    if (Model->NodeCount() == 0) {
        message = LinkText(10025, "不能上传空常用链接，请重新编辑后上传").toStdString();
        return true;
    }
    const Node* n = GetCurrentNode();
    // Only the current node's title is checked, as TreeCurrentChanged watches over the nodes being
    // left. With nothing chosen there is no title to refuse.
    if (!n) return false;
    if (n->title.isEmpty()) {
        message = n->isDir ? LinkText(10026, "目录名不能为空!").toStdString()
                           : LinkText(10027, "标题不能为空!").toStdString();
        return true;
    }
    return false;
}

// ---- tree -------------------------------------------------------------------------------------

void TUrlManageFrame::UpdateUrlTree(const QString& search) {
    if (!m_workingList) return;
    // Painting is off while the tree is half built, and the guard keeps the handlers from running
    // for each step.
    TreeView_CannedUrl->setUpdatesEnabled(false);
    m_focusGuard = true;
    const QString lowered = search.toLower();
    // An exception caught here still lets the lines below lift the guard and turn painting on
    // again; otherwise the tree would stay frozen and the handlers mute.
    try {
        Model->Clear();
        for (const auto& root : m_workingList->roots) AddDirNodes(root.get(), nullptr, false, lowered);
    } catch (const std::exception& e) {
        LOG_ERROR("TFaqManageFrame::TUrlManageFrame", e.what());
    }
    m_focusGuard = false;
    TreeView_CannedUrl->setUpdatesEnabled(true);
    // Selects after the guard is down, so the change reaches TreeCurrentChanged as an operator's
    // choice would.
    if (Model->NodeCount() > 0) SelectNode(Model->Root()->children.front().get());
    // Called outright too: an empty tree selects nothing, yet the memos must lose the text of the
    // former node.
    ActionListFXXUpdate();
}

bool TUrlManageFrame::AddDirNodes(void* dirItem, Node* node, bool matched, const QString& search) {
    // An empty text and the search box's own tip both mean no search. The caller must pass the
    // text in lower case, as UpdateUrlTree does.
    const bool active = !search.isEmpty() && search != m_searchTips;
    // A link goes to the filter with its title and its address; fits turns nothing down.
    const auto texts = [](const LinkItem& link) { return std::pair(LinkQ(link.na), LinkQ(link.url)); };
    const auto fits = [](const QString&) { return true; };
    return TreeEditorParts::FillFiltered(*Model, *TreeView_CannedUrl, static_cast<LinkDir*>(dirItem), node,
                                         matched, search, active, texts, fits) == 1;
}

TUrlManageFrame::Node* TUrlManageFrame::SetNodeData(Node* parent, bool isDir, void* item,
                                                    const QString& content, const QString& title) {
    // This function takes content before title, AddNode title before content. Both are QString, so
    // a mix-up would compile.
    return Model->AddNode(parent, isDir, item, title, content);
}

void TUrlManageFrame::SelectNode(Node* node) {
    Model->SelectIn(TreeView_CannedUrl, node);
}

TUrlManageFrame::Node* TUrlManageFrame::GetCurrentNode() const {
    return Model->CurrentIn(TreeView_CannedUrl);
}

// ---- actions and editing ----------------------------------------------------------------------

void TUrlManageFrame::ActionListFXXUpdate() {
    const Node* n = GetCurrentNode();
    // With no current node n is null here; the case is passed on so that the buttons are set for
    // an empty choice as well.
    TreeEditorParts::EnableTreeActions(n, {Button_AddCannedUrlDir, ActionNewFolder},
                                       {Button_AddCannedUrlSubDir, ActionNewSubFolder},
                                       {Button_AddCannedUrl, ActionNew}, {Button_DelCannedUrl, ActionDelete});
    Memo_CannedUrlTitle->setEnabled(n != nullptr);
    auto set = [this](QPlainTextEdit* memo, const QString& text) {
        // An equal text is not set again: setPlainText would drop the undo history and move the
        // cursor to the start.
        if (memo->toPlainText() == text) return;
        // The former value is put back, not false, because this can run inside code that already
        // holds the guard.
        const bool was = m_focusGuard;
        m_focusGuard = true;
        memo->setPlainText(text);
        m_focusGuard = was;
    };
    if (!n) {
        // Nothing is chosen (an empty tree, the last node deleted): no text of a node that is
        // gone stays on show.
        set(Memo_CannedUrlTitle, QString());
        set(Memo_CannedUrl, QString());
        panelContent->hide();
        pnlCannedUrlTile->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    set(Memo_CannedUrlTitle, n->title);
    // A folder has no address: its content panel is hidden and the memo emptied below, so the last
    // link's address does not linger there.
    panelContent->setVisible(!n->isDir);
    // A link's title is a line or two; a folder's name has the whole column.
    pnlCannedUrlTile->setMaximumHeight(n->isDir ? QWIDGETSIZE_MAX : 110);
    set(Memo_CannedUrl, n->isDir ? QString() : n->content);
}

void TUrlManageFrame::TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_focusGuard) return;
    // The node may not be left without a title: it is selected again and named.
    const bool held = TreeEditorParts::HoldUntitledNode(
        this, *Model, TreeView_CannedUrl, current, previous, m_deletingItem, m_focusGuard,
        [this](bool isDir) {
            ActionListFXXUpdate();
            if (isDir) {
                ShowMessage(LinkText(10026, "目录名不能为空!"));
                Memo_CannedUrlTitle->setPlainText(LinkText(10006, "新建目录"));
            } else {
                ShowMessage(LinkText(10039, "常用链接标题不能为空!"));
                Memo_CannedUrlTitle->setPlainText(LinkText(10028, "新建常用链接标题"));
            }
        });
    // For a held node the callback above does the refresh; otherwise the newly chosen node is
    // shown here.
    if (!held) ActionListFXXUpdate();
}

void TUrlManageFrame::Memo_CannedUrlTitleChange() {
    if (m_focusGuard) return;
    Node* n = GetCurrentNode();
    if (!n || !n->item) return;
    const QString text = Memo_CannedUrlTitle->toPlainText();
    if (text == n->title) return;
    // isDir alone tells what the void pointer is, so it must match the item given to SetNodeData.
    // The edit lands in the working list at once and then in the tree.
    if (n->isDir)
        static_cast<LinkDir*>(n->item)->na = text.toStdString();
    else
        static_cast<LinkItem*>(n->item)->na = text.toStdString();
    Model->SetTitle(n, text);
}

void TUrlManageFrame::Memo_CannedUrlChange() {
    if (m_focusGuard) return;
    QString text = Memo_CannedUrl->toPlainText();
    if (text.size() > kContentLimit) {
        // The editor holds at most the limit, as a length-limited edit does.
        text.truncate(kContentLimit);
        // The cut counts UTF-16 units and can split a pair. With a limit of 10 and a pair in units
        // 9 and 10, counted from 0, unit 9 is left alone at the end and dropped, which leaves 9
        // units.
        if (text.at(text.size() - 1).isHighSurrogate()) text.chop(1);
        const bool was = m_focusGuard;
        m_focusGuard = true;
        // The signal comes during this call; the guard stops it from entering the handler a second
        // time, and the cut text is stored further down.
        Memo_CannedUrl->setPlainText(text);
        m_focusGuard = was;
        // setPlainText puts the cursor at the start, where the next typed character would land.
        Memo_CannedUrl->moveCursor(QTextCursor::End);
    }
    Node* n = GetCurrentNode();
    if (!n || !n->item) return;
    if (text == n->content) return;
    if (!n->isDir) static_cast<LinkItem*>(n->item)->url = text.toStdString();
    n->content = text;
}

void TUrlManageFrame::edtSearchChange() {
    const QString text =
        TreeEditorParts::ShowClearButton(SearchBoxFrame, m_searchTips, LinkText(10040, "清除"));
    // Not trimmed: a blank is a search of its own.
    UpdateUrlTree(text);
}

bool TUrlManageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlTitile) {
        if (TreeEditorParts::TitleRowEvent(pnlTitile, btnExpand, event)) return true;
    } else if (watched == Memo_CannedUrl && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are swallowed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---- new and delete ---------------------------------------------------------------------------

void TUrlManageFrame::ActionNewFolderExecute() {
    if (!m_workingList) return;
    // The new folder becomes a sibling of the current node, whether that is a folder or a link, so
    // the parent's folder takes it.
    Node* current = GetCurrentNode();
    Node* parentNode = current ? current->parent : nullptr;
    // Root() is the model's own node and stands for no folder of the list, so a top-level node
    // counts as having no parent.
    if (parentNode == Model->Root()) parentNode = nullptr;
    LinkDir* parentDir = nullptr;
    if (parentNode) {
        if (!parentNode->isDir || !parentNode->item) return;
        parentDir = static_cast<LinkDir*>(parentNode->item);
    } else {
        // A top-level folder is stored in the list's first root, which is made here when the list
        // has none.
        if (m_workingList->roots.empty()) m_workingList->roots.push_back(std::make_unique<LinkDir>());
        parentDir = m_workingList->roots.front().get();
    }
    AddFolder(parentDir, parentNode);
}

void TUrlManageFrame::ActionNewSubFolderExecute() {
    Node* current = GetCurrentNode();
    if (!current || !current->isDir || !current->item) return;
    AddFolder(current->item, current);
}

void TUrlManageFrame::AddFolder(void* into, Node* parentNode) {
    // The void pointer must be a LinkDir. The node keeps the address that AddDir returns, so the
    // folder may not move in memory while the tree shows it.
    LinkDir* dir = static_cast<LinkDir*>(into)->AddDir();
    dir->na = LinkText(10006, "新建目录").toStdString();
    Node* n = SetNodeData(parentNode, true, dir, LinkQ(dir->na), LinkQ(dir->na));
    SelectNode(n);
    ActionListFXXUpdate();
}

void TUrlManageFrame::ActionNewExecute() {
    Node* current = GetCurrentNode();
    // A link is made only inside the chosen folder; with a link or nothing chosen this does
    // nothing.
    if (!current || !current->isDir || !current->item) return;
    LinkItem* link = static_cast<LinkDir*>(current->item)->AddItem();
    link->na = LinkText(10028, "新建常用链接标题").toStdString();
    // Shown as the folder's last child until the tree is filled again.
    Node* n = SetNodeData(current, false, link, QString(), LinkQ(link->na));
    SelectNode(n);
    ActionListFXXUpdate();
}

void TUrlManageFrame::ActionDeleteExecute() {
    Node* current = GetCurrentNode();
    if (!current) return;
    const QString question = current->isDir ? LinkText(10029, "该结点及其所有子结点都将被删除,是否确定?")
                                            : LinkText(10051, "确认要删除此内容吗?");
    // The item is carried over the question and the pause, not the node, because filling the tree
    // again replaces its nodes.
    void* item = current->item;
    if (ShowCustomMessageBox(question.toStdString(), LinkText(10046, "Vostrel通知").toStdString(), 6) != 1)
        return;
    // The pause lets the question box go before the tree changes, without blocking the thread.
    QTimer::singleShot(100, this, [this, item] { DeleteNow(item); });
}

void TUrlManageFrame::DeleteNow(void* item) {
    // m_deletingItem is also what TreeCurrentChanged hands to the untitled-node check, so both
    // know which item is going. When nothing was deleted the page is not refreshed.
    if (!m_workingList || !LinkMoves::Delete(*Model, TreeView_CannedUrl, item, m_deletingItem)) return;
    ActionListFXXUpdate();
}

// ---- drag and drop ----------------------------------------------------------------------------

bool TUrlManageFrame::DropOn(Node* dragged, Node* target) {
    using TreeEditorParts::DropDone;
    const DropDone done = TreeEditorParts::DropOwned<LinkDir, LinkItem>(
        *Model, *TreeView_CannedUrl, PopupMenu_MoveCannedUrl, m_pendingMove, dragged, target);
    // Only a finished move refreshes the page. A result that is neither Moved nor Refused is still
    // an accepted drop; MoveFolder completes a pending one from the menu.
    if (done == DropDone::Moved) ActionListFXXUpdate();
    return done != DropDone::Refused;
}

void TUrlManageFrame::MoveFolder(FolderPlace place) {
    // Works on the m_pendingMove that DropOn passed to the drop, with the place picked in the
    // menu.
    if (TreeEditorParts::MoveOwnedFolder<LinkDir, LinkItem>(*Model, *TreeView_CannedUrl, m_pendingMove,
                                                            place))
        ActionListFXXUpdate();
}

// ---- save -------------------------------------------------------------------------------------

void TUrlManageFrame::SetBusy(bool busy) {
    // Qt stacks override cursors, so each one set needs exactly one restore; when the helper
    // reports no switch, nothing more is done.
    if (!TreeEditorParts::SwitchBusyCursor(m_busy, busy)) return;
    PopupBottomFrame1->ButtonConfirm->setEnabled(!busy);
}

void TUrlManageFrame::btnConfirmClick() {
    // Three refusals come before any upload: one is already pending, the input is bad, or nothing
    // has changed.
    if (m_busy) return;
    std::string reason;
    if (CheckInput(reason)) {
        ShowMessage(LinkText(10037, "常用链接") + ": " + LinkQ(reason));
        return;
    }
    if (!IsModified()) {
        ShowMessage(LinkText(10041, "您未做任何修改!"));
        return;
    }
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    QPointer<TUrlManageFrame> self(this);
    // Listens while the upload is pending; a late answer does not reach a page that is gone.
    m_uploadDone =
        agent.eventSlots->OnUploadCannedUrlDone.Subscribe([self](const std::string&, bool success) {
            if (self) self->HandleUploadResult(success);
        });
    // Listening and busy before the upload starts. Were the answer given inside that call,
    // SetBusy(false) would otherwise run before SetBusy(true) and the page would stay busy.
    SetBusy(true);
    agent.listCalls->ActionUploadCannedUrl(GetItemsXml());
}

void TUrlManageFrame::btnCancelClick() {
    // Unsaved edits are dropped: the working list, the snapshot and the tree are all made anew
    // from the agent's list.
    LoadFromAgent();
}

void TUrlManageFrame::HandleUploadResult(bool success) {
    // The subscription serves one upload and is given up before any message is shown;
    // btnConfirmClick makes a new one.
    m_uploadDone.Reset();
    if (success) {
        // Renewed on success only: after a failure IsModified stays true, and the confirm button
        // can send the same edits again.
        SaveSnapshot();
        ShowMessage(LinkText(10042, "常用链接设置成功"));
        m_expand.Show(true);
    } else {
        ShowMessage(LinkText(10043, "常用链接设置设置失败，请重试"));
    }
    SetBusy(false);
    // The outcome is passed on in both cases, failure included.
    TCommonReplySettingForm::PostUpdateResult(success);
}

void TUrlManageFrame::SaveIfModified() {
    // Content still on its way would only go up twice.
    if (m_busy || !IsModified()) return;
    // The save takes the same way as the operator's click, with its checks and messages; click()
    // does nothing while the button is disabled.
    PopupBottomFrame1->ButtonConfirm->click();
}

void TUrlManageFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) {
        LOG_ERROR("TUrlManageFrame::Notify", "MSG_SAVE_ALL_CONFIG ptr == NULL");
        return;
    }
    if (data->GetMsgId() == MSG_SAVE_ALL_CONFIG) SaveIfModified();
}

// ---- import and export ------------------------------------------------------------------------

QFileDialog* TUrlManageFrame::OpenFileDialog() {
    return g_linkDialog.data();
}

QString TUrlManageFrame::ChooseFile(bool save, const QString& title) {
    QFileDialog dialog(
        window(), title, DialogStartFolder(),
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TUrlManageFrame", 10053, "备份数据")) +
            QStringLiteral("(*.xml)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Completes a name typed without a suffix: links becomes links.xml.
    dialog.setDefaultSuffix("xml");
    // The page asks its own question, naming the file.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!m_lastFileName.isEmpty()) dialog.selectFile(m_lastFileName);
    return TreeEditorParts::RunFileDialog(dialog, g_linkDialog);
}

void TUrlManageFrame::ActionExportExecute() {
    if (!m_workingList) return;
    const QString file = ChooseFile(true, LinkText(10030, "请指定常用链接保存文件名"));
    if (file.isEmpty()) return;
    // Remembered before anything is written, so even after a failed export the next dialog, import
    // included, starts from this name.
    m_lastFileName = file;
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent || !agent.lists->CannedUrlMsg || agent.lists->CannedUrlMsg->GetXmlText().empty()) {
        ShowMessage(LinkText(10032, "无法导出") + "  !");
        return;
    }
    if (!TreeEditorParts::MayWriteFile(file, LinkText(10052, "文件%s已存在, 要替换它吗?"),
                                       LinkText(10046, "Vostrel通知").toStdString()))
        return;
    // The list's own document text, written as it is: the file reads back to the same list.
    // The agent's list stays the service's: an export saves nothing there.
    const std::string text = m_workingList->GetXmlText();
    // The working list goes out, unsaved edits included. Binary mode keeps the line ends of the
    // text, and trunc drops what an existing file held.
    std::ofstream out(std::filesystem::path(file.toStdString()), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        ShowMessage(LinkText(10048, "导出常用链接失败!"));
        return;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test: the stream buffers, so a full disk may show only when the rest is
    // flushed here.
    out.close();
    if (!out) {
        LOG_ERROR("TUrlManageFrame::ActionExportExecute", "the export file could not be written");
        ShowMessage(LinkText(10048, "导出常用链接失败!"));
        return;
    }
    ShowMessage(LinkText(10031, "导出常用链接成功!"));
}

void TUrlManageFrame::ActionImportExecute() {
    const QString file = ChooseFile(false, LinkText(10033, "请选择常用链接备份数据文件"));
    if (file.isEmpty()) return;
    if (!TreeEditorParts::HasSuffixOf(file, "xml")) {
        ShowMessage(LinkText(10050, "不支持的文件类型"));
        return;
    }
    bool success = false;
    if (QFileInfo::exists(file)) {
        try {
            // Read into a list of its own: a failed import leaves the edits as they are.
            auto imported = std::make_unique<CannedUrl>();
            const std::string text = ReadLinkListFile(file.toStdString());
            // An empty text stands for a file that was refused or held nothing; it fails like a
            // document that cannot be read.
            if (!text.empty() && imported->ReadListDocument(text)) {
                // Empties the tree while the old list still exists; the empty list it makes is
                // replaced at once. The snapshot is left alone, so imported links that differ from
                // it count as modified and go up with the next save.
                ResetWorkingList();
                m_workingList = std::move(imported);
                UpdateUrlTree(QString());
                success = true;
            }
        } catch (const std::exception& e) {
            LOG_INFO("TUrlManageFrame::Button_ImportCannedUrlClick", e.what());
        }
    } else {
        ShowMessage(LinkText(10034, "文件:") + " " + file + " " + LinkText(10035, "不存在,请重新选择!"));
    }
    // success stays false for a missing file, an unusable document and an exception, so one
    // closing message serves them all.
    ShowMessage(LinkText(10036, "导入") + " " + LinkText(10037, "常用链接") + " " +
                (success ? LinkText(10038, "成功!") : LinkText(10049, "失败!")));
}
