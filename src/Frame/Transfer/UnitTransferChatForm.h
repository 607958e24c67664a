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
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTreeView;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TSearchBoxFrame;
class TShadowForm;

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

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QTreeView* TreeViewOpGroup = nullptr;
    QPlainTextEdit* Memo_Result = nullptr;
    QLabel* Label_TreeVew = nullptr;
    QLabel* Label_Memo = nullptr;
    QRadioButton* RadioButton_ToPersonal = nullptr;
    QRadioButton* RadioButton_ToGroup = nullptr;
    QCheckBox* CheckBox_OnlyOnline = nullptr;
    QCheckBox* CheckBox_OnlyCurSkilld = nullptr;
    QPushButton* ButtonConfirm = nullptr;
    QPushButton* ButtonCancel = nullptr;
};
