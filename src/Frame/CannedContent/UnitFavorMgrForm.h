#pragma once
// The favourites manager: the operator rearranges the favourites (web addresses in folders) on
// the window's own copy of the agent's list, with buttons, a folder picker and drag and drop
// among siblings. Confirm uploads the whole tree and the window closes when the service has
// taken it; cancel and the close button discard the copy.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"
#include "ui/UnitModalFormEx.h"

class Favor;
class QGroupBox;
class QLabel;
class QPoint;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;
namespace Quillmead::Util {
class Node;
}

class TFavorMgrForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    // `favourites` may be null: the window then starts with an empty tree.
    TFavorMgrForm(QWidget* owner, Favor* favourites);
    ~TFavorMgrForm() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    // Who may delete entries; asked at each delete. Unset: administrators only.
    void SetDeleteAllowed(std::function<bool()> allowed) { m_deleteAllowed = std::move(allowed); }
    // The copy's tree as it would be uploaded now.
    std::string ItemsXml() const;
    // The name of the picker's top entry (the copy's root).
    std::string RootName() const;

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QWidget* PanelClient = nullptr;
    QTreeWidget* TreeView_Favor = nullptr;
    QPushButton* Button1 = nullptr;     // new folder
    QPushButton* Button4 = nullptr;     // rename
    QPushButton* Button3 = nullptr;     // move to folder
    QPushButton* Button_Del = nullptr;  // delete
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label_Name = nullptr;
    QLabel* Label_URL = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* tmrNodeEdit = nullptr;
    TShadowForm* ShadowForm = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tree and the entry's box give up the height the work area takes from the window; the
    // note stays below them.
    void ArrangeClient();
    // The construction's steps: the tree, the buttons and the entry's fields; the signals of
    // the buttons, the tree and its editor, and the timer that edits a name again.
    void BuildClient();
    void ConnectControls();
    friend class FavorMgrTreeView;
    void InitLanguage();
    void FormCreate();
    void FillItem(QTreeWidgetItem* item, Quillmead::Util::Node* node);
    void TreeView_FavorChange(QTreeWidgetItem* current);
    void ShowLabels(const std::string& name, const std::string& url);
    void Button1Click();
    void Button4Click();
    void Button_DelClick();
    void Button3Click();
    void MoveToFolder(QTreeWidgetItem* moved, Quillmead::Util::Node* target);
    void Button5Click();
    void Button6Click();
    void EditItem(QTreeWidgetItem* item);
    void CommitName(QTreeWidgetItem* item, const QString& name);
    void DropEditedItem(QTreeWidgetItem* item);
    void RemoveItem(QTreeWidgetItem* item);
    bool TreeView_FavorDragOver(const QPoint& at);
    bool TreeView_FavorDragDrop(const QPoint& at);
    bool DropAllowed(const QTreeWidgetItem* target) const;
    void OnUploadDone(bool success);
    void EndUploading();
    bool IsLive(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const Quillmead::Util::Node* node) const;
    static Quillmead::Util::Node* NodeOf(const QTreeWidgetItem* item);

    std::unique_ptr<Favor> m_favor;
    std::function<bool()> m_deleteAllowed;
    QTreeWidgetItem* m_editAgain = nullptr;  // the node to re-edit on the next tick
    QTreeWidgetItem* m_editing = nullptr;
    QPointer<QWidget> m_closedEditor;
    // Set by cancel and the close button, cleared by a new folder: this window's own.
    bool m_closing = false;
    bool m_uploading = false;
};
