#pragma once
// The question before a send or a close that ends the chat's marketing assistant for the rest
// of the chat: mode 0 asks before sending, any other mode before closing the assistant. A tick
// in "do not remind again", confirmed, switches the question off for good. Results: 6 confirm,
// 7 cancel, 2 closed by the title bar.

#include "ui/UnitModalFormEx.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;

class TSendConfirmForm : public TModalFormEx {
    Q_OBJECT
public:
    static constexpr int kResultYes = 6;
    static constexpr int kResultNo = 7;
    static constexpr int kResultClosed = 2;

    TSendConfirmForm(QWidget* owner, int mode);
    ~TSendConfirmForm() override;

    int ConfirmMode = 0;
    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QLabel* IconImage = nullptr;
    QLabel* lblNotice = nullptr;
    QCheckBox* chkTips = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // kept hidden; the body takes the focus instead
    TShadowForm* Shadow = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitLanguage();
    void PopupBottomFrame1ButtonConfirmClick();
    QWidget* m_body = nullptr;
};
