#include "forms/UnitAddFavorForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Util::Node;

namespace {

std::string FavorText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TAddFavorForm", key, def);
}

QString QFavorText(const char* key, const char* def) {
    return QString::fromStdString(FavorText(key, def));
}

int FavorNotice(const std::string& text, int kind = 3) {
    return ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"),
                                kind);
}

const Favor::NodeTag* TagOf(const Node* node) {
    return node ? static_cast<const Favor::NodeTag*>(node->GetData()) : nullptr;
}

// Frees a node made in this dialog, its tags with it.
void DeleteNode(Node* node) {
    for (Node* child : std::vector<Node*>(node->GetChildren())) DeleteNode(child);
    delete static_cast<Favor::NodeTag*>(node->GetData());
    node->SetData(nullptr);
    delete node;
}

}  // namespace

TAddFavorForm::TAddFavorForm(QWidget* owner, Favor* favourites) : TModalFormEx(owner) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    resize(448, 364);
    PopupTitleFrame1->LabelTitle->setText(QFavorText("10006", "添加到收藏夹"));
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());

    QWidget* body = BuildBody();
    layout->addWidget(body, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    PopupBottomFrame1->ButtonConfirm->setText(QFavorText("10000", "确定"));
    PopupBottomFrame1->ButtonCancel->setText(QFavorText("10001", "取消"));
    layout->addWidget(PopupBottomFrame1);
    UpdateControlsFont(this);

    m_favor = std::make_unique<Favor>();
    if (favourites) m_favor->Restore(favourites->GetXmlText());
    m_favor->GetTree().GetRoot()->SetName(FavorText("10007", "收藏夹"));

    WireControls();
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
    CMsgCenter::GetInstance()->RegMsg(MSG_FAVOR_UPLOAD_DONE, this);
    FormCreate();
}

// The name, the address and the folder tree with its new-folder button.
QWidget* TAddFavorForm::BuildBody() {
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 8, 24, 8);
    grid->setVerticalSpacing(10);
    Label1 = new QLabel(QFavorText("10003", "名称:"), body);
    Edit_Name = new QLineEdit(QFavorText("10013", "新建收藏"), body);
    Edit_Name->setObjectName("Edit_Name");
    Label2 = new QLabel(QFavorText("10004", "网站地址:"), body);
    Edit_URL = new QLineEdit("http://", body);
    Edit_URL->setObjectName("Edit_URL");
    Label3 = new QLabel(QFavorText("10005", "创建到:"), body);
    TreeView_Favor = new QTreeWidget(body);
    TreeView_Favor->setObjectName("TreeView_Favor");
    TreeView_Favor->setHeaderHidden(true);
    TreeView_Favor->setRootIsDecorated(false);
    TreeView_Favor->setIndentation(19);
    TreeView_Favor->setIconSize(QSize(14, 14));
    TreeView_Favor->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    Button3 = new QPushButton(QFavorText("10002", "新建文件夹"), body);
    Button3->setObjectName("Button3");
    Button3->setAutoDefault(false);  // Enter confirms the dialog, it makes no folder
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Button3)})
        w->setToolTip(w->property("text").toString());
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit_Name, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit_URL, 1, 1);
    grid->addWidget(Label3, 2, 0, Qt::AlignTop);
    grid->addWidget(TreeView_Favor, 2, 1);
    grid->addWidget(Button3, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    return body;
}

void TAddFavorForm::WireControls() {
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Committed or cancelled, a finished edit has its name checked.
    connect(TreeView_Favor->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        QTreeWidgetItem* item = m_editing ? m_editing : TreeView_Favor->currentItem();
        m_editing = nullptr;
        if (item == TreeView_Favor->topLevelItem(0)) return;
        if (item) CheckFolderName(item, item->text(0));
    });
    tmrNodeEdit = new QTimer(this);
    tmrNodeEdit->setInterval(500);
    connect(tmrNodeEdit, &QTimer::timeout, this, [this] {
        if (!m_editAgain) return;
        QTreeWidgetItem* item = m_editAgain;
        m_editAgain = nullptr;
        m_editing = item;
        m_nameBeforeEdit = item->text(0);
        TreeView_Favor->editItem(item, 0);
    });
    tmrNodeEdit->start();
}

TAddFavorForm::~TAddFavorForm() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_FAVOR_UPLOAD_DONE, this);
}

Node* TAddFavorForm::NodeOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<Node*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TAddFavorForm::FormCreate() {
    TreeView_Favor->clear();
    auto* top = new QTreeWidgetItem(TreeView_Favor);
    top->setIcon(0, Pictures::Icon("star"));
    FillItem(top, m_favor->GetTree().GetRoot());
    // The top item stands for the whole favourites: its name is not edited.
    top->setFlags(top->flags() & ~Qt::ItemIsEditable);
    TreeView_Favor->setCurrentItem(top);
}

void TAddFavorForm::FillItem(QTreeWidgetItem* item, Node* node) {
    item->setText(0, QString::fromStdString(node->GetName()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (Node* child : node->GetChildren()) {
        const Favor::NodeTag* tag = TagOf(child);
        if (tag && tag->type == 1) continue;
        auto* sub = new QTreeWidgetItem(item);
        sub->setIcon(0, Pictures::Icon("folder"));
        FillItem(sub, child);
    }
    item->setExpanded(true);
}

void TAddFavorForm::Button3Click() {
    QTreeWidgetItem* parentItem = TreeView_Favor->currentItem();
    if (!parentItem) parentItem = TreeView_Favor->topLevelItem(0);
    Node* parent = NodeOf(parentItem);
    if (!parent) return;
    auto tag = std::make_unique<Favor::DirTag>();
    tag->name = FavorText("10008", "新建文件夹");
    Node* node = m_favor->AddNode(parent, std::move(tag));
    auto* item = new QTreeWidgetItem(parentItem);
    item->setIcon(0, Pictures::Icon("folder"));
    FillItem(item, node);
    // A folder made here may leave the tree again when its name is refused.
    item->setData(0, Qt::UserRole + 1, true);
    parentItem->setExpanded(true);
    m_closing = false;
    TreeView_Favor->setCurrentItem(item);
    m_editing = item;
    m_nameBeforeEdit = item->text(0);
    TreeView_Favor->editItem(item, 0);
}

void TAddFavorForm::DropItem(QTreeWidgetItem* item) {
    if (item == m_editAgain) m_editAgain = nullptr;
    Node* node = NodeOf(item);
    const bool madeHere = item->data(0, Qt::UserRole + 1).toBool();
    if (!madeHere) {
        // A folder of the service is never lost: it keeps the name it had.
        if (node) item->setText(0, QString::fromStdString(node->GetName()));
        return;
    }
    delete item;
    if (node && node->GetParent()) DeleteNode(node);
}

void TAddFavorForm::CheckFolderName(QTreeWidgetItem* item, const QString& text) {
    Node* node = NodeOf(item);
    if (!node) return;
    bool clash = false;
    if (QTreeWidgetItem* parentItem = item->parent()) {
        for (int i = 0; i < parentItem->childCount(); ++i) {
            QTreeWidgetItem* other = parentItem->child(i);
            if (other != item && NodeOf(other) && NodeOf(other)->GetParent() == node->GetParent() &&
                other->text(0) == text)
                clash = true;
        }
    }
    if (!clash) {
        node->SetName(text.toStdString());
        if (auto* tag = static_cast<Favor::NodeTag*>(node->GetData()); tag && tag->type == 0)
            static_cast<Favor::DirTag*>(tag)->name = text.toStdString();
        return;
    }
    if (m_closing) {
        DropItem(item);
        return;
    }
    const int answer = FavorNotice(
        AppLanguage::GetInstance()->GetText("TFavorMgrForm", "10012", "你所创建的文件夹已存在，请重新命名。"),
        0);
    if (answer == 1)
        m_editAgain = item;
    else
        DropItem(item);
}

bool TAddFavorForm::IsNameExists(const Node* node, const std::string& name) const {
    for (const Node* child : node->GetChildren()) {
        if (child->GetName() == name || IsNameExists(child, name)) return true;
    }
    return false;
}

void TAddFavorForm::Button1Click() {
    if (m_uploading) return;
    const std::string name = StringUtil::Trim(Edit_Name->text().toStdString());
    if (name.empty()) {
        FavorNotice(FavorText("10009", "请输入名称!"));
        return;
    }
    const std::string url = StringUtil::Trim(Edit_URL->text().toStdString());
    if (url.empty()) {
        FavorNotice(FavorText("10010", "请输入URL!"));
        return;
    }
    if (!HtmlHelper::IsUrl(url)) {
        FavorNotice(FavorText("10011", "URL不合法, 请您重新编辑。"));
        return;
    }
    if (IsNameExists(m_favor->GetTree().GetRoot(), name)) {
        FavorNotice(FavorText("10014", "有收藏名称重复，请重新命名"));
        Edit_Name->setFocus();
        return;
    }
    Node* parent = NodeOf(TreeView_Favor->currentItem());
    if (!parent) parent = m_favor->GetTree().GetRoot();
    auto tag = std::make_unique<Favor::FavorTag>();
    tag->na = name;
    tag->url = Edit_URL->text().toStdString();
    Node* added = m_favor->AddNode(parent, std::move(tag));
    added->SetText(Edit_URL->text().toStdString());
    if (!Quillmead::Vostrel::CurrentAgentFaces()) {
        LOG_WARN("TAddFavorForm::Button1Click", "no agent; nothing is uploaded");
        DeleteNode(added);
        return;
    }
    m_uploading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    Quillmead::Vostrel::CurrentAgentFaces().listCalls->ActionUploadFavor(m_favor->GetItemsXml());
}

std::string TAddFavorForm::ItemsXml() const {
    return m_favor->GetItemsXml();
}

void TAddFavorForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data || data->GetMsgId() != MSG_FAVOR_UPLOAD_DONE) return;
    auto value = std::dynamic_pointer_cast<CNormalBoolData>(data);
    if (!value) {
        LOG_ERROR("TAddFavorForm::Notify" + std::to_string(__LINE__),
                  "MSG_FAVOR_UPLOAD_DONE ptrData == NULL");
        return;
    }
    // Acted on from the window's own loop, whichever thread sent the event.
    const bool ok = value->m_bValue;
    QMetaObject::invokeMethod(
        this, [this, ok] { OnUploadDone(ok); }, Qt::QueuedConnection);
}

void TAddFavorForm::OnUploadDone(bool success) {
    if (!m_uploading) return;
    m_uploading = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (success) {
        CloseForm();
        return;
    }
    Node* parent = NodeOf(TreeView_Favor->currentItem());
    if (!parent) parent = m_favor->GetTree().GetRoot();
    if (!parent->GetChildren().empty()) DeleteNode(parent->GetChildren().back());
    FavorNotice(FavorText("10012", "添加到收藏夹失败，请重试"));
}

void TAddFavorForm::Button2Click() {
    m_closing = true;
    CloseForm();
}

void TAddFavorForm::CloseForm() {
    if (m_uploading) {
        m_uploading = false;
        QApplication::restoreOverrideCursor();
    }
    CloseModalEx();
}
