#pragma once
// The dialog in which the operator chooses where the current visitor chat goes: to another
// operator or an online group (mode 0, transfer), or which operators are invited to join it
// (mode 1, collaboration). The dialog sends nothing itself; the opener reads the choice after
// an accepted result and hands it to the agent.

#include <QString>
#include <string>
#include <vector>

#include "ui/UnitModalFormEx.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;
class QWidget;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TSearchBoxFrame;
class TShadowForm;

namespace Quillmead::Vostrel {
class Operator;
}

class TTransferChatForm : public TModalFormEx {
    Q_OBJECT
public:
    explicit TTransferChatForm(QWidget* owner = nullptr);
    ~TTransferChatForm() override;

    // 0 transfer (the default), 1 collaboration; set by the opener before showing.
    int TransferMode = 0;
    // Mode 1: lent by the opener, receives the ticked operator ids (each once) on confirm.
    std::vector<std::string>* InviteList = nullptr;
    // Mode 0: the id of the selected row on confirm (operator or group id); "" without one.
    std::string TargetId;
    QString SearchTips;

    // The reason with blanks and control characters trimmed; "" in mode 1.
    std::string GetReason() const;
    // True when the transfer goes to an operator (TargetId is an operator id), false for a group.
    bool IsToPersonal() const;
    // Rebuilds the list for the mode and the radio choice.
    void RefreshOpTree();
    // The status picture of an operator row ("online_admin@2x" ...), by status and kind.
    static QString NodeImageName(int status, int kind);
    // The operator's caption: the name, with the nickname in brackets when there is one.
    static QString OperatorCaption(const Quillmead::Vostrel::Operator& op);

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QTreeView* TreeViewOpGroup = nullptr;
    QStandardItemModel* Model = nullptr;
    QPlainTextEdit* Memo_Result = nullptr;
    QWidget* Panel_Result = nullptr;
    QWidget* Panel_TrslantType = nullptr;
    QWidget* panelBottom = nullptr;
    QLabel* Label_TreeVew = nullptr;
    QLabel* Label_Memo = nullptr;
    QRadioButton* RadioButton_ToPersonal = nullptr;
    QRadioButton* RadioButton_ToGroup = nullptr;
    QCheckBox* CheckBox_OnlyOnline = nullptr;
    QCheckBox* CheckBox_OnlyCurSkilld = nullptr;
    QPushButton* ButtonConfirm = nullptr;
    QPushButton* ButtonCancel = nullptr;
    TShadowForm* Shadow = nullptr;

    // Every way out but the confirm button (cancel, the close button, Esc, the window
    // manager's close) asks first when a reason has been typed; "no" keeps the dialog open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- construction steps
    void BuildOperatorTree(QWidget* body, QHBoxLayout* sides);
    void BuildResultPanel(QWidget* body, QHBoxLayout* sides);
    void BuildOptionsRow(QVBoxLayout* layout);
    void BuildButtons(QVBoxLayout* layout);
    void ConnectControls();
    void InitLanguage();
    void FormShow();
    void UpdateOpTreeView();
    void UpdateOpTreeViewForInvi();
    void BuildOperatorList(bool invite);
    void BuildGroupList();
    void FinishBuild();
    QString SearchKey() const;
    bool Matches(const QString& key, const QString& text) const;
    bool IsEligible(const std::string& operatorId, bool invite, const std::vector<std::string>& participants,
                    const QString& key) const;
    bool PressCounts(QWidget* control, const QPoint& pos, Qt::MouseButton button) const;
    // Keys of the search box: Down and Up move through the results, Enter goes on to the reason
    // (an invitation: ticks the current one).
    bool SearchKeyPressed(int key);
    void StepResult(bool down);
    bool Choosable(const QModelIndex& index) const;
    void OnSelectionChanged();
    void OnRowClicked(const QModelIndex& index);
    void Button_EnterClick();
    QStandardItem* SelectedRow() const;
};
