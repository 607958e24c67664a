/*
 * Edits a tree of canned-reply folders and replies on a working copy of the agent's company,
 * personal or group list. CreateWorkingList makes the copy, UpdateFAQTree builds nodes that point
 * into it, and the two memos write an accepted change to both the list item and its node.
 * IsModified compares the list's XML with the snapshot of the last load or save. Because nodes
 * hold bare pointers, the tree is cleared before the list beneath it is replaced, with
 * m_focusGuard set so the selection change is ignored. XML files are read and written here; Excel
 * files go through the agent.
 */
#include "Frame/CannedContent/UnitFaqManageFrame.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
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
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSettings.h"
#include "platform/xlsx/XlsxReader.h"
#include "runtime/Loger.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

using FaqMoves = TreeEditorMoves::OwnedTree<FAQDirItem, FAQItem>;

constexpr const char* kEditorSection = "TFaqManageFrame";

QString EditorText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kEditorSection, key, def));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// UTF-16 units with a "\r\n" counted once, as the service counts.
int ServiceLength(const QString& text) {
    // The text "a\r\nb" is four units long and counts as three. A character that takes a surrogate
    // pair counts as two, since QString measures UTF-16 units and not characters.
    return static_cast<int>(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size());
}

// The content limit of a reply; the agent shows its own notice when it is passed.
bool ContentFits(const QString& text, bool showNotice, QString* counter) {
    const int n = ServiceLength(text);
    // Within the limit the agent's check (and its trace lines) would say the same: a list of
    // thousands of replies fills without asking it each time.
    if (n <= TFaqManageFrame::kContentLimit) {
        if (counter) *counter = QString::number(n) + "/" + QString::number(TFaqManageFrame::kContentLimit);
        return true;
    }
    // Reached only with a text over the limit. The agent then decides, and its own count text goes
    // to the counter; showNotice is turned round because the agent's parameter asks for silence.
    if (const AgentFaces agent = CurrentAgentFaces()) {
        std::string count;
        const bool ok = agent.chat->CheckMsgLengthVaild(text.toStdString(), TFaqManageFrame::kContentLimit,
                                                        !showNotice, count);
        if (counter) *counter = Q(count);
        return ok;
    }
    // No agent to ask: the text is already known to be over the limit, so this ends in false,
    // without a notice but with the counter filled.
    if (counter) *counter = QString::number(n) + "/" + QString::number(TFaqManageFrame::kContentLimit);
    return n <= TFaqManageFrame::kContentLimit;
}

using TreeEditorMoves::FolderPlace;

}  // namespace

TFaqManageFrame::TFaqManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TFaqManageFrame");
    TreeEditorParts::FillWhite(this);
    // The actions come before the builders, since the top row and the context menu both take them
    // over.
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
    BuildMenus();
    ConnectEditors();
    // The chain names controls from the top row, the tree column, the editors and the bottom bar,
    // so it can only be made once all of these are built.
    TreeEditorParts::ChainTabOrder({Button_AddFAQDir, Button_AddFAQSubDir, Button_AddFAQ, Button_DelFAQ,
                                    btnImportExport, SearchBoxFrame->edtSearch, TreeView_FAQ, Memo_FAQTitle,
                                    Memo_FAQ, PopupBottomFrame1->ButtonConfirm,
                                    PopupBottomFrame1->ButtonCancel});

    TreeEditorParts::DrawBorders({TreeView_FAQ, Memo_FAQTitle, Memo_FAQ});
    m_faqNoun = EditorText(10026, "常用语");
    InitLanguageTexts();
    InitImportExportButton();
    // Lower case because RefreshTree lowers the search text before AddDirNodes compares it with
    // this hint. In mixed case the hint itself could be taken for a search word and filter the
    // tree.
    m_searchTips = EditorText(10027, "搜索常用语").toLower();
    SearchBoxFrame->SetEditTips(m_searchTips);
    advpnlDispalyWordsCount->hide();
    // Two heights for the title panel: 85 when a reply is shown and its content needs the room
    // below, 300 when a folder is shown and the content panel is hidden. ActionListFXXUpdate
    // switches between them.
    m_itemTitlePanelHeight = 85;
    m_folderTitlePanelHeight = 300;
    pnlFAQTitle->setFixedHeight(m_folderTitlePanelHeight);
    m_expand.ShowPicture(false);
    // Fonts are set before the widths below are measured, as the measure uses each button's own
    // font. A caption 80 pixels wide gives a minimum of 100; one of 30 would give 50 and is raised
    // to 64.
    UpdateControlsFont(this);
    // Room for the caption beside the button's own margins, and no more: the row holds the
    // buttons beside the online groups' list too.
    for (QPushButton* b : {Button_AddFAQDir, Button_AddFAQSubDir, Button_AddFAQ, Button_DelFAQ})
        b->setMinimumWidth(std::max(64, b->fontMetrics().horizontalAdvance(b->text()) + 20));
    ActionListFXXUpdate();
}

void TFaqManageFrame::BuildTopRow(QVBoxLayout* outer) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    Button_AddFAQDir = TreeEditorParts::ToolButton(this, "Button_AddFAQDir");
    Button_AddFAQSubDir = TreeEditorParts::ToolButton(this, "Button_AddFAQSubDir");
    Button_AddFAQ = TreeEditorParts::ToolButton(this, "Button_AddFAQ");
    Button_DelFAQ = TreeEditorParts::ToolButton(this, "Button_DelFAQ");
    TreeEditorParts::BindTopRow(buttons,
                                {{Button_AddFAQDir, ActionNewFolder},
                                 {Button_AddFAQSubDir, ActionNewSubFolder},
                                 {Button_AddFAQ, ActionNew},
                                 {Button_DelFAQ, ActionDelete}},
                                true);
    btnImportExport = TreeEditorParts::ImportExportButton(this, "btnImportExport");
    buttons->addWidget(btnImportExport);
    buttons->addStretch(1);
    outer->addLayout(buttons);
}

void TFaqManageFrame::BuildTree(QHBoxLayout* middle) {
    BuildTreeEditorColumn(this, 300, this, "TreeView_FAQ")
        .HandOut(pnlLeft, pnlTitile, lblTitle, btnExpand, SearchBoxFrame, Model, TreeView_FAQ);
    // The caption names what a click does next: 收起 while the tree is expanded, 展开 while it is
    // collapsed.
    m_expand.Bind(
        Model, TreeView_FAQ, btnExpand, this,
        [](bool expanded) { return expanded ? EditorText(10050, "收起") : EditorText(10049, "展开"); },
        false);
    Model->AcceptDrop = [this](Node* d, Node* t) { return AcceptDrop(d, t); };
    Model->DropOn = [this](Node* d, Node* t) { return DropOn(d, t); };
    middle->addWidget(pnlLeft);
}

void TFaqManageFrame::BuildEditors(QHBoxLayout* middle) {
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    pnlFAQTitle = TreeEditorParts::LabelledMemo(this, "pnlFAQTitle", "Label_FAQ1", Label_FAQ1,
                                                "Memo_FAQTitle", Memo_FAQTitle);
    // A title is a single line; Memo_FAQTitleChange also passes the text through OneLine before it
    // stores it.
    TreeEditorParts::KeepOneLine(Memo_FAQTitle);
    right->addWidget(pnlFAQTitle);
    pnlFAQ = TreeEditorParts::LabelledMemo(this, "pnlFAQ", "Label_FAQ2", Label_FAQ2, "Memo_FAQ", Memo_FAQ);
    right->addWidget(pnlFAQ, 1);
    advpnlDispalyWordsCount = new QFrame(this);
    advpnlDispalyWordsCount->setObjectName("advpnlDispalyWordsCount");
    advpnlDispalyWordsCount->setFixedHeight(20);
    auto* countRow = new QHBoxLayout(advpnlDispalyWordsCount);
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->addStretch(1);
    lblDiaplayCount = new QLabel(advpnlDispalyWordsCount);
    lblDiaplayCount->setObjectName("lblDiaplayCount");
    countRow->addWidget(lblDiaplayCount);
    right->addWidget(advpnlDispalyWordsCount);
    right->addStretch(0);
    middle->addLayout(right, 1);
}

void TFaqManageFrame::BuildMenus() {
    PopupMenu_FAQ = new QMenu(this);
    PopupMenu_FAQ->setObjectName("PopupMenu_FAQ");
    // The menu shares its actions with the top row, so enabling or disabling one in
    // ActionListFXXUpdate holds for both places.
    PopupMenu_FAQ->addAction(ActionNewFolder);
    PopupMenu_FAQ->addAction(ActionNewSubFolder);
    PopupMenu_FAQ->addSeparator();
    PopupMenu_FAQ->addAction(ActionNew);
    PopupMenu_FAQ->addSeparator();
    PopupMenu_FAQ->addAction(ActionDelete);
    TreeEditorParts::BuildFolderMoveMenu(this, "PopupMenu_Move", [this](FolderPlace place) {
        MoveFolder(place);
    }).HandOut(PopupMenu_Move, MenuItem_AsUp, N5, MenuItem_AsDown, MenuItem_AsSub, MenuItem_Cancel);
}

void TFaqManageFrame::ConnectEditors() {
    TreeEditorParts::SelectOnRightClick(this, TreeView_FAQ, [this](const QPoint& at) {
        // Brings the actions in line with the node under the click before the menu opens, so that
        // it does not offer what fits the earlier selection.
        ActionListFXXUpdate();
        PopupMenu_FAQ->popup(TreeView_FAQ->viewport()->mapToGlobal(at));
    });
    // The connection belongs to the selection model the view has at this moment. Giving the view
    // another model later would create a new selection model, and the editors would stop following
    // the tree.
    connect(TreeView_FAQ->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& c, const QModelIndex& p) { TreeCurrentChanged(c, p); });
    connect(Memo_FAQTitle, &QPlainTextEdit::textChanged, this, [this] { Memo_FAQTitleChange(); });
    connect(Memo_FAQ, &QPlainTextEdit::textChanged, this, [this] { Memo_FAQChange(); });
    TreeEditorParts::BindSearchBox(
        this, SearchBoxFrame, [this] { edtFaqSearchChange(); }, [this] { RefreshTree(); });
}

TFaqManageFrame::~TFaqManageFrame() {
    // The tree's nodes point into the working list: they go first.
    m_focusGuard = true;
    // With the guard set, the change of the current row that clearing can cause is ignored by
    // TreeCurrentChanged, which would otherwise refresh editors in the middle of destruction.
    Model->Clear();
}

// Touches controls made by every builder, the move menu and the bottom bar among them, so the
// constructor calls it after all of them.
void TFaqManageFrame::InitLanguageTexts() {
    const auto both = [](auto* target, const QString& t) { TreeEditorParts::SetCaption(target, t); };
    both(ActionDelete, EditorText(10000, "删除"));
    both(ActionNew, EditorText(10007, "新建"));
    both(ActionNewFolder, EditorText(10008, "新建目录"));
    both(ActionNewSubFolder, EditorText(10009, "新建子目录"));
    both(Button_DelFAQ, EditorText(10000, "删除"));
    both(Button_AddFAQ, EditorText(10010, "添加常用语"));
    both(Button_AddFAQDir, EditorText(10011, "添加目录"));
    both(Button_AddFAQSubDir, EditorText(10012, "添加子目录"));
    Label_FAQ1->setText(EditorText(10013, "标题:"));
    Label_FAQ2->setText(EditorText(10014, "内容:"));
    both(MenuItem_AsDown, EditorText(10015, "移动到底部(&D)"));
    both(MenuItem_AsSub, EditorText(10016, "作为子节点(&S)"));
    both(MenuItem_AsUp, EditorText(10017, "移动到顶部(&U)"));
    both(MenuItem_Cancel, EditorText(10018, "取消(&C)"));
    both(N5, EditorText(10021, "移动到前面(&P)"));
    both(PopupBottomFrame1->ButtonCancel, EditorText(10023, "重置"));
    both(PopupBottomFrame1->ButtonConfirm, EditorText(10024, "保存"));
    lblTitle->setText(EditorText(10025, "所有常用语"));
    lblTitle->setToolTip(lblTitle->text());
}

void TFaqManageFrame::ShowMessage(const QString& text) const {
    ShowCustomMessageBox(text.toStdString(), EditorText(10029, "Vostrel通知").toStdString(), 3);
}

// ---- working list -----------------------------------------------------------------------------

void TFaqManageFrame::SetFaqType(int kind) {
    // Also the way to reload: calling it again with the same kind fetches the agent's list anew.
    // The working list is replaced as a whole, so edits that were not saved are dropped.
    m_faqType = kind;
    LoadFromAgent();
}

// Starts over with an empty list of the right kind and copies the agent's list into it when there
// is one. Without an agent the operator gets an empty list; an unknown kind leaves m_workingList
// null, which the other methods check before they use it.
void TFaqManageFrame::CreateWorkingList() {
    m_focusGuard = true;
    Model->Clear();
    m_focusGuard = false;
    // A folder move still waiting for its place refers to the tree just cleared, so it is given up
    // before the list goes too.
    m_pendingMove.Forget();
    m_workingList.reset();
    const AgentFaces agent = CurrentAgentFaces();
    switch (m_faqType) {
        case 0:
            m_workingList = std::make_unique<FAQ>();
            if (agent && agent.lists->FaqMsg) m_workingList->CopyFrom(*agent.lists->FaqMsg);
            break;
        case 1:
            m_workingList = std::make_unique<PersonFAQ>();
            if (agent && agent.lists->PersonFaqMsg) m_workingList->CopyFrom(*agent.lists->PersonFaqMsg);
            break;
        case 2:
            m_workingList = std::make_unique<OneGroupFAQ>();
            if (agent && agent.lists->GroupFaqMsg)
                m_workingList->AddDirCopy(agent.lists->GroupFaqMsg->FindSkillDir(SkillGroup{}));
            break;
        default:
            LOG_ERROR("TFaqManageFrame::CreateWorkingList", "unknown list kind " + std::to_string(m_faqType));
            break;
    }
}

void TFaqManageFrame::LoadFromAgent() {
    CreateWorkingList();
    if (!m_workingList) return;
    // Taken from the list as copied, before the tree and the memos start to work on it.
    m_savedSnapshot = m_workingList->GetXmlText();
    RefreshTree();
}

// Compares whole documents and not a flag, so a change that is typed and then typed back counts as
// none. The price is that each call writes the entire list out as XML.
bool TFaqManageFrame::IsModified() const {
    return m_workingList && m_workingList->GetXmlText() != m_savedSnapshot;
}

std::string TFaqManageFrame::GetItemsXml() const {
    return m_workingList ? m_workingList->GetItemsXml() : std::string();
}

// Makes the present content the new baseline, so IsModified is false until the next change. Unlike
// LoadFromAgent it keeps the working list and the tree.
void TFaqManageFrame::SaveSnapshot() {
    if (m_workingList) m_savedSnapshot = m_workingList->GetXmlText();
}

// Mind the sense of the result: true means something is wrong and message says what, false means
// the input may go up and message is empty.
bool TFaqManageFrame::CheckInput(std::string& message) const {
    message.clear();
    // An empty tree alone proves nothing, since a search without matches empties it too; the list
    // itself must be empty as well.
    if (Model->NodeCount() == 0 && m_workingList && m_workingList->IsEmpty()) {
        message = EditorText(10048, "不能上传空常用语，请重新编辑后上传").toStdString();
        return true;
    }
    // Looks at the current node alone. When the selection moves off a node with an empty title,
    // TreeCurrentChanged deals with it at that moment; the node still being edited has not been
    // through that.
    if (const Node* n = GetCurrentNode(); n && n->title.isEmpty()) {
        message = n->isDir ? EditorText(10030, "目录名不能为空!").toStdString()
                           : EditorText(10031, "标题不能为空!").toStdString();
        return true;
    }
    return false;
}

// ---- tree -------------------------------------------------------------------------------------

void TFaqManageFrame::RefreshTree() {
    UpdateFAQTree(SearchBoxFrame->edtSearch->text().trimmed().toLower());
}

// Rebuilds all nodes from the working list, so a Node pointer taken before the call must not be
// used after it. The selection goes to the first node and not back to the earlier one. The result
// is 1 when there is nothing to add and otherwise that of the last root handled; -1 stops the
// roots that follow from being added.
int TFaqManageFrame::UpdateFAQTree(const QString& filter) {
    if (!m_workingList) {
        Memo_FAQTitle->setEnabled(false);
        return 1;
    }
    int result = 1;
    TreeView_FAQ->setUpdatesEnabled(false);
    m_focusGuard = true;
    try {
        Model->Clear();
        for (const auto& root : m_workingList->roots) {
            result = AddDirNodes(root.get(), nullptr, false, filter);
            if (result == -1) break;
        }
    } catch (const std::exception& e) {
        // The exception ends here and not in the caller, so the two lines below still release the
        // guard and switch painting back on. Otherwise the editors would stop reacting to the
        // tree.
        LOG_ERROR("TFaqManageFrame::UpdateFAQTree", e.what());
    }
    m_focusGuard = false;
    TreeView_FAQ->setUpdatesEnabled(true);
    if (Model->NodeCount() > 0) {
        // Selected only after the guard is released, so that TreeCurrentChanged takes part in the
        // selection.
        SelectNode(Model->Root()->children.front().get());
        Memo_FAQTitle->setEnabled(true);
    }
    // Needed for an empty tree above all: no node is selected then, and without this call the
    // memos would keep the text of a node that is gone.
    ActionListFXXUpdate();
    return result;
}

int TFaqManageFrame::AddDirNodes(FAQDirItem* dir, Node* node, bool matched, const QString& filter) {
    // The search box's hint counts as no filter, just like an empty text. With either of them the
    // search is passed on as inactive.
    const bool active = !filter.isEmpty() && filter != m_searchTips;
    const auto texts = [](const FAQItem& reply) { return std::pair(Q(reply.ft), Q(reply.text)); };
    const auto fits = [](const QString& content) { return ContentFits(content, true, nullptr); };
    return TreeEditorParts::FillFiltered(*Model, *TreeView_FAQ, dir, node, matched, filter, active, texts,
                                         fits);
}

TFaqManageFrame::Node* TFaqManageFrame::SetNodeData(Node* parent, bool isDir, void* item,
                                                    const QString& content, const QString& title) {
    return Model->AddNode(parent, isDir, item, title, content);
}

void TFaqManageFrame::SelectNode(Node* node) {
    Model->SelectIn(TreeView_FAQ, node);
}

TFaqManageFrame::Node* TFaqManageFrame::GetCurrentNode() const {
    return Model->CurrentIn(TreeView_FAQ);
}

// ---- actions and editing ----------------------------------------------------------------------

void TFaqManageFrame::ActionListFXXUpdate() {
    // Brings buttons, memos and layout in line with the current node. Filling a memo fires its
    // change handler, so the tree must already stand on the node being shown: the handlers compare
    // with the current node, and with the wrong one they would store this text there.
    const Node* n = GetCurrentNode();
    TreeEditorParts::EnableTreeActions(n, {Button_AddFAQDir, ActionNewFolder},
                                       {Button_AddFAQSubDir, ActionNewSubFolder}, {Button_AddFAQ, ActionNew},
                                       {Button_DelFAQ, ActionDelete});
    auto set = [](QPlainTextEdit* memo, const QString& text) {
        // Leaves an equal text alone. Setting it again would throw the cursor to the start while
        // the operator types and fire the change handler for nothing.
        if (memo->toPlainText() != text) memo->setPlainText(text);
    };
    if (!n) {
        set(Memo_FAQTitle, QString());
        set(Memo_FAQ, QString());
        // Nothing to show a content of: the layout of a folder.
        Label_FAQ2->hide();
        pnlFAQ->hide();
        advpnlDispalyWordsCount->hide();
        pnlFAQTitle->setFixedHeight(m_folderTitlePanelHeight);
        return;
    }
    set(Memo_FAQTitle, n->title);
    if (n->isDir) {
        Label_FAQ2->hide();
        pnlFAQ->hide();
        advpnlDispalyWordsCount->hide();
        set(Memo_FAQ, QString());
        pnlFAQTitle->setFixedHeight(m_folderTitlePanelHeight);
    } else {
        Label_FAQ2->show();
        pnlFAQ->show();
        advpnlDispalyWordsCount->show();
        set(Memo_FAQ, n->content);
        pnlFAQTitle->setFixedHeight(m_itemTitlePanelHeight);
    }
}

// Runs for the operator's clicks and for SelectNode alike, but not while m_focusGuard is set. When
// the node being left has no title, the callback explains why and puts a default name into the
// title memo, worded for a folder or a reply; in the other case the editors simply follow the new
// node.
void TFaqManageFrame::TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_focusGuard) return;
    // The node may not be left with an empty title: it is selected again and named.
    const bool held = TreeEditorParts::HoldUntitledNode(
        this, *Model, TreeView_FAQ, current, previous, m_deletingItem, m_focusGuard, [this](bool isDir) {
            ActionListFXXUpdate();
            if (isDir) {
                ShowMessage(EditorText(10030, "目录名不能为空!"));
                Memo_FAQTitle->setPlainText(EditorText(10008, "新建目录"));
            } else {
                ShowMessage(m_faqNoun + EditorText(10031, "标题不能为空!"));
                Memo_FAQTitle->setPlainText(NewReplyTitle());
            }
        });
    if (!held) ActionListFXXUpdate();
}

// With the built-in texts this gives "新建 常用语 标题". It serves new replies and also replies whose
// title was left empty.
QString TFaqManageFrame::NewReplyTitle() const {
    return EditorText(10032, "新建") + " " + m_faqNoun + " " + EditorText(10033, "标题");
}

// Both memo handlers call this after turning an edit down. They have not touched the node by then,
// so it still holds the text to go back to. The timer has the editor as its context, so the call
// is dropped if the editor is destroyed first.
void TFaqManageFrame::RestoreMemos() {
    // A refused edit is replaced by the stored text once the edit's own signal has returned.
    QTimer::singleShot(0, this, [this] { ActionListFXXUpdate(); });
}

void TFaqManageFrame::Memo_FAQTitleChange() {
    if (m_focusGuard) return;
    Node* n = GetCurrentNode();
    if (!n) return;
    const QString text = TreeEditorParts::OneLine(Memo_FAQTitle->toPlainText());
    if (text == n->title) return;
    if (n->isDir) {
        // The limit is for folder names only, and a name of exactly kFolderNameLimit UTF-16 units
        // still passes. Reply titles are not measured here.
        if (text.size() > kFolderNameLimit) {
            ShowMessage(m_faqNoun + EditorText(10054, "目录标题过长"));
            RestoreMemos();
            return;
        }
        static_cast<FAQDirItem*>(n->item)->na = text.toStdString();
    } else {
        // The cast relies on isDir: a folder's node carries a FAQDirItem and a reply's node a
        // FAQItem. Whoever adds nodes must keep the flag and the pointer in step.
        static_cast<FAQItem*>(n->item)->ft = text.toStdString();
    }
    // The list item and the node each hold a copy of the title. IsModified and the upload read the
    // list, while the tree and CheckInput read the node, so both have to change together.
    Model->SetTitle(n, text);
}

void TFaqManageFrame::Memo_FAQChange() {
    if (m_focusGuard) return;
    Node* n = GetCurrentNode();
    if (!n) return;
    const QString text = Memo_FAQ->toPlainText();
    if (!n->isDir) {
        // The usual case after another reply is selected: the memo was filled from the node, so
        // nothing is stored and only the counter follows. No notice is asked for, since the
        // operator has typed nothing.
        if (text == n->content) {
            QString counter;
            ContentFits(text, false, &counter);
            lblDiaplayCount->setText(counter);
            return;
        }
        QString counter;
        // An edit that the limit check turns down reaches neither the list nor the node, and
        // RestoreMemos then shows the stored text again.
        if (!ContentFits(text, true, &counter)) {
            RestoreMemos();
            return;
        }
        lblDiaplayCount->setText(counter);
        static_cast<FAQItem*>(n->item)->text = text.toStdString();
    }
    // For a folder this is all that happens, as its content exists only in the node and has no
    // place in the list.
    n->content = text;
}

void TFaqManageFrame::edtFaqSearchChange() {
    TreeEditorParts::ShowClearButton(SearchBoxFrame, m_searchTips, EditorText(10046, "清除"));
    RefreshTree();
}

bool TFaqManageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlTitile && TreeEditorParts::TitleRowEvent(pnlTitile, btnExpand, event)) return true;
    return QFrame::eventFilter(watched, event);
}

// ---- new and delete ---------------------------------------------------------------------------

FAQDirItem* TFaqManageFrame::FirstRoot(bool create) {
    if (!m_workingList) return nullptr;
    if (m_workingList->roots.empty()) {
        if (!create) return nullptr;
        // A new list may have no root folder at all. One is made when a first folder is to be
        // added, as each folder needs an owner in the list.
        m_workingList->roots.push_back(std::make_unique<FAQDirItem>());
    }
    return m_workingList->roots.front().get();
}

// Finds the list folder in which a node's children live. Null and the model's own root both stand
// for the list's first root folder, which is created if missing; that is why a const method needs
// the cast. A reply has no children and gives null.
FAQDirItem* TFaqManageFrame::DirOf(Node* node) const {
    if (!node || node == Model->Root()) return const_cast<TFaqManageFrame*>(this)->FirstRoot(true);
    return node->isDir ? static_cast<FAQDirItem*>(node->item) : nullptr;
}

void TFaqManageFrame::EditNewName() {
    // The new node's name is open for typing: what the operator types replaces the default name.
    if (!Memo_FAQTitle->isEnabled()) return;
    Memo_FAQTitle->setFocus(Qt::OtherFocusReason);
    Memo_FAQTitle->selectAll();
}

// Adds a folder beside the current node, in the same parent, or at the top level when nothing is
// selected. The list gets the folder first, because the node keeps a pointer to it.
void TFaqManageFrame::ActionNewFolderExecute() {
    if (!m_workingList) return;
    Node* current = GetCurrentNode();
    Node* parentNode = current ? current->parent : nullptr;
    // The top level is written as null from here on, the form UpdateFAQTree also uses when it adds
    // the roots.
    if (parentNode == Model->Root()) parentNode = nullptr;
    FAQDirItem* parentDir = DirOf(parentNode);
    if (!parentDir) return;
    FAQDirItem* dir = parentDir->AddDir();
    dir->na = EditorText(10008, "新建目录").toStdString();
    Node* n = SetNodeData(parentNode, true, dir, Q(dir->na), Q(dir->na));
    SelectNode(n);
    TreeView_FAQ->expandRecursively(Model->IndexOf(n));
    // The title memo is disabled while the tree is empty. It has to be enabled before EditNewName,
    // which does nothing on a disabled memo, or the very first folder could not be named at once.
    Memo_FAQTitle->setEnabled(Model->NodeCount() > 0);
    ActionListFXXUpdate();
    EditNewName();
}

void TFaqManageFrame::ActionNewSubFolderExecute() {
    Node* current = GetCurrentNode();
    if (!current || !m_workingList) return;
    void* item = nullptr;
    QString name = EditorText(10008, "新建目录");
    if (current->isDir) {
        FAQDirItem* dir = static_cast<FAQDirItem*>(current->item)->AddDir();
        dir->na = name.toStdString();
        item = dir;
    }
    Node* n = SetNodeData(current, true, item, name, name);
    SelectNode(n);
    TreeView_FAQ->expandRecursively(Model->IndexOf(n));
    ActionListFXXUpdate();
    EditNewName();
}

void TFaqManageFrame::ActionNewExecute() {
    Node* current = GetCurrentNode();
    // Replies live in folders only, so nothing happens without a selection or while a reply is
    // current.
    if (!current || !current->isDir || !current->item) return;
    FAQItem* reply = static_cast<FAQDirItem*>(current->item)->AddItem();
    reply->ft = NewReplyTitle().toStdString();
    reply->text =
        (EditorText(10032, "新建") + " " + m_faqNoun + " " + EditorText(10034, "内容")).toStdString();
    Node* n = SetNodeData(current, false, reply, Q(reply->text), Q(reply->ft));
    SelectNode(n);
    ActionListFXXUpdate();
    EditNewName();
}

void TFaqManageFrame::ActionDeleteExecute() {
    Node* current = GetCurrentNode();
    if (!current) return;
    // Switched off while the question is open, so that the same deletion cannot be asked for
    // twice. ActionListFXXUpdate sets them again to suit the current node.
    ActionDelete->setEnabled(false);
    Button_DelFAQ->setEnabled(false);
    const QString question = current->isDir ? EditorText(10035, "该结点及其所有子结点都将被删除,是否确定?")
                                            : EditorText(10059, "确认要删除此内容吗?");
    // The list item is carried over the question and the pause, not the node: a refresh of the
    // tree in between replaces the nodes but leaves the items in place.
    void* item = current->item;
    const int answer =
        ShowCustomMessageBox(question.toStdString(), EditorText(10029, "Vostrel通知").toStdString(), 6);
    if (answer != 1) {
        ActionListFXXUpdate();
        return;
    }
    // The pause lets the question box go before the tree changes, without blocking the thread.
    QTimer::singleShot(100, this, [this, item] { DeleteNow(item); });
}

// Comes from the timer, some time after the answer, so the list is checked once more and the node
// is looked up again by its item.
void TFaqManageFrame::DeleteNow(void* item) {
    if (!m_workingList || !FaqMoves::Delete(*Model, TreeView_FAQ, item, m_deletingItem)) return;
    if (Model->NodeCount() == 0) Memo_FAQTitle->setEnabled(false);
    ActionListFXXUpdate();
}

// ---- drag and drop ----------------------------------------------------------------------------

bool TFaqManageFrame::AcceptDrop(Node* dragged, Node* target) const {
    return TTreeEditorModel::DefaultAcceptDrop(dragged, target);
}

bool TFaqManageFrame::DropOn(Node* dragged, Node* target) {
    using TreeEditorParts::DropDone;
    const DropDone done = TreeEditorParts::DropOwned<FAQDirItem, FAQItem>(
        *Model, *TreeView_FAQ, PopupMenu_Move, m_pendingMove, dragged, target);
    if (done == DropDone::Moved) ActionListFXXUpdate();
    // A result other than Moved or Refused also counts as accepted. The folder's place is then
    // chosen from PopupMenu_Move, whose entries call MoveFolder with the move kept in
    // m_pendingMove.
    return done != DropDone::Refused;
}

void TFaqManageFrame::MoveFolder(FolderPlace place) {
    if (TreeEditorParts::MoveOwnedFolder<FAQDirItem, FAQItem>(*Model, *TreeView_FAQ, m_pendingMove, place))
        ActionListFXXUpdate();
}

// ---- import and export ------------------------------------------------------------------------

namespace {

constexpr std::size_t kSwitchExcel = 18;  // "11_19"
// Shared by all editors in the program. The pointer becomes null by itself when the dialog is
// destroyed, so OpenFileDialog gives null while none is open.
QPointer<QFileDialog> g_openDialog;

// 32 shifted left by 20 bits is 33,554,432 bytes, that is 32 MiB.
constexpr std::uintmax_t kMaxListFileBytes = 32u << 20;

bool IsListFile(const std::string& path) {
    std::string bytes;
    // The bytes read serve only this check; LoadXmlFromFile reads the file again for itself.
    return TreeEditorParts::ReadListFile(path, kMaxListFileBytes, bytes);
}

bool EnglishUi() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

// Languages that put blanks between words (the message pieces are joined with one).
bool SpacedUi() {
    const std::string language = AppLanguage::GetInstance()->GetLanguage();
    return language == "en" || language == "ko";
}

}  // namespace

// Without an agent the answer is false, and an editor built then has no Excel entries in its menu.
bool TFaqManageFrame::IsExcelEnabled() {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && agent.settings->IsFunctionOn(kSwitchExcel);
}

QFileDialog* TFaqManageFrame::OpenFileDialog() {
    return g_openDialog.data();
}

void TFaqManageFrame::InitImportExportButton() {
    PopupMenu_ImportExport = new QMenu(this);
    PopupMenu_ImportExport->setObjectName("PopupMenu_ImportExport");
    ActionExport = PopupMenu_ImportExport->addAction(EditorText(10001, "导出常用语(Xml)"));
    connect(ActionExport, &QAction::triggered, this, [this] { ActionExportExecute(); });
    // The switch is read once, when the editor is built.
    const bool excel = IsExcelEnabled();
    if (excel) {
        ActionExportExcel = PopupMenu_ImportExport->addAction(EditorText(10002, "导出常用语(Excel)"));
        connect(ActionExportExcel, &QAction::triggered, this, [this] { ActionExportExcelExecute(); });
    }
    ActionImport = PopupMenu_ImportExport->addAction(EditorText(10003, "导入常用语(Xml)"));
    connect(ActionImport, &QAction::triggered, this, [this] { ActionImportExecute(); });
    if (excel) {
        ActionImportExcel = PopupMenu_ImportExport->addAction(EditorText(10004, "导入常用语(Excel)"));
        connect(ActionImportExcel, &QAction::triggered, this, [this] { ActionImportExcelExecute(); });
    }
    btnImportExport->setMenu(PopupMenu_ImportExport);
    btnImportExport->setText(EditorText(10028, "导出/导入"));
    btnImportExport->setToolTip(btnImportExport->text());
    btnImportExport->setMinimumWidth(EnglishUi() ? 120 : 96);
}

// Returns the chosen path; the callers take an empty one as a cancelled dialog and stop without a
// message.
QString TFaqManageFrame::ChooseFile(bool save, const QString& title, const QString& filter) {
    QFileDialog dialog(window(), title, DialogStartFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // The editor asks its own question, naming the file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // A name typed without a suffix gets this one: "replies" is saved as "replies.xml".
        dialog.setDefaultSuffix("xml");
    }
    // The name comes from the last XML export, so an import that follows it starts with that file
    // already filled in.
    if (!m_lastFileName.isEmpty()) dialog.selectFile(m_lastFileName);
    return TreeEditorParts::RunFileDialog(dialog, g_openDialog);
}

void TFaqManageFrame::ActionExportExecute() {
    if (!m_workingList) return;
    try {
        const QString title =
            EditorText(10036, "请指定") + " " + m_faqNoun + " " + EditorText(10037, "保存文件名");
        const QString file = ChooseFile(true, title,
                                        QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                            "TFaqManageFrame", 10060, "备份数据")) +
                                            QStringLiteral("(*.xml)"));
        if (file.isEmpty()) return;
        m_lastFileName = file;
        if (!TreeEditorParts::MayWriteFile(file, EditorText(10052, "文件%s已存在, 要替换它吗?"),
                                           EditorText(10029, "Vostrel通知").toStdString()))
            return;
        // The list's own document text: a parse and re-write would turn the line breaks of
        // replies (CR LF) into LF on the way back in.
        std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
        // Takes the whole working list, including edits that are not saved yet and replies that a
        // search hides from the tree.
        const std::string text = m_workingList->GetXmlText();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test below, because the stream is buffered: a full disk may show only
        // when the rest is flushed. A file that could not be opened leaves the stream failed as
        // well, so one test covers all three steps.
        out.close();
        // Without blanks the message reads "导出常用语成功"; in English and Korean the three pieces are
        // set apart by one blank each.
        const QString gap = SpacedUi() ? " " : "";
        if (!out) {
            LOG_ERROR("TFaqManageFrame::ActionExportExecute", "the export file could not be written");
            ShowMessage(EditorText(10058, "导出") + gap + m_faqNoun + gap + EditorText(10061, "失败"));
            return;
        }
        ShowMessage(EditorText(10058, "导出") + gap + m_faqNoun + gap + EditorText(10038, "成功"));
    } catch (const std::exception& e) {
        ShowMessage(QString::fromStdString(e.what()));
    }
}

// Shows its own message for either failure, so a caller that gets false has nothing more to say.
bool TFaqManageFrame::CanImport(const QString& file, const char* kind) const {
    if (!QFileInfo::exists(file)) {
        ShowMessage(EditorText(10043, "文件:") + " " + file + " " + EditorText(10044, "不存在,请重新选择!"));
        return false;
    }
    if (!TreeEditorParts::HasSuffixOf(file, kind)) {
        ShowMessage(EditorText(10053, "不支持的文件类型"));
        return false;
    }
    return true;
}

void TFaqManageFrame::ActionImportExecute() {
    const QString title = (m_faqType == 1 ? EditorText(10041, "请选择个人") : EditorText(10039, "请选择")) +
                          " " + m_faqNoun + " " + EditorText(10040, "备份数据文件");
    const QString file = ChooseFile(
        false, title,
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TFaqManageFrame", 10060, "备份数据")) +
            QStringLiteral("(*.xml)"));
    if (file.isEmpty() || !CanImport(file, "xml")) return;
    try {
        // The file is read into a list of its own: a failed import leaves the edits as they are.
        std::unique_ptr<FAQBase> imported;
        // The new list must be of the same kind as the one being edited, since it becomes the
        // working list itself when there is none yet. Any kind other than 0 and 1 is read as a
        // group list.
        switch (m_faqType) {
            case 0:
                imported = std::make_unique<FAQ>();
                break;
            case 1:
                imported = std::make_unique<PersonFAQ>();
                break;
            default:
                imported = std::make_unique<OneGroupFAQ>();
                break;
        }
        // A list file is UTF-8 text of a bounded size; anything else is not one of ours and
        // would only carry broken text into the upload.
        if (!IsListFile(file.toStdString()) || !imported->LoadXmlFromFile(file.toStdString())) {
            ShowMessage(EditorText(10042, "导入数据失败,请退出后重试"));
            return;
        }
        if (imported->GetLoadState() == -1) {
            ShowMessage(EditorText(10057, "某些文本已超过最大限制，无法进行导入"));
            return;
        }
        // Only the working list changes, for the group list too: the agent's copy follows the
        // service once the upload succeeded, and reset still brings back what is saved.
        m_focusGuard = true;
        // The nodes have to go before the lines below free the folders and replies they point to.
        Model->Clear();
        m_focusGuard = false;
        // The content is replaced; the list keeps its own header, which the upload does not
        // carry, so an import of what is saved counts as no change.
        if (m_workingList)
            m_workingList->roots = std::move(imported->roots);
        else
            m_workingList = std::move(imported);
        // The search text stays in force, so after an import the tree may show only the matching
        // part of the new content.
        RefreshTree();
        const QString gap = SpacedUi() ? " " : "";
        ShowMessage(EditorText(10045, "导入") + gap + m_faqNoun + gap + EditorText(10038, "成功"));
    } catch (const std::exception& e) {
        ShowMessage(EditorText(10042, "导入数据失败,请退出后重试"));
        LOG_INFO("TFaqManageFrame::Button_ImportFAQClick", e.what());
    }
}

// Company and personal lists need no group: they give true with an empty id and type 0. For the
// group list false means that there is no agent, no group list or no group id, and the Excel calls
// then send nothing.
bool TFaqManageFrame::CurrentGroup(std::string& id, int& type) const {
    id.clear();
    type = 0;
    if (m_faqType != 2) return true;
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent || !agent.lists->GroupFaqMsg) return false;
    const SkillGroup& group = agent.lists->GroupFaqMsg->GetSkillGroup();
    if (group.id.empty()) return false;
    id = group.id;
    type = group.type;
    return true;
}

// Not the list kind written as text: 0 and 1 stay the same, but the group list, kind 2 in this
// editor, is "3" here.
std::string TFaqManageFrame::ExcelType() const {
    switch (m_faqType) {
        case 0:
            return "0";
        case 1:
            return "1";
        default:
            return "3";
    }
}

void TFaqManageFrame::ActionExportExcelExecute() {
    const AgentFaces agent = CurrentAgentFaces();
    std::string id;
    int type = 0;
    if (!agent || !CurrentGroup(id, type)) return;
    // Nothing from the working list is passed along, so edits not yet saved are not part of this
    // request. The first argument tells the directions apart: "1" for this export, "2" for the
    // import.
    agent.listCalls->ActionUploadOrDownExcel("1", ExcelType(), "", id, type);
}

void TFaqManageFrame::ActionImportExcelExecute() {
    const QString file = ChooseFile(false, EditorText(10004, "导入常用语(Excel)"),
                                    TreeEditorParts::WorkbookFilter(EditorText(10062, "Excel表格")));
    if (file.isEmpty() || !CanImport(file, "xls")) return;
    // Tested before the agent is involved, so a workbook with a text found too long is turned away
    // without an upload.
    if (!CheckExcelTexts(file.toStdString())) {
        ShowMessage(EditorText(10057, "某些文本已超过最大限制，无法进行导入"));
        return;
    }
    const AgentFaces agent = CurrentAgentFaces();
    std::string id;
    int type = 0;
    if (!agent || !CurrentGroup(id, type)) return;
    // Hands over the path only. The working list and the tree stay as they are here.
    agent.listCalls->ActionUploadOrDownExcel("2", ExcelType(), file.toStdString(), id, type);
}

bool TFaqManageFrame::CheckExcelTexts(const std::string& path) {
    bool fits = true;
    std::string why;
    const auto result = Quillmead::Xlsx::ForEachCellInColumn(
        path, 2,
        [&fits](int, const std::string& text) {
            // Each cell overwrites the flag, so the walk has to end at the first text that is too
            // long; returning the flag asks for that. If it went on, a later short text would hide
            // the long one.
            fits = ServiceLength(QString::fromStdString(text)) <= kContentLimit;
            return fits;
        },
        Quillmead::Xlsx::Bounds(), &why);
    if (result != Quillmead::Xlsx::ReadResult::Ok) {
        // An .xls workbook or one this reader cannot read goes up unchecked; the service checks it.
        LOG_INFO("TFaqManageFrame::CheckExcelTexts", std::string("workbook not checked here: ") +
                                                         Quillmead::Xlsx::ResultName(result) +
                                                         (why.empty() ? "" : " (" + why + ")"));
        return true;
    }
    return fits;
}
