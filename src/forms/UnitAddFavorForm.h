#pragma once
// Adds one named web address to a folder of the operator's favourites: the dialog works on its own
// copy of the tree, lets the operator make and name folders, sends the whole tree to the service
// and closes when the service has taken it (stays open for another try when it has not).

#include <memory>
#include <string>

#include "runtime/MsgCenter.h"
#include "ui/UnitModalFormEx.h"

class Favor;
class QLabel;
class QLineEdit;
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

class TAddFavorForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    TAddFavorForm(QWidget* owner, Favor* favourites);
    ~TAddFavorForm() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    void CloseForm();
    // The dialog's tree as it would be uploaded now.
    std::string ItemsXml() const;

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit_Name = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit_URL = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* TreeView_Favor = nullptr;
    QPushButton* Button3 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QTimer* tmrNodeEdit = nullptr;
    TShadowForm* ShadowForm = nullptr;

private:
    // The constructor's steps, in order.
    QWidget* BuildBody();
    void WireControls();
    void FormCreate();
    void FillItem(QTreeWidgetItem* item, Quillmead::Util::Node* node);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckFolderName(QTreeWidgetItem* item, const QString& text);
    void DropItem(QTreeWidgetItem* item);
    bool IsNameExists(const Quillmead::Util::Node* node, const std::string& name) const;
    void OnUploadDone(bool success);
    static Quillmead::Util::Node* NodeOf(const QTreeWidgetItem* item);

    std::unique_ptr<Favor> m_favor;
    QTreeWidgetItem* m_editAgain = nullptr;
    QTreeWidgetItem* m_editing = nullptr;
    QString m_nameBeforeEdit;
    // Set by Cancel and the close button, cleared by a new folder: this dialog's own.
    bool m_closing = false;
    bool m_uploading = false;
};
