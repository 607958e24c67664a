/*
 * Shows the agent's canned links as a tree of folders and sends one to the current visitor,
 * straight from the menu or after editing. The search box does not filter here: its text is the
 * link to push and its clear button is the push button. Notify redraws the tree and switches
 * m_sendEnabled; actPushUpdate joins that flag with the visitor and the text, and runs again when
 * one of them may have changed. Both ways of sending end in SendContentToMainForm.
 */
#include "Frame/ChatAssistant/UnitFULFrame.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "Common/HtmlHelper.h"
#include "Common/language/AppLanguage.h"
#include "Component/PictureUtil.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentKnowledge.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

constexpr const char* kFulSection = "TFULFrame";
// Registered and unregistered by walking this array; each id has its case in Notify.
constexpr int kFulEvents[] = {MSG_ON_CANNED_URL_INFO_COMING, MSG_UI_NOTIFY_MSG_SEND_ENABLED, MSG_ID_133};

QString FulText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kFulSection, key, def));
}

std::string NoticeCaption() {
    return AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
}

}  // namespace

TFULFrame::TFULFrame(QWidget* owner) : QFrame(owner) {
    QVBoxLayout* layout = SetUpSidePane(this, "FULFrame");
    PanelSearch = AddSearchPanel(this, layout, 32, 0, SearchBoxFrame);
    // The clear button becomes the push button. ConnectSearchClear is left out for this box on
    // purpose of that role: a click must push the text, not empty it.
    SearchBoxFrame->btnClear->SetPictures(
        Pictures::Pixmap(QStringLiteral("push-link"), QSize(14, 14), this, Palette::IconGrey),
        Pictures::Pixmap(QStringLiteral("push-link"), QSize(14, 14), this, Palette::Accent));
    TitleTreeFrame1 = new TTitleTreeFrame(this);
    layout->addWidget(TitleTreeFrame1, 1);

    PopupMenuFXX = new QMenu(this);
    MenuItemSendToVisitor = PopupMenuFXX->addAction(QString());
    MenuItemModifyAndSendToVisitor = PopupMenuFXX->addAction(QString());
    MenuItemCopyToClipboard = PopupMenuFXX->addAction(QString());
    MenuItemManage = PopupMenuFXX->addAction(QString());
    MenuItemRefresh = PopupMenuFXX->addAction(QString());

    LoadLanguageTexts();
    InitTree();
    for (int id : kFulEvents) CMsgCenter::GetInstance()->RegMsg(id, this);

    // A double click only copies the link into the edit, so nothing goes to the visitor without a
    // further click.
    BindPaneTree(
        this, TitleTreeFrame1->ShowTreeFrame1->Tree, PopupMenuFXX,
        [this] { MenuItemModifyAndSendToVisitorClick(); }, [this] { PopupMenuFXXPopup(); });
    connect(MenuItemSendToVisitor, &QAction::triggered, this, &TFULFrame::MenuItemSendToVisitorClick);
    connect(MenuItemModifyAndSendToVisitor, &QAction::triggered, this,
            &TFULFrame::MenuItemModifyAndSendToVisitorClick);
    connect(MenuItemCopyToClipboard, &QAction::triggered, this, &TFULFrame::MenuItemCopyToClipboardClick);
    connect(MenuItemManage, &QAction::triggered, this, &TFULFrame::MenuItemManageClick);
    connect(MenuItemRefresh, &QAction::triggered, this, &TFULFrame::MenuItemRefreshClick);
    connect(SearchBoxFrame->btnClear, &QAbstractButton::clicked, this, &TFULFrame::actPushExecute);
    connect(SearchBoxFrame->edtSearch, &QLineEdit::textChanged, this, &TFULFrame::actPushUpdate);
    // Sets the starting state: the edit is still empty, so the push button begins disabled.
    actPushUpdate();
}

TFULFrame::~TFULFrame() {
    for (int id : kFulEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

void TFULFrame::LoadLanguageTexts() {
    SetMenuItemText(MenuItemCopyToClipboard, FulText(10000, "复制链接"));
    SetMenuItemText(MenuItemManage, FulText(10001, "常用链接管理"));
    SetMenuItemText(MenuItemModifyAndSendToVisitor, FulText(10002, "编辑后发送"));
    SetMenuItemText(MenuItemRefresh, FulText(10003, "刷新"));
    SetMenuItemText(MenuItemSendToVisitor, FulText(10004, "发送给访客"));
    SearchBoxFrame->btnClear->setToolTip(FulText(10005, "发送给访客"));
    TitleTreeFrame1->lblTitle->setText(FulText(10006, "所有常用链接"));
    TitleTreeFrame1->lblTitle->setToolTip(TitleTreeFrame1->lblTitle->text());
}

void TFULFrame::InitTree() {
    m_sendEnabled = true;
    TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->SetTreeType(1);
    // Text in this edit is a link waiting to be pushed, so the pane starts with none.
    SearchBoxFrame->edtSearch->clear();
}

// The push button follows the gate whenever the state it reads may have changed.
bool TFULFrame::event(QEvent* e) {
    // Notify handles no message about a change of the current visitor, so the button's state is
    // read afresh when the mouse enters, the pane is shown or its window is activated.
    if (e->type() == QEvent::Enter || e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        actPushUpdate();
    return QFrame::event(e);
}

void TFULFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_CANNED_URL_INFO_COMING: {
            // The cast only checks that the message has the expected form; the pointer inside is
            // not used.
            auto p = std::dynamic_pointer_cast<CNormalPtrData>(data);
            if (!p) {
                LOG_ERROR("TFULFrame::Notify" + std::to_string(__LINE__), "ptr == NULL");
                break;
            }
            // The payload names the agent's current list; the list is read from the agent so a
            // stale pointer is never followed.
            const AgentFaces agent = CurrentAgentFaces();
            if (agent && agent.lists->CannedUrlMsg) OnCannedUrlInfoComingImpl(*agent.lists->CannedUrlMsg);
            break;
        }
        case MSG_UI_NOTIFY_MSG_SEND_ENABLED:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SetMsgSendEnabled(p->m_bValue);
            else
                LOG_ERROR("TFULFrame::Notify" + std::to_string(__LINE__),
                          "MSG_UI_NOTIFY_MSG_SEND_ENABLED ptr == NULL");
            break;
        case MSG_ID_133:
            ResetTreeToolTip();
            break;
        default:
            break;
    }
}

void TFULFrame::SetMsgSendEnabled(bool enabled) {
    m_sendEnabled = enabled;
    // Without this the push button would keep its old state until the next event or edit.
    actPushUpdate();
}

void TFULFrame::ResetTreeToolTip() {
    TitleTreeFrame1->ShowTreeFrame1->CreateTreeToolTip();
}

// Replaces all rows, so a pointer from SelectedLink does not outlive this call.
void TFULFrame::OnCannedUrlInfoComingImpl(const CannedUrl& list) {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    TTreeModel* model = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->Model;
    // Painting stays off until the rows are complete; the catch lets a standard exception still
    // reach the line that turns it on.
    tree->setUpdatesEnabled(false);
    try {
        model->removeRows(0, model->rowCount());
        // A root gets no row of its own: with a null parent, its links and subfolders stand at the
        // top level of the tree.
        for (const auto& top : list.roots)
            if (top) AddDirNodes(*top, nullptr);
        if (model->rowCount() > 0) {
            tree->setCurrentIndex(model->index(0, 0));
            tree->scrollTo(model->index(0, 0));
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFULFrame::OnCannedUrlInfoComingImpl catch error", e.what());
    }
    tree->setUpdatesEnabled(true);
}

// Adds a folder's links first, then its subfolders, each filled by a call of its own. A root with
// link A and a folder F holding link B gives the rows A and F, with B under F. Null entries are
// skipped.
void TFULFrame::AddDirNodes(const CannedUrl::CannedUrlDirItem& dir, TTreeNode* parent) {
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    for (const auto& item : dir.items)
        if (item)
            show->AddItemNode(parent, QString::fromStdString(item->na), QString::fromStdString(item->url));
    for (const auto& sub : dir.dirs) {
        if (!sub) continue;
        TTreeNode* node = show->AddDirNode(parent, QString::fromStdString(sub->na));
        AddDirNodes(*sub, node);
    }
    // Done last, when the folder's children exist; the top level has no row to expand.
    if (parent) show->Tree->expand(parent->index());
}

// Null for no selection, a folder or a row without content, but the text itself may be empty. The
// string belongs to the row, so copy it before anything can redraw the tree.
const QString* TFULFrame::SelectedLink() const {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    return data && !data->IsFolder && data->Content ? data->Content.get() : nullptr;
}

void TFULFrame::PopupMenuFXXPopup() {
    const AgentFaces agent = CurrentAgentFaces();
    const QString* link = SelectedLink();
    const bool visitor = agent && agent.lookup->GetCurVisitor();
    if (link && !link->isEmpty()) {
        MenuItemCopyToClipboard->setEnabled(true);
        const bool may = m_sendEnabled && visitor;
        MenuItemModifyAndSendToVisitor->setEnabled(may);
        // Stricter than the edit item: a link that IsUrl rejects can't be sent as it stands but
        // can still be put into the edit and corrected.
        MenuItemSendToVisitor->setEnabled(may && HtmlHelper::IsUrl(link->toStdString()));
    } else {
        MenuItemSendToVisitor->setEnabled(false);
        MenuItemModifyAndSendToVisitor->setEnabled(false);
        MenuItemCopyToClipboard->setEnabled(false);
    }
    // Depends on the operator alone, whatever row is selected.
    const bool admin =
        agent && agent.identity->LoginOperator &&
        (agent.identity->LoginOperator->type == Quillmead::Vostrel::OperatorType::Administrator ||
         agent.identity->LoginOperator->rights.Has(Quillmead::Vostrel::kRightCompanyKnowledge));
    MenuItemManage->setEnabled(admin);
    MenuItemRefresh->setEnabled(true);
}

void TFULFrame::MenuItemSendToVisitorClick() {
    // The gate, the visitor and the address were checked when the menu opened, and this slot is
    // connected only to that item. Another caller would have to make those checks itself.
    if (const QString* link = SelectedLink()) SendContentToMainForm(link->toStdString());
}

void TFULFrame::MenuItemModifyAndSendToVisitorClick() {
    const QString* link = SelectedLink();
    if (!link) return;
    QLineEdit* edit = SearchBoxFrame->edtSearch;
    // Changing the text emits textChanged, which runs actPushUpdate and so enables the push button
    // if the gate and a visitor allow it.
    edit->setText(*link);
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
}

void TFULFrame::MenuItemCopyToClipboardClick() {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    if (data && data->Content) Quillmead::Component::SetTextBufToClipboard(data->Content->toStdString());
}

void TFULFrame::MenuItemRefreshClick() {
    // The tree is not touched here: it is redrawn when MSG_ON_CANNED_URL_INFO_COMING arrives.
    if (const AgentFaces agent = CurrentAgentFaces())
        agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(Quillmead::Vostrel::CacheKind::CannedUrl);
}

void TFULFrame::MenuItemManageClick() {
    OpenCannedContentSettings(window(), 4, "TFULFrame::MenuItemManageClick");
}

void TFULFrame::actPushUpdate() {
    const AgentFaces agent = CurrentAgentFaces();
    // The button's enabled state is the one result of all conditions, and actPushExecute reads it
    // back. A new condition therefore belongs here.
    SearchBoxFrame->btnClear->setEnabled(m_sendEnabled && agent && agent.lookup->GetCurVisitor() &&
                                         !SearchBoxFrame->edtSearch->text().isEmpty());
}

void TFULFrame::actPushExecute() {
    // The visitor may have gone since the last update, so the state is worked out again at the
    // click; if it no longer holds, the click does nothing.
    actPushUpdate();
    if (!SearchBoxFrame->btnClear->isEnabled()) return;
    const std::string text = SearchBoxFrame->edtSearch->text().toStdString();
    // Text that is no address stays in the edit after the message, ready to be corrected.
    if (HtmlHelper::IsUrl(text)) {
        SendContentToMainForm(text);
        return;
    }
    ShowCustomMessageBox(
        AppLanguage::GetInstance()->GetText("TAddFavorForm", 10011, "URL不合法, 请您重新编辑。"),
        NoticeCaption(), 3);
}

void TFULFrame::SendContentToMainForm(const std::string& text) {
    // Last check for both ways of sending: an empty link is reported to the operator and not
    // posted.
    if (text.empty()) {
        ShowCustomMessageBox(FulText(10007, "推送的链接不能为空").toStdString(), NoticeCaption(), 3);
        return;
    }
    // Kind 3 hands the text over as a link. The request is queued, so a return from here does not
    // mean that the link was sent.
    if (window()) PostChatAssist(3, text);
}
