/*
 * Builds an options page that switches between two stacked panels: one picks the calling device
 * and phone number, the other shows a number and takes its voice verification code. InitShowState
 * loads the stored call-center record into the widgets, and SaveConfig compares them with that
 * record and sends a request only when something differs. On the verification panel, the send
 * button asks for a code and then stays disabled while a one-second timer counts down. The dialog
 * that owns the page switches the panels and reads the number and code through the accessors.
 */
#include "forms/UnitPersonCallCenterSetFrame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Component/EditDecorators.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentFaces.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentRecords.h"
#include "forms/OptionsPageLook.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::CAutoEditEx;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

// Keys 10003 and 10007 are each used in two places, so changing one of these texts in a language
// pack changes both.
QString CallText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TPersonCallCenterSetFrame", key, def));
}

// A box of digits with its hint as its text while nothing is typed; the box's length holds the
// hint of any language pack too.
CAutoEditEx* DigitsWithHint(QLineEdit* box, const QString& hint, int maxDigits) {
    // QLineEdit cuts text to its maximum length, and the hint is put in as text. So maxDigits is
    // the least the box holds, not a strict limit: with 12 digits and a 30-character hint the
    // length becomes 30.
    box->setMaxLength(std::max(maxDigits, static_cast<int>(hint.size())));
    auto* helper = new CAutoEditEx(box, hint);
    helper->SetDigitsOnly(true);
    helper->ShowHint();
    return helper;
}

QString BoxStyle() {
    return "QLineEdit{border:1px solid " + Palette::Css(Palette::FieldBorder) +
           ";border-radius:4px;padding:4px 6px;background:white;}"
           "QLineEdit:focus,QLineEdit:hover{border:1px solid " +
           Palette::Css(Palette::Accent) + ";}";
}

}  // namespace

// The order matters: BuildVerifyPanel creates the panel and layout that the next two calls fill,
// and the connections and ResetSendButton need the buttons and the timer to exist already.
TPersonCallCenterSetFrame::TPersonCallCenterSetFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TPersonCallCenterSetFrame"));
    FillPageWhite(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panels = new QStackedWidget(this);
    outer->addWidget(m_panels);

    BuildSettingsPanel();
    QVBoxLayout* verify = BuildVerifyPanel();
    BuildVerifyNotice(verify);
    BuildVerifyRows(verify);
    TimerResend = new QTimer(this);
    // One tick per second, so m_counter counts elapsed seconds.
    TimerResend->setInterval(1000);

    // clicked fires on user action only, not on setChecked, so InitShowState has to show or hide
    // the number row itself.
    connect(RadioBtnNormalPhone, &QRadioButton::clicked, this, [this] { ShowNumberRow(); });
    connect(RadioBtnIp, &QRadioButton::clicked, this, [this] { PanelPhoneContent->hide(); });
    connect(ButtonSendCode, &QPushButton::clicked, this, [this] { ButtonSendCodeClick(); });
    connect(TimerResend, &QTimer::timeout, this, [this] { TimerResendTimer(); });
    ResetSendButton();
}

// The settings panel.
void TPersonCallCenterSetFrame::BuildSettingsPanel() {
    PanelCallSet = new QWidget(m_panels);
    PanelCallSet->setObjectName(QStringLiteral("PanelCallSet"));
    auto* set = new QVBoxLayout(PanelCallSet);
    set->setContentsMargins(32, 20, 32, 16);
    set->setSpacing(12);
    auto* deviceRow = new QHBoxLayout;
    Label2 = new QLabel(CallText(10006, "接打设备："), PanelCallSet);
    RadioBtnNormalPhone = new QRadioButton(CallText(10009, "普通电话"), PanelCallSet);
    RadioBtnIp = new QRadioButton(CallText(10003, "软电话"), PanelCallSet);
    auto* devices = new QButtonGroup(this);
    devices->addButton(RadioBtnNormalPhone);
    devices->addButton(RadioBtnIp);
    deviceRow->addWidget(Label2);
    deviceRow->addWidget(RadioBtnNormalPhone);
    deviceRow->addWidget(RadioBtnIp);
    deviceRow->addStretch();
    set->addLayout(deviceRow);
    PanelPhoneContent = new QWidget(PanelCallSet);
    auto* phoneRow = new QHBoxLayout(PanelPhoneContent);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    Label8 = new QLabel(CallText(10007, "电话号码："), PanelPhoneContent);
    EditPhone = new QLineEdit(PanelPhoneContent);
    EditPhone->setObjectName(QStringLiteral("EditPhone"));
    EditPhone->setStyleSheet(BoxStyle());
    EditPhone->setMinimumWidth(220);
    m_phoneHint = DigitsWithHint(EditPhone, CallText(10001, "请输入电话号码"), 32);
    phoneRow->addWidget(Label8);
    phoneRow->addWidget(EditPhone);
    phoneRow->addStretch();
    set->addWidget(PanelPhoneContent);
    set->addStretch();
    // The first page added to a QStackedWidget becomes the current one, so the settings panel is
    // in front from the start.
    m_panels->addWidget(PanelCallSet);
}

// The verification panel.
QVBoxLayout* TPersonCallCenterSetFrame::BuildVerifyPanel() {
    // Only the panel and its empty layout are made here; BuildVerifyRows puts the panel into the
    // stack once its content is complete.
    PanelSendCode = new QWidget(m_panels);
    PanelSendCode->setObjectName(QStringLiteral("PanelSendCode"));
    auto* verify = new QVBoxLayout(PanelSendCode);
    verify->setContentsMargins(32, 16, 32, 16);
    verify->setSpacing(10);
    return verify;
}

// The notice above the number: why the number is checked.
void TPersonCallCenterSetFrame::BuildVerifyNotice(QVBoxLayout* verify) {
    auto* notice = new QWidget(PanelSendCode);
    notice->setObjectName(QStringLiteral("AdvPanelLabelBk"));
    notice->setStyleSheet("#AdvPanelLabelBk{background:" + Palette::Css(Palette::OptionsNoteBackground) +
                          ";border-radius:4px;} QLabel{color:" + Palette::Css(Palette::OptionsNoteText) +
                          ";}");
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(10, 8, 10, 8);
    auto* warn = new QLabel(notice);
    warn->setPixmap(Pictures::Pixmap(QStringLiteral("warning"), QSize(16, 16), this));
    warn->setAlignment(Qt::AlignTop);
    noticeRow->addWidget(warn, 0, Qt::AlignTop);
    auto* noticeTexts = new QVBoxLayout;
    Label3 = new QLabel(CallText(10010,
                                 "为更好地落实电话实名制需要，提高客服绑定电话的使用安全性，有效防止错误绑定"
                                 "电话号码导致的各类问题，"
                                 "所有使用手机、固话号码作为绑定电话的账号，在绑定时会要求进行语音验证码的校"
                                 "验，即：系统会呼叫需要绑定"
                                 "的电话，并播放语音提示的“验证码”，请在下方输入该验证码，完成校验工作。"),
                        notice);
    Label4 = new QLabel(CallText(10011,
                                 "绑定成功后，此号码可以作为绑定电话正常使用，该号码解除绑定后，再次绑定此号"
                                 "码时，则不需要再次校验。"),
                        notice);
    for (QLabel* l : {Label3, Label4}) {
        l->setWordWrap(true);
        noticeTexts->addWidget(l);
    }
    noticeRow->addLayout(noticeTexts, 1);
    verify->addWidget(notice);
}

void TPersonCallCenterSetFrame::BuildVerifyRows(QVBoxLayout* verify) {
    auto* numberRow = new QHBoxLayout;
    Label5 = new QLabel(CallText(10007, "电话号码："), PanelSendCode);
    // A label rather than an edit box: the number being verified is set by ShowVerifyPanel and
    // can't be changed here.
    LabelBindPhone = new QLabel(PanelSendCode);
    LabelBindPhone->setObjectName(QStringLiteral("LabelBindPhone"));
    // Plain text keeps QLabel from interpreting the number as markup; ButtonSendCodeClick reads
    // this same text back.
    LabelBindPhone->setTextFormat(Qt::PlainText);
    LabelBindPhone->setMinimumWidth(220);
    LabelBindPhone->setStyleSheet("QLabel{border:1px solid " + Palette::Css(Palette::FieldBorder) +
                                  ";border-radius:4px;padding:4px 6px;background:white;}");
    numberRow->addWidget(Label5);
    numberRow->addWidget(LabelBindPhone);
    numberRow->addStretch();
    verify->addLayout(numberRow);
    auto* codeRow = new QHBoxLayout;
    Label7 = new QLabel(CallText(10008, "语音验证码"), PanelSendCode);
    edtCode = new QLineEdit(PanelSendCode);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setStyleSheet(BoxStyle());
    edtCode->setMinimumWidth(160);
    m_codeHint = DigitsWithHint(edtCode, CallText(10000, "请输入语音验证码"), 12);
    ButtonSendCode = new QPushButton(PanelSendCode);
    ButtonSendCode->setObjectName(QStringLiteral("ButtonSendCode"));
    // Inside a dialog a push button is auto-default, so Enter in the code box could otherwise
    // trigger a new code request.
    ButtonSendCode->setAutoDefault(false);
    ButtonSendCode->setMinimumWidth(100);
    codeRow->addWidget(Label7);
    codeRow->addWidget(edtCode);
    codeRow->addWidget(ButtonSendCode);
    codeRow->addStretch();
    verify->addLayout(codeRow);
    verify->addStretch();
    m_panels->addWidget(PanelSendCode);
}

TPersonCallCenterSetFrame::~TPersonCallCenterSetFrame() = default;

// Goes through the hint helper rather than the box's text(), which may hold the hint.
QString TPersonCallCenterSetFrame::PhoneNumber() const {
    return m_phoneHint->TypedText();
}

QString TPersonCallCenterSetFrame::Code() const {
    return m_codeHint->TypedText();
}

void TPersonCallCenterSetFrame::ShowNumberRow() {
    PanelPhoneContent->show();
    // A number already in the box survives switching to the other device and back; the hint goes
    // in only when the box is empty.
    if (EditPhone->text().isEmpty()) m_phoneHint->ShowHint();
}

// Brings the button back to its first-use state, whatever stage the countdown had reached.
void TPersonCallCenterSetFrame::ResetSendButton() {
    TimerResend->stop();
    m_counter = 0;
    ButtonSendCode->setEnabled(true);
    ButtonSendCode->setText(CallText(10004, "发送验证码"));
}

// Discards unsaved edits by reloading from the stored record, or from a default one when there is
// no current agent.
void TPersonCallCenterSetFrame::InitShowState() {
    const CC_PERSON_SET_INFO info =
        CurrentAgentFaces() ? CurrentAgentFaces().callCenter->CallCenterPerson : CC_PERSON_SET_INFO{};
    RadioBtnNormalPhone->setChecked(info.useNormalTel);
    EditPhone->setText(info.useNormalTel ? QString::fromStdString(info.bindTel) : QString());
    m_codeHint->ShowHint();
    if (info.useNormalTel) {
        ShowNumberRow();
    } else {
        // Needed as well as the setChecked above: in an exclusive group, unchecking the checked
        // button has no effect, so the other one must be checked explicitly.
        RadioBtnIp->setChecked(true);
        PanelPhoneContent->hide();
    }
    // Both non-telephone devices share this radio button; callEquipment only decides its caption,
    // and SaveConfig doesn't tell them apart.
    RadioBtnIp->setText(info.callEquipment == "1" ? CallText(10002, "IP话机") : CallText(10003, "软电话"));
    // Ends a countdown left running from an earlier showing.
    ResetSendButton();
    ShowSettingsPanel();
}

void TPersonCallCenterSetFrame::SaveConfig() {
    if (!CurrentAgentFaces()) return;
    const CC_PERSON_SET_INFO& info = CurrentAgentFaces().callCenter->CallCenterPerson;
    const bool normal = RadioBtnNormalPhone->isChecked();
    const std::string number = PhoneNumber().toStdString();
    // The number counts only for an ordinary telephone. Stored soft phone and soft phone chosen:
    // nothing is sent, whatever the box holds. Stored telephone 123 and box 124: sent. A change of
    // device is sent in either direction.
    if (normal == info.useNormalTel && (!normal || number == info.bindTel)) return;
    LOG_TRACE("TPersonCallCenterSetFrame::SaveConfig", "device settings changed");
    // The stored record isn't written here; only the request goes out. The number is passed even
    // when the soft phone is chosen, since hiding the row leaves the box's text in place.
    CurrentAgentFaces().operators->ActionSendSetCCPersonConfig(normal, number, "0");
}

// The number must be set through here before a code can be requested, because the send button
// takes it from the label. A running countdown is left as it is.
void TPersonCallCenterSetFrame::ShowVerifyPanel(const QString& number) {
    LabelBindPhone->setText(number);
    m_codeHint->ShowHint();
    m_panels->setCurrentWidget(PanelSendCode);
}

void TPersonCallCenterSetFrame::ShowSettingsPanel() {
    m_codeHint->ShowHint();
    m_panels->setCurrentWidget(PanelCallSet);
}

bool TPersonCallCenterSetFrame::IsVerifyPanelInFront() const {
    return m_panels->currentWidget() == PanelSendCode;
}

void TPersonCallCenterSetFrame::ButtonSendCodeClick() {
    const QString number = LabelBindPhone->text();
    // Without a number or a current agent the click does nothing, and the button stays enabled.
    if (number.isEmpty() || !CurrentAgentFaces()) return;
    // Stays disabled until the countdown runs out or ResetSendButton is called, which blocks
    // repeated requests.
    ButtonSendCode->setEnabled(false);
    CurrentAgentFaces().operators->ActionSendCCBindVerCode("0", number.toStdString(), "");
    m_counter = 0;
    // The first tick comes a second later, so the full count is shown right away.
    ButtonSendCode->setText(QStringLiteral("%1s").arg(kResendLimit));
    TimerResend->start();
}

// With a limit of 3, for example, the click shows 3s, the first two ticks show 2s and 1s, and the
// third stops the timer and enables the button.
void TPersonCallCenterSetFrame::TimerResendTimer() {
    ++m_counter;
    if (m_counter < kResendLimit) {
        ButtonSendCode->setText(QStringLiteral("%1s").arg(kResendLimit - m_counter));
        return;
    }
    TimerResend->stop();
    // The caption now offers a resend, unlike the first-use caption that ResetSendButton restores.
    ButtonSendCode->setText(CallText(10005, "重新发送"));
    ButtonSendCode->setEnabled(true);
}
