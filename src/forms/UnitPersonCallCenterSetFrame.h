#pragma once
// The page under the options dialog's "呼叫中心" tab: the seat's calling device (a normal phone
// with its number, or the seat's IP or soft phone) and, on its second panel, the voice
// verification of a new number: the service rings it and reads out a code, which the operator
// types in. The dialog decides which panel shows and sends the code check; the page asks for
// the call (with a 60-second resend countdown) and sends the device settings.

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace Quillmead::Vostrel {
class CAutoEditEx;
}

class TPersonCallCenterSetFrame : public QWidget {
    Q_OBJECT
public:
    explicit TPersonCallCenterSetFrame(QWidget* owner = nullptr);
    ~TPersonCallCenterSetFrame() override;

    void InitShowState();
    // Sends the device settings when they differ from the agent's record.
    void SaveConfig();

    // The number and the code as typed (digits only; empty while a box shows its hint).
    QString PhoneNumber() const;
    QString Code() const;
    // Which panel is in front.
    void ShowVerifyPanel(const QString& number);
    void ShowSettingsPanel();
    bool IsVerifyPanelInFront() const;

    static constexpr int kResendLimit = 60;

    QWidget* PanelCallSet = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RadioBtnNormalPhone = nullptr;
    QRadioButton* RadioBtnIp = nullptr;
    QWidget* PanelPhoneContent = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* EditPhone = nullptr;
    QWidget* PanelSendCode = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LabelBindPhone = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* edtCode = nullptr;
    QPushButton* ButtonSendCode = nullptr;
    QTimer* TimerResend = nullptr;

private:
    // The constructor's steps, in order.
    void BuildSettingsPanel();
    QVBoxLayout* BuildVerifyPanel();
    void BuildVerifyNotice(QVBoxLayout* verify);
    void BuildVerifyRows(QVBoxLayout* verify);
    friend struct PersonCallCenterSetTestAccess;
    void ButtonSendCodeClick();
    void TimerResendTimer();
    void ResetSendButton();
    // The number row under the device row; an empty number shows its hint.
    void ShowNumberRow();

    QStackedWidget* m_panels = nullptr;
    // The boxes' hints and digit filters; children of their boxes.
    Quillmead::Vostrel::CAutoEditEx* m_phoneHint = nullptr;
    Quillmead::Vostrel::CAutoEditEx* m_codeHint = nullptr;
    int m_counter = 0;
};
