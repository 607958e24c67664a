#pragma once
// The folder picker of the favourites: a small modal dialog showing the favourites' folder tree
// (folders only, fully expanded) and handing the chosen folder node back.

#include <QDialog>
#include <functional>

#include "Common/Tree.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDirBrowserForm : public QDialog {
    Q_OBJECT
public:
    // The kind of a node's record: 0 a folder, 1 a favourite. By default the record's first
    // 32-bit field, as the favourites keep it; a node without a record is a folder.
    using NodeKind = std::function<int(const Quillmead::Util::Node*)>;
    static int FavorNodeKind(const Quillmead::Util::Node* node);

    TDirBrowserForm(QWidget* owner, const Quillmead::Util::Tree* favorites, NodeKind kind = FavorNodeKind);

    void InitLanguage();
    void FormCreate();
    // The chosen folder; the root until another one is clicked.
    Quillmead::Util::Node* GetSelectedData() const;

    QLabel* Label1;
    QTreeWidget* TreeView_Favor;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void AddFolderNode(bool expand, bool includeFavourites, const Quillmead::Util::Node* node,
                       QTreeWidgetItem* item);
    const Quillmead::Util::Tree* m_favorites;
    NodeKind m_kind;
};
