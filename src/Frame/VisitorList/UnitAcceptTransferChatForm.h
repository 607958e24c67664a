#pragma once
// The answer to a chat another operator transfers to this one: shows the other operator's reason
// and lets the operator accept (optionally with the chat record so far) or refuse with a reason
// of their own. It only collects the answer; the chat toolbar sends it.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;

class TAcceptTransferChatForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefuseReasonLimit = 100;  // UTF-16 code units, as the service counts

    explicit TAcceptTransferChatForm(QWidget* owner = nullptr);
    ~TAcceptTransferChatForm() override;

    void InitLanguage();
    void SetTransferReason(const QString& text);
    bool IsAccepted() const;
    bool IsViewHistory() const;
    QString GetRefuseReason() const;  // trimmed at both ends

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo_TransferReason = nullptr;
    QRadioButton* RadioButton_Accept = nullptr;
    QRadioButton* RadioButton_Refuse = nullptr;
    QWidget* ScrollBox_Accept = nullptr;
    QCheckBox* CheckBox_IsViewMsg = nullptr;
    QWidget* ScrollBox_Refuse = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo_RefuseReason = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildChoice(QVBoxLayout* rows);
    void BuildReasonBoxes(QVBoxLayout* rows);
    void FormShow();
    void RadioButton_AcceptClick();
    void RadioButton_RefuseClick();
    void LimitRefuseReason();

    TShadowForm* m_shadow = nullptr;
};
