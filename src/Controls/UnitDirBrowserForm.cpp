#include "Controls/UnitDirBrowserForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/ControlsCommon.h"
#include "XvDownMessage/Knowledge/Favor.h"
#include "ui/Palette.h"

using Quillmead::Util::Node;

int TDirBrowserForm::FavorNodeKind(const Node* node) {
    // The favourites' nodes carry their tag (a polymorphic record: its first bytes are no kind).
    if (!node || !node->GetData()) return 0;
    return static_cast<const Favor::NodeTag*>(node->GetData())->type;
}

TDirBrowserForm::TDirBrowserForm(QWidget* owner, const Quillmead::Util::Tree* favorites, NodeKind kind)
    : QDialog(owner), m_favorites(favorites), m_kind(kind ? std::move(kind) : FavorNodeKind) {
    setFixedSize(274, 245);
    Label1 = new QLabel(QStringLiteral("单击目标文件夹"), this);
    Label1->setGeometry(8, 8, 257, 20);
    TreeView_Favor = new QTreeWidget(this);
    TreeView_Favor->setGeometry(8, 32, 257, 177);
    TreeView_Favor->setHeaderHidden(true);
    TreeView_Favor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView_Favor->setIndentation(19);
    TreeView_Favor->setRootIsDecorated(false);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setGeometry(120, 216, 66, 23);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setGeometry(200, 216, 66, 23);
    Button2->setAutoDefault(false);
    Button1->setDefault(true);  // Enter takes the chosen folder
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    InitLanguage();
    UpdateControlsFont(this);
    FormCreate();
}

void TDirBrowserForm::InitLanguage() {
    AppLanguage* lang = AppLanguage::GetInstance();
    const auto text = [lang](const char* key, const char* def) {
        return ToQ(lang->GetText("TDirBrowserForm", key, def));
    };
    Button1->setText(text("10000", "确定"));
    Button1->setToolTip(Button1->text());
    Button2->setText(text("10001", "取消"));
    Button2->setToolTip(Button2->text());
    Label1->setText(text("10002", "单击目标文件夹"));
    Label1->setToolTip(Label1->text());
    setWindowTitle(text("10003", "浏览文件夹"));
    setToolTip(windowTitle());
}

void TDirBrowserForm::FormCreate() {
    TreeView_Favor->clear();
    auto* root = new QTreeWidgetItem(TreeView_Favor);
    root->setIcon(0, QIcon(ControlPictures::Make(ControlPictures::Glyph::Root, 14, Palette::Accent)));
    if (m_favorites) AddFolderNode(true, false, m_favorites->GetRoot(), root);
    TreeView_Favor->setCurrentItem(root);
}

void TDirBrowserForm::AddFolderNode(bool expand, bool includeFavourites, const Node* node,
                                    QTreeWidgetItem* item) {
    if (!node) return;
    item->setText(0, ToQ(node->GetName()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    for (const Node* child : node->GetChildren()) {
        if (m_kind(child) == 1 && !includeFavourites) continue;
        auto* childItem = new QTreeWidgetItem(item);
        childItem->setIcon(
            0, QIcon(ControlPictures::Make(ControlPictures::Glyph::Folder, 14, Palette::FolderIcon)));
        AddFolderNode(expand, includeFavourites, child, childItem);
    }
    if (expand) item->setExpanded(true);
}

Node* TDirBrowserForm::GetSelectedData() const {
    const QTreeWidgetItem* item = TreeView_Favor->currentItem();
    if (!item) return nullptr;
    return reinterpret_cast<Node*>(item->data(0, Qt::UserRole).value<quintptr>());
}
