#include "forms/UnitLoginForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCComboBox.h"
#include "Controls/TToolTips.h"
#include "Controls/UnitShadow.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/LoginWidgets.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "platform/instance/InstanceLocks.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/IEProxyHelper.h"
#include "session/LoginDoneEventArgs.h"
#include "session/ProxyTester.h"
#include "session/SessionSettings.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;

namespace {

std::string LoginText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TLoginForm", key, def);
}
std::string Caption() {
    return AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TLoginForm::TLoginForm(BusinessAgent* agent, QWidget* owner) : QDialog(owner), m_agent(agent) {
    setObjectName("LoginForm");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Q(LoginText(10001, "登录")));
    setAutoFillBackground(true);
    SetWindowColor(Qt::white);
    setFixedWidth(440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages = new QStackedWidget(this);
    LoginMainFrame = new TLoginMainFrame(pages);
    // The proxy page is not shown at first: its controls come on first use or after the first paint.
    LoginSettingFrame = new TLoginSettingFrame(pages, false);
    pages->addWidget(LoginMainFrame);
    pages->addWidget(LoginSettingFrame);
    layout->addWidget(pages);

    // Caution panel: the picture, the message, its close button, and the contact link below.
    auto* caution = new TFilledPanel(QColor(0xFF, 0xF7, 0xD7), this);
    panelCaution = caution;
    auto* cautionLayout = new QVBoxLayout(panelCaution);
    cautionLayout->setContentsMargins(20, 6, 4, 6);
    cautionLayout->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    VirtualImageWarn = new QLabel(panelCaution);
    VirtualImageWarn->setFixedSize(18, 18);
    labelCaution = new QLabel(panelCaution);
    labelCaution->setWordWrap(true);
    labelCaution->setMinimumHeight(18);
    QPalette cautionText = labelCaution->palette();
    cautionText.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    labelCaution->setPalette(cautionText);
    btnCaution = new TTitleButton("close", QColor(0x99, 0x99, 0x99), QColor(0, 0, 0, 20), panelCaution);
    btnCaution->setFixedSize(18, 18);
    row->addWidget(VirtualImageWarn, 0, Qt::AlignTop);
    row->addWidget(labelCaution, 1);
    row->addWidget(btnCaution, 0, Qt::AlignTop);
    cautionLayout->addLayout(row);
    pnlContactOp = new QWidget(panelCaution);
    auto* contact = new QHBoxLayout(pnlContactOp);
    contact->setContentsMargins(24, 0, 0, 0);
    contact->setSpacing(0);
    auto* helpTip = new QLabel(Q(LoginText(10013, "如需帮助，请")), pnlContactOp);
    helpTip->setToolTip(helpTip->text());
    contact->addWidget(helpTip);
    LabelContact = new QLabel(
        "<a href='#' style='color:#FF8B02'>" + Q(LoginText(10012, "联系客服")).toHtmlEscaped() + "</a>",
        pnlContactOp);
    LabelContact->setToolTip(Q(LoginText(10012, "联系客服")));
    LabelContact->setCursor(Qt::PointingHandCursor);
    contact->addWidget(LabelContact);
    contact->addStretch();
    cautionLayout->addWidget(pnlContactOp);
    layout->addWidget(panelCaution);
    panelCaution->hide();

    TLoginMainFrame* f = LoginMainFrame;
    connect(f->btnLogin, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnLoginClick);
    connect(f->BtnSelStatusConfirm, &QPushButton::clicked, this,
            &TLoginForm::LoginMainFrameBtnSelStatusConfirmClick);
    connect(f->btnSetting, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnSettingClick);
    connect(f->btnClose, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnCloseClick);
    f->comboCompany->OnChange = [this](QObject*) { FillOperatorCombo(); };
    f->comboOperator->OnChange = [this](QObject*) { ApplySavedPassword(); };
    // Typed names count as picked ones: a remembered password shows only for the account
    // it belongs to, and the mask never stays for another account.
    f->comboCompany->OnEditChange = [this](QObject*) {
        if (LoginMainFrame->FindCompany(CompanyText()))
            FillOperatorCombo();
        else if (PasswordUntouched())
            ApplySavedPassword();
    };
    f->comboOperator->OnEditChange = [this](QObject*) {
        if (PasswordUntouched()) ApplySavedPassword();
    };
    f->comboCompany->OnItemIconClick = [this](QObject*, const TComboItemIconInfo& info) {
        OnComboDeleteIconClick(0, info.Index);
    };
    f->comboOperator->OnItemIconClick = [this](QObject*, const TComboItemIconInfo& info) {
        OnComboDeleteIconClick(1, info.Index);
    };
    auto tipEnter = [this](int key, const char* def) {
        return [this, key, def](QObject*, TComboboxCells*) {
            if (tooltips->TipWindow()->isVisible()) return;
            tooltipText = LoginText(key, def);
            timerToolTips.start();
        };
    };
    auto tipLeave = [this](QObject*, TComboboxCells*) {
        timerToolTips.stop();
        if (tooltips->TipWindow()->isVisible()) tooltips->Hide();
    };
    f->comboCompany->OnItemIconEnter = tipEnter(10014, "删除公司ID");
    f->comboOperator->OnItemIconEnter = tipEnter(10015, "删除客服账号");
    f->comboCompany->OnItemIconLeave = tipLeave;
    f->comboOperator->OnItemIconLeave = tipLeave;
    connect(f->ButtonConfirm, &QPushButton::clicked, this, &TLoginForm::LoginMainFrameButtonConfirmClick);
    connect(f->OpButtonConfirm, &QPushButton::clicked, this, &TLoginForm::LoginMainFrameOpButtonConfirmClick);
    connect(f->ButtonCancel, &QPushButton::clicked, this, &TLoginForm::CloseDeletePage);
    connect(f->OpButtonCancel, &QPushButton::clicked, this, &TLoginForm::CloseDeletePage);
    connect(f->edtPassWord, &QLineEdit::textEdited, this, [this] { OnPasswordTextChange(); });
    connect(f->edtPassWord, &QLineEdit::returnPressed, this, &TLoginForm::LoginMainFramebtnLoginClick);
    connect(f->editVerificationCode, &QLineEdit::returnPressed, this,
            &TLoginForm::LoginMainFramebtnLoginClick);
    auto enterLogs = [this](QObject*, QKeyEvent* key) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) LoginMainFramebtnLoginClick();
    };
    f->comboCompany->SetOnEditKeyDown(enterLogs);
    f->comboOperator->SetOnEditKeyDown(enterLogs);
    f->edtPassWord->installEventFilter(this);
    f->imgVerificationCode->installEventFilter(this);
    connect(btnCaution, &QPushButton::clicked, this, &TLoginForm::CancelWarning);
    connect(LabelContact, &QLabel::linkActivated, this, [this] { LabelContactClick(); });

    // The workers report on their own threads: the results come back here as posted tasks.
    QPointer<TLoginForm> self(this);
    f->loginer.SetOnLoginDone([self](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
        auto holder = std::make_shared<std::unique_ptr<LoginDoneEventArgs>>(std::move(result));
        if (IsAgentStopping()) return;
        dispatch_main(
            [self, holder] {
                if (self) self->OnLoginDoneImpl(std::move(*holder));
            },
            VPOS, true);
    });
    LoginSettingFrame->Tester().SetOnTestDone(
        [self](ProxyTester*, std::unique_ptr<ProxyTestDoneEventArgs> result) {
            auto holder = std::make_shared<std::unique_ptr<ProxyTestDoneEventArgs>>(std::move(result));
            dispatch_main(
                [self, holder] {
                    if (self) self->OnProxyTestDoneImpl(std::move(*holder));
                },
                VPOS, true);
        });

    TimerForLoadingGif.setInterval(42);
    connect(&TimerForLoadingGif, &QTimer::timeout, this, &TLoginForm::AdvanceLoadingPicture);
    WebLoginTimer.setInterval(2000);
    WebLoginTimer.setSingleShot(true);
    connect(&WebLoginTimer, &QTimer::timeout, this, &TLoginForm::LoginMainFrameWebLoginTimerTimer);
    tooltips = std::make_unique<TToolTips>(this, QString(), Q(LoginText(10014, "删除公司ID")), 0);
    timerToolTips.setInterval(1500);
    timerToolTips.setSingleShot(true);
    connect(&timerToolTips, &QTimer::timeout, this, [this] {
        if (!tooltipText.empty() && !tooltips->TipWindow()->isVisible() && LoginMainFrame->isVisible()) {
            tooltips->SetText(Q(tooltipText));
            const QPoint at = QCursor::pos();
            tooltips->ShowAt(at.x() + 8, at.y() + 12);
        }
    });
    tmrLoadingCode.setInterval(1500);
    tmrLoadingCode.setSingleShot(true);
    connect(&tmrLoadingCode, &QTimer::timeout, this, [this] { LoginMainFrame->ImageCodeLoading->show(); });
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_VERIFICATION_CODE_IMAGE, this);
    CheckRecentCodeRequest();
    // Enter belongs to the inputs (it logs in); no button of this window is pressed by it, and the
    // title-bar buttons never take the focus, so a login that disables the inputs cannot leave
    // the focus on one of them.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    for (QPushButton* title : {f->btnSetting, f->btnMinimize, f->btnClose})
        title->setFocusPolicy(Qt::NoFocus);
    // The borderless window's drop shadow follows it on every move, resize, show and hide.
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(0);
    UpdateControlsFont(this);
}

void TLoginForm::BuildProxyPage() {
    if (!LoginSettingFrame->Build()) return;
    TLoginSettingFrame* p = LoginSettingFrame;
    connect(p->btnConfirm, &QPushButton::clicked, this, &TLoginForm::LoginSettingFramebtnConfirmClick);
    // A new test, or one refused for missing input: the last result no longer applies.
    connect(p->btnTest, &QPushButton::clicked, this, &TLoginForm::CancelWarning);
    connect(p->btnCancel, &QPushButton::clicked, this, &TLoginForm::LoginSettingFramebtnCloseClick);
    connect(p->btnClose, &QPushButton::clicked, this, &TLoginForm::LoginSettingFramebtnCloseClick);
    // As the rest of the window: Enter presses no button, the title buttons take no focus.
    for (QPushButton* button : p->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    for (QPushButton* title : {p->btnMinimize, p->btnClose}) title->setFocusPolicy(Qt::NoFocus);
    UpdateControlsFont(p);
}

TLoginForm::~TLoginForm() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    WebLoginTimer.stop();
    LoginMainFrame->loginer.Stop();
    LoginSettingFrame->Tester().WaitIdle(2000);
}

std::string TLoginForm::CompanyText() const {
    return StringUtil::Trim(LoginMainFrame->comboCompany->GetText().toStdString());
}

std::string TLoginForm::AccountText() const {
    return StringUtil::Trim(LoginMainFrame->comboOperator->GetText().toStdString());
}

void TLoginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    SetVerificationCodeVisible(codeShown);
    LoginMainFrame->BuildStatusList();
    pages->setCurrentWidget(LoginMainFrame);
    panelCaution->hide();
    LoadSavedAccounts();
    FocusFirstEmptyInput();
    // The start-up benchmark's mark: the window is on screen.
    if (qEnvironmentVariableIsSet("VOSTREL_BENCH_MARK_SHOWN")) {
        std::fputs("login window shown\n", stdout);
        std::fflush(stdout);
    }
}

void TLoginForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The inputs handle Enter themselves; on the status chooser it confirms the choice;
            // elsewhere it does nothing.
            event->accept();
            if (statusChooserShown &&
                LoginMainFrame->pnlOpAccountInfo->currentWidget() == LoginMainFrame->pnlSelectStatus &&
                LoginMainFrame->BtnSelStatusConfirm->isEnabled())
                LoginMainFrame->BtnSelStatusConfirm->click();
            return;
        case Qt::Key_Escape:
            event->accept();
            if (pages->currentWidget() == LoginSettingFrame)
                LoginSettingFramebtnCloseClick();
            else if (LoginMainFrame->pnlOpAccountInfo->currentWidget() == LoginMainFrame->pnlCorpId ||
                     LoginMainFrame->pnlOpAccountInfo->currentWidget() == LoginMainFrame->pnlOpAccount)
                CloseDeletePage();
            else
                LoginMainFramebtnCloseClick();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TLoginForm::closeEvent(QCloseEvent* event) {
    // Closed by the window system: as the close button, so a running login ends first.
    if (busy) {
        event->ignore();
        LoginMainFramebtnCloseClick();
        return;
    }
    QDialog::closeEvent(event);
}

// ---- caution panel ---------------------------------------------------------------------------

void TLoginForm::SetWarning(const std::string& text, int icon) {
    const bool contact = AppConfig::GetGeneralConfig()->IsContactOpShowMode && !CompanyText().empty() &&
                         !AccountText().empty() && !LoginMainFrame->edtPassWord->text().trimmed().isEmpty();
    pnlContactOp->setVisible(contact);
    VirtualImageWarn->setPixmap(
        LoginPixmap(icon == 0 ? "information" : "warning", 18, this, QColor(0xFF, 0x99, 0x02)));
    labelCaution->setText(Q(text));
    panelCaution->show();
    FitToContent();
}

void TLoginForm::FitToContent() {
    // The layouts learn of a row shown or hidden only when they next run: run them first. The
    // sign-in page decides the height also while another page is in front of it.
    LoginMainFrame->panelLoginInput->updateGeometry();
    LoginMainFrame->pnlOpAccountInfo->updateGeometry();
    for (QWidget* w :
         std::initializer_list<QWidget*>{LoginMainFrame->panelLoginInput, LoginMainFrame, panelCaution, this})
        if (w->layout()) w->layout()->activate();
    adjustSize();
    // At a fractional scale a window height that is not a whole number of device pixels is
    // cut to one (499 at 1.5 becomes 498): the lowest row would lose a line. Grow to the next
    // height the screen can show whole; the page's stretch takes the spare pixel.
    const qreal ratio = devicePixelRatioF();
    const int wanted =
        std::max(height(), hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height());
    int whole = wanted;
    while (whole < wanted + 8 && std::abs(whole * ratio - std::round(whole * ratio)) > 0.01) ++whole;
    if (whole < wanted + 8 && whole != height()) resize(width(), whole);
}

void TLoginForm::CancelWarning() {
    panelCaution->hide();
    FitToContent();
}

bool TLoginForm::WarningVisible() const {
    return !panelCaution->isHidden();
}

std::string TLoginForm::WarningText() const {
    return labelCaution->text().toStdString();
}

std::string TLoginForm::ContactAddress() const {
    std::string base = TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
    if (base.empty()) base = AppConfig::GetServerConfig()->GetFirstServerUrl();
    return base +
           "/OperatorServer?cmd=3083&companyLoginId=" + EncodeHelper::Encode2URLParamValue(CompanyText()) +
           "&loginId=" + EncodeHelper::Encode2URLParamValue(AccountText());
}

void TLoginForm::LabelContactClick() {
    LaunchDefaultBrowserWithUrl(ContactAddress());
}

// ---- moving ----------------------------------------------------------------------------------

void TLoginForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragStart = event->globalPosition().toPoint() - frameGeometry().topLeft();
    } else {
        m_dragging = false;
    }
}

void TLoginForm::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) move(event->globalPosition().toPoint() - m_dragStart);
}

void TLoginForm::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

// ---- password and code boxes -----------------------------------------------------------------

bool TLoginForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LoginMainFrame->edtPassWord && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        LoginMainFrame->deletingKey = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        // The first key replaces a remembered password's mask.
        if (savedPassword && LoginMainFrame->edtPassWord->text() == TLoginMainFrame::kPasswordMask &&
            key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            LoginMainFrame->edtPassWord->clear();
            savedPassword = false;
        }
    }
    if (watched == LoginMainFrame->imgVerificationCode && event->type() == QEvent::MouseButtonPress) {
        RequestVerificationCode(verificationKey);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TLoginForm::OnPasswordTextChange() {
    LoginMainFrame->checkRememberPass->setChecked(false);
    LoginMainFrame->btnWatchPass->setVisible(!LoginMainFrame->edtPassWord->text().isEmpty());
    LoginMainFrame->edtPassWord->setEchoMode(QLineEdit::Password);
}

void TLoginForm::FocusFirstEmptyInput() {
    if (CompanyText().empty())
        LoginMainFrame->comboCompany->SetFocus();
    else if (AccountText().empty())
        LoginMainFrame->comboOperator->SetFocus();
    else if (LoginMainFrame->edtPassWord->text().isEmpty())
        LoginMainFrame->edtPassWord->setFocus();
}

// ---- verification code -----------------------------------------------------------------------

void TLoginForm::SetVerificationCodeVisible(bool show) {
    codeShown = show;
    if (LoginMainFrame->ShowVerificationCode(show)) FitToContent();
}

void TLoginForm::RequestVerificationCode(const std::string& key) {
    tmrLoadingCode.start();
    if (m_agent) m_agent->ActionRefreshVerificationCode(key);
}

void TLoginForm::Notify(const std::shared_ptr<CData>& data) {
    auto picture = std::dynamic_pointer_cast<CNormalString2Data>(data);
    if (!picture) {
        LOG_ERROR("TLoginForm::Notify", "ptr == NULL");
        return;
    }
    if (picture->m_strFirst.empty()) {
        LOG_ERROR("TLoginForm::Notify", "获取验证码失败");
        return;
    }
    verificationKey = picture->m_strFirst;
    ShowVerificationImage(picture->m_strSecond);
}

bool TLoginForm::ShowVerificationImage(const std::string& dataUrl) {
    std::string bytes, format;
    if (!DecodeBase64ImageData(dataUrl, bytes, format)) {
        LOG_WARN(VPOS, "verification picture is no data address of a picture");
        return false;
    }
    QPixmap pixmap;
    if ((format != "png" && format != "jpeg" && format != "gif") ||
        !pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()))) {
        LOG_WARN(VPOS, "verification picture does not decode (" + format + ")");
        return false;
    }
    const bool rowWasHidden = !LoginMainFrame->VerificationCodeShown();
    SetVerificationCodeVisible(true);
    // A code demanded after the password was typed: the operator goes on in the code box.
    if (rowWasHidden && !busy && !LoginMainFrame->edtPassWord->text().isEmpty() &&
        LoginMainFrame->editVerificationCode->isVisible())
        LoginMainFrame->editVerificationCode->setFocus();
    tmrLoadingCode.stop();
    LoginMainFrame->ImageCodeLoading->hide();
    LoginMainFrame->imgVerificationCode->setPixmap(pixmap);
    return true;
}

void TLoginForm::RememberCodeDemand() {
    RequestVerificationCode(verificationKey);
    // Written at once: a restart within three hours shows the code row again.
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->verCodeTime = GetNowMillisecondsText();
    general->SaveConfig();
}

void TLoginForm::CheckRecentCodeRequest() {
    if (IsRecentCodeRequest(AppConfig::GetGeneralConfig()->verCodeTime,
                            std::stoll(GetNowMillisecondsText()))) {
        RequestVerificationCode(verificationKey);
        codeShown = true;
    } else {
        codeShown = false;
    }
}

// ---- login flow ------------------------------------------------------------------------------

bool TLoginForm::CheckLoginInput() {
    TLoginMainFrame* f = LoginMainFrame;
    if (CompanyText().empty()) {
        SetWarning(LoginText(10008, "请输入公司ID"), 1);
        f->comboCompany->SetFocus();
        return false;
    }
    if (AccountText().empty()) {
        SetWarning(LoginText(10009, "请输入客服账号"), 1);
        f->comboOperator->SetFocus();
        return false;
    }
    if (f->edtPassWord->text().isEmpty()) {
        SetWarning(LoginText(10010, "请输入密码"), 1);
        f->edtPassWord->setFocus();
        return false;
    }
    if (codeShown && f->editVerificationCode->text().trimmed().isEmpty()) {
        SetWarning(LoginText(10017, "请输入验证码"), 1);
        f->editVerificationCode->setFocus();
        return false;
    }
    return true;
}

void TLoginForm::ShowLoggingIn() {
    TLoginMainFrame* f = LoginMainFrame;
    if (WarningVisible()) CancelWarning();
    f->btnClose->setEnabled(false);
    f->btnLogin->setEnabled(false);
    f->btnLogin->setCursor(Qt::ForbiddenCursor);
    f->btnLogin->setText(Q(LoginText(10002, "正在登录...")));
    // The turning picture 8 px left of the centred caption, vertically centred.
    const int captionWidth = QFontMetrics(f->btnLogin->font()).horizontalAdvance(f->btnLogin->text());
    const int captionLeft = (f->btnLogin->width() - captionWidth) / 2;
    f->imageLoading->move(captionLeft - 8 - f->imageLoading->width(),
                          (f->btnLogin->height() - f->imageLoading->height()) / 2);
    m_loadingFrame = 0;
    AdvanceLoadingPicture();
    f->imageLoading->show();
    f->imageLoading->raise();
    TimerForLoadingGif.start();
    for (QWidget* w : std::initializer_list<QWidget*>{f->comboCompany, f->comboOperator, f->panelPassword,
                                                      f->edtPassWord, f->btnWatchPass, f->checkRememberPass,
                                                      f->panelStatus, f->btnSetting})
        w->setEnabled(false);
    if (codeShown) f->DisableVerificationCode();
}

void TLoginForm::AdvanceLoadingPicture() {
    constexpr int kFrames = 12;
    QLabel* picture = LoginMainFrame->imageLoading;
    // Orange: the busy button wears the light grey of a disabled one.
    picture->setPixmap(
        LoginSpinnerFrame(m_loadingFrame, kFrames, picture->width(), picture, QColor(0xFF, 0x99, 0x02)));
    m_loadingFrame = (m_loadingFrame + 1) % kFrames;
}

void TLoginForm::RestoreInputs() {
    TLoginMainFrame* f = LoginMainFrame;
    TimerForLoadingGif.stop();
    f->imageLoading->hide();
    f->btnLogin->setText(Q(LoginText(10001, "登录")));
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->btnSetting, f->comboCompany, f->comboOperator, f->panelPassword, f->edtPassWord,
             f->btnWatchPass, f->checkRememberPass, f->panelStatus, f->btnLogin, f->btnClose})
        w->setEnabled(true);
    f->btnLogin->setCursor(Qt::PointingHandCursor);
    if (f->edtPassWord->isVisible() && isVisible()) f->edtPassWord->setFocus();
    if (codeShown) f->EnableVerificationCode();
}

void TLoginForm::LoginMainFramebtnLoginClick() {
    if (busy || statusChooserShown) return;
    busy = true;
    if (!CheckLoginInput()) {
        busy = false;
        return;
    }
    const std::string company = CompanyText();
    const std::string account = AccountText();
    loginKey = QString::fromStdString(company).toLower().toStdString() +
               QString::fromStdString(account).toLower().toStdString();
    ShowLoggingIn();

    const std::string password = LoginMainFrame->GetLoginPassword();
    LogSecrets::Register(password);
    const ProxyConfig* proxy = AppConfig::GetProxyConfig();
    bool remembered = false;
    int stored = OperatorStatus::Unknown;
    AppConfig::GetLoginConfig()->ReadCurNewStatus(company, account, remembered, stored);
    if (m_agent && remembered && stored != OperatorStatus::Unknown) m_agent->LoginStatus = stored;
    const int status = m_agent ? m_agent->LoginStatus : OperatorStatus::Unknown;

    LoginAttempt attempt;
    attempt.companyID = company;
    attempt.operatorAccount = account;
    attempt.password = password;
    if (proxy->Type != 0) {
        attempt.proxyHost = proxy->Server;
        attempt.proxyPort = proxy->Port;
        attempt.proxyUser = proxy->User;
        attempt.proxyPassword = proxy->Password;
    }
    if (status != OperatorStatus::Unknown && statusQueryOk) {
        attempt.status = std::to_string(status);
        attempt.settingsFlag = AppConfig::GetFunctionConfig()->WebLogin;
        attempt.statusQuery = false;
    } else {
        attempt.status = "0";
        attempt.statusQuery = true;
        LoginMainFrame->CheckBoxRecSelStatus->setChecked(remembered);
    }
    attempt.onir = "0";
    if (codeShown) {
        attempt.verKey = verificationKey;
        attempt.verCode = LoginMainFrame->editVerificationCode->text().trimmed().toStdString();
    }
    LoginMainFrame->loginer.Login(attempt);
}

void TLoginForm::OnLoginDoneImpl(std::unique_ptr<LoginDoneEventArgs> result) {
    busy = false;
    if (!result) return;
    if (closeRequested) {
        LOG_INFO("TLoginForm::OnLoginDoneImpl", "mrCancel == ModalResult");
        reject();
        return;
    }
    WebLoginTimer.stop();
    auto showFailure = [&] {
        if (!result->message.empty() && (result->result != -1 || !IEProxyHelper::IsProxyEnabled()))
            SetWarning(result->message, 1);
    };
    if (result->statusQuery) {
        statusQueryOk = result->success;
        if (result->success) {
            const int status = m_agent ? m_agent->LoginStatus : OperatorStatus::Unknown;
            const bool chat = result->accountChat, call = result->accountCall, admin = result->accountAdmin;
            if (status != OperatorStatus::Unknown && IsStatusAllowed(status, chat, call, admin)) {
                LoginMainFramebtnLoginClick();
                return;
            }
            if (m_agent) m_agent->LoginStatus = OperatorStatus::Unknown;
            RestoreInputs();
            LoginMainFrame->SetStatusRights(chat, result->accountWos, admin, call);
            LoginMainFrame->BuildStatusList();
            LoginMainFrame->ShowPage(LoginMainFrame->pnlSelectStatus);
            statusChooserShown = true;
            return;
        }
        if (result->needVerifyCode) RememberCodeDemand();
        RestoreInputs();
        showFailure();
        return;
    }

    const std::string company = CompanyText();
    const std::string account = AccountText();
    bool ok = result->success;
    if (ok && !VostrelBuilder::GetInstance().GetLoger().SetKeyPrefix(company, account)) {
        SetWarning(LoginText(10011, "系统日志创建失败，请使用管理员登录或安装软件到非系统盘..."), 1);
        // The service accepted the login: it is ended there too rather than left open.
        HandLoginToAgent(m_agent, *result, company, account);
        if (m_agent) m_agent->ActionLogout();
        ok = false;
        RestoreInputs();
        return;
    }
    if (!ok) {
        if (result->needVerifyCode) RememberCodeDemand();
        RestoreInputs();
        showFailure();
        if (result->outdatedClient) PromptNewVersion();
        if (result->result == -1) {
            m_dragging = false;
            AdoptSystemProxy();
        }
        return;
    }

    // The account's settings file, fetched when the service has a newer one.
    bool downloaded = false;
    if (IsSafeAccountName(company) && IsSafeAccountName(account)) {
        const std::string path =
            TBaseConfig::MakeConfigFileName(AppConfig::OpenAccountSuffix(company, account));
        if (NeedConfigDownload(result->downloadUrl, path, result->version)) {
            FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
            DownloadFile(result->downloadUrl + "&urlFrom=fromUncheckSide", path);
            downloaded = true;
        }
    } else {
        LOG_WARN(VPOS, "company or account is no file name; the account keeps the shared settings");
    }
    if (result->outdatedClient) PromptNewVersion();
    ServerConfig* server = AppConfig::GetServerConfig();
    server->UpdateUrl =
        RewriteUpdateUrl(server->UpdateUrl, TFastServerDetector::GetInstance()->GetFixedFastServerUrl());

    const std::string hash = result->password;
    SessionSettings::ApplyLoginResult(*result);
    HandLoginToAgent(m_agent, *result, company, account);

    GeneralConfig* general = AppConfig::GetGeneralConfig();
    auto applyLoginSettings = [&] {
        general->ApplyLoginTimeouts(result->connectTimeout);
        general->IsCefSingleProcess = result->processType;
        general->IsContactOpShowMode = result->cats;
        general->verCodeTime = "0";
    };
    applyLoginSettings();
    const bool localResource = general->IsUseLocalResource;
    LoginMainFrame->SaveLoginAccount(hash);
    general = AppConfig::GetGeneralConfig();
    applyLoginSettings();
    general->IsUseLocalResource = localResource;
    if (downloaded) general->IsPasswordPrompt = true;
    accept();
}

void TLoginForm::PromptNewVersion() {
    if (ShowCustomMessageBox(LoginText(10006, "现在有最新版的Vostrel软件,是否立即下载?"), Caption(),
                             BoxKind::Confirm) != 1)
        return;
    const std::string site = AppConfig::GetServerConfig()->WebSiteUrl;
    if (!LaunchDefaultBrowserWithUrl(site + "/product_download.htm"))
        ShowCustomMessageBox(LoginText(10007, "无法打开指定的页面!"), Caption(), BoxKind::Notice);
    reject();
}

void TLoginForm::AdoptSystemProxy() {
    if (!IEProxyHelper::IsProxyEnabled()) return;
    ProxyConfig* proxy = AppConfig::GetProxyConfig();
    proxy->Server = StringUtil::ReplaceAll(IEProxyHelper::GetProxyHost(), "http=", "");
    proxy->Port = IEProxyHelper::GetProxyPort();
    std::string user = proxy->User, password = proxy->Password;
    if (AskProxyAccount(user, password, this)) {
        proxy->User = user;
        proxy->Password = password;
    }
}

void TLoginForm::LoginMainFrameWebLoginTimerTimer() {
    WebLoginTimer.stop();
    if (!AccountText().empty()) {
        LoginMainFramebtnLoginClick();
        return;
    }
    ShowCustomMessageBox(LoginText(10003, "信息不完整,登录失败"), Caption(), BoxKind::Notice);
    reject();
}

void TLoginForm::LoginMainFrameBtnSelStatusConfirmClick() {
    const int status = GetLoginStatusCode(LoginMainFrame->SelectedStatusEntry());
    if (m_agent) m_agent->LoginStatus = status;
    LoginMainFrame->ShowPage(LoginMainFrame->panelLoginInput);
    const bool remember = LoginMainFrame->CheckBoxRecSelStatus->isChecked();
    AppConfig::GetLoginConfig()->WriteCurNewStatus(CompanyText(), AccountText(), remember,
                                                   remember ? status : OperatorStatus::Unknown);
    statusChooserShown = false;
    LoginMainFramebtnLoginClick();
}

void TLoginForm::OnProxyTestDoneImpl(std::unique_ptr<ProxyTestDoneEventArgs> result) {
    if (result && result->Success)
        SetWarning(LoginText(10004, "代理服务器工作正常"), 0);
    else
        SetWarning(LoginText(10005, "无法通过代理服务器连接到Vostrel服务器"), 1);
    LoginSettingFrame->EndTest();
}

// ---- saved accounts, web login, removal ------------------------------------------------------

void TLoginForm::LoadSavedAccounts() {
    TLoginMainFrame* f = LoginMainFrame;
    LoginConfig* login = AppConfig::GetLoginConfig();
    f->checkRememberPass->setChecked(login->IsSavePassword);
    f->companies = login->Corps;
    f->comboCompany->Items->Clear();
    for (const auto& corp : f->companies) f->comboCompany->Items->Add(Q(corp.id));
    const int at = f->comboCompany->Items->IndexOf(Q(login->LoginCorp));
    f->comboCompany->SetItemIndex(at);
    if (at < 0) f->comboCompany->SetText(QString());
    FillOperatorCombo();
    if (at >= 0) {
        const int acc = f->comboOperator->Items->IndexOf(Q(login->LoginID));
        if (acc >= 0) {
            f->comboOperator->SetItemIndex(acc);
            ApplySavedPassword();
        }
    }

    const WebLoginArgument web = ParseWebLoginArgument(m_firstArgument);
    AppConfig::GetFunctionConfig()->WebLogin = web.present;
    if (!web.present) return;
    const int account = f->comboOperator->Items->IndexOf(Q(web.operatorID));
    if (!web.operatorID.empty() && account >= 0 && CompanyText() == login->LoginCorp) {
        f->comboOperator->SetItemIndex(account);
    } else {
        f->comboCompany->SetText(Q(web.companyID));
        FillOperatorCombo();
        f->comboOperator->SetText(Q(web.operatorID));
    }
    // A web page can start this address: the operator confirms before anything is sent. The
    // question waits for the window's first paint, so it never stands over an empty window.
    m_webQuestionPending = true;
    update();
}

void TLoginForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // What the first paint does not show is built once it is on screen.
    if (!m_proxyPageQueued) {
        m_proxyPageQueued = true;
        QTimer::singleShot(0, this, &TLoginForm::BuildProxyPage);
    }
    if (!m_webQuestionPending) return;
    m_webQuestionPending = false;
    QTimer::singleShot(0, this, &TLoginForm::AskWebLogin);
}

void TLoginForm::AskWebLogin() {
    const std::string question = FormatTemplateText(LoginText(10018, "网页请求以 %s / %s 登录，是否继续？"),
                                                    {CompanyText(), AccountText()});
    if (ShowCustomMessageBox(question, Caption(), BoxKind::Confirm) == 1) WebLoginTimer.start();
}

bool TLoginForm::PasswordUntouched() const {
    const QString text = LoginMainFrame->edtPassWord->text();
    return text.isEmpty() || (savedPassword && text == TLoginMainFrame::kPasswordMask);
}

void TLoginForm::FillOperatorCombo() {
    TLoginMainFrame* f = LoginMainFrame;
    f->comboOperator->Items->Clear();
    f->comboOperator->SetText(QString());
    if (const LoginConfig::Corp* corp = f->FindCompany(CompanyText())) {
        for (const auto& [name, stored] : corp->accounts) f->comboOperator->Items->Add(Q(name));
        if (!corp->accounts.empty()) f->comboOperator->SetItemIndex(0);
    }
    ApplySavedPassword();
}

void TLoginForm::ApplySavedPassword() {
    TLoginMainFrame* f = LoginMainFrame;
    savedPassword = true;
    statusQueryOk = false;
    f->edtPassWord->clear();
    f->edtPassWord->setEchoMode(QLineEdit::Password);
    if (const LoginConfig::Corp* corp = f->FindCompany(CompanyText())) {
        for (const auto& [name, stored] : corp->accounts) {
            if (name != AccountText() || StringUtil::Trim(stored).empty()) continue;
            f->edtPassWord->setText(TLoginMainFrame::kPasswordMask);
            f->checkRememberPass->setChecked(true);
            f->btnWatchPass->hide();
        }
    }
    if (m_agent) m_agent->LoginStatus = OperatorStatus::Unknown;
}

void TLoginForm::OnComboDeleteIconClick(int combo, int item) {
    TCComboBox* box = combo == 0 ? LoginMainFrame->comboCompany : LoginMainFrame->comboOperator;
    if (item < 0 || item >= box->Items->Count()) return;
    timerToolTips.stop();
    tooltipText.clear();
    if (tooltips->TipWindow()->isVisible()) tooltips->Hide();
    pendingDelete = {combo, item, box->GetItemText(item).toStdString()};
    LoginMainFrame->ShowPage(combo == 0 ? LoginMainFrame->pnlCorpId : LoginMainFrame->pnlOpAccount);
}

void TLoginForm::CloseDeletePage() {
    LoginMainFrame->ShowPage(LoginMainFrame->panelLoginInput);
}

namespace {
// Deletes Config/<name>.ini of the program folder; a name that is no plain file name is skipped.
void DeleteAccountFile(const std::string& name, const char* category) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return;
    const std::string path = FileUtil::ProgramPath("Config/" + name + ".ini");
    if (FileUtil::FileExists(path) && std::remove(path.c_str()) != 0) LOG_ERROR(category, "delete failed");
}
}  // namespace

bool TLoginForm::IsOtherClientRunning() const {
    return !TFolderInstanceLock::OtherHolders().empty();
}

void TLoginForm::LoginMainFrameOpButtonConfirmClick() {
    if (IsOtherClientRunning()) {
        ShowCustomMessageBox(LoginText(10016, "其他客户端在线，导致删除操作无效; 请退出其他客户端再操作。"),
                             "Vostrel通知", BoxKind::Notice);
        return;
    }
    TLoginMainFrame* f = LoginMainFrame;
    const std::string company = CompanyText();
    LoginConfig::Corp* corp = f->FindCompany(company);
    if (corp && pendingDelete.combo == 1) {
        const std::string account = pendingDelete.name;
        const bool selected = f->comboOperator->GetItemIndex() == pendingDelete.item;
        for (auto it = corp->accounts.begin(); it != corp->accounts.end(); ++it) {
            if (it->first == account) {
                corp->accounts.erase(it);
                break;
            }
        }
        {
            f->comboOperator->DeleteItem(pendingDelete.item);
            if (f->comboOperator->Items->Count() == 0) f->comboOperator->SetText(QString());
        }
        if (selected && f->comboOperator->Items->Count() > 0) f->comboOperator->SetItemIndex(0);
        ApplySavedPassword();
        LoginConfig* login = AppConfig::GetLoginConfig();
        login->LoginID = AccountText();
        std::string fileName;
        login->DeleteOpAcconut(company, account, fileName, true);
        if (f->rbOpAccountDelAllTips->isChecked() && IsSafeAccountName(company) && IsSafeAccountName(account))
            DeleteAccountFile(fileName, "TLoginForm::LoginMainFrameOpButtonConfirmClick: ");
    }
    CloseDeletePage();
}

void TLoginForm::LoginMainFrameButtonConfirmClick() {
    if (IsOtherClientRunning()) {
        ShowCustomMessageBox(LoginText(10016, "其他客户端在线，导致删除操作无效; 请退出其他客户端再操作。"),
                             "Vostrel通知", BoxKind::Notice);
        return;
    }
    TLoginMainFrame* f = LoginMainFrame;
    const std::string company = pendingDelete.name;
    if (pendingDelete.combo == 0 && f->FindCompany(company)) {
        const bool selected = f->comboCompany->GetItemIndex() == pendingDelete.item;
        f->companies.erase(std::remove_if(f->companies.begin(), f->companies.end(),
                                          [&](const LoginConfig::Corp& c) { return c.id == company; }),
                           f->companies.end());
        {
            f->comboCompany->DeleteItem(pendingDelete.item);
            if (f->comboCompany->Items->Count() == 0) f->comboCompany->SetText(QString());
        }
        if (selected) {
            if (f->comboCompany->Items->Count() > 0) f->comboCompany->SetItemIndex(0);
            FillOperatorCombo();
        }
        LoginConfig* login = AppConfig::GetLoginConfig();
        login->LoginCorp = CompanyText();
        login->LoginID = AccountText();
        std::string fileNames;
        login->DeleteCorp(company, true, fileNames);
        // Exactly the files of this company's accounts: a company whose ID begins the same
        // keeps its own.
        if (f->rbCorpIdDelAll->isChecked() && !fileNames.empty()) {
            for (const std::string& name : StringUtil::Split(fileNames, ','))
                DeleteAccountFile(name, "TLoginForm::LoginMainFrameButtonConfirmClick: ");
        }
    }
    CloseDeletePage();
}

// ---- proxy page and closing ------------------------------------------------------------------

void TLoginForm::SetWindowColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void TLoginForm::LoginMainFramebtnSettingClick() {
    CancelWarning();
    BuildProxyPage();
    LoginSettingFrame->LoadFromConfig();
    pages->setCurrentWidget(LoginSettingFrame);
    SetWindowColor(QColor(0xFA, 0xFA, 0xFA));
}

void TLoginForm::LoginSettingFramebtnConfirmClick() {
    if (!LoginSettingFrame->ValidateInput(0)) {
        // The hints say what is missing; an older test result no longer applies.
        CancelWarning();
        return;
    }
    LoginSettingFrame->StoreToConfig(*AppConfig::GetProxyConfig());
    LeaveProxyPage();
}

void TLoginForm::LoginSettingFramebtnCloseClick() {
    LeaveProxyPage();
}

void TLoginForm::LeaveProxyPage() {
    // A test result speaks of the page: it goes with it.
    CancelWarning();
    pages->setCurrentWidget(LoginMainFrame);
    SetWindowColor(Qt::white);
}

void TLoginForm::LoginMainFramebtnCloseClick() {
    if (busy) {
        TimerForLoadingGif.stop();
        hide();
        closeRequested = true;
        LOG_INFO("TLoginForm::LoginMainFramebtnCloseClick", "IsClose = true");
        return;
    }
    reject();
}
