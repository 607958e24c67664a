#include "forms/UnitLoginForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCComboBox.h"
#include "Controls/TToolTips.h"
#include "Controls/UnitShadow.h"
#include "forms/LoginRules.h"
#include "forms/LoginWidgets.h"
#include "forms/UnitLoginFormTexts.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/ProxyTester.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/WorkArea.h"

using namespace Quillmead::Vostrel;

using namespace LoginFormTexts;

TLoginForm::TLoginForm(BusinessAgent* agent, QWidget* owner) : QDialog(owner), m_agent(agent) {
    BuildPages();
    BuildCautionPanel();
    WireMainFrame();
    WireAccountCombos();
    WireWorkers();
    SetUpTimers();
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_VERIFICATION_CODE_IMAGE, this);
    CheckRecentCodeRequest();
    SettleButtonsAndShadow();
}

void TLoginForm::BuildPages() {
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
}

// Caution panel: the picture, the message, its close button, and the contact link below.
void TLoginForm::BuildCautionPanel() {
    auto* caution = new TFilledPanel(Palette::CautionBackground, this);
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
    cautionText.setColor(QPalette::WindowText, Palette::Text);
    labelCaution->setPalette(cautionText);
    btnCaution = new TTitleButton("close", Palette::TextSecondary, Palette::CautionCloseVeil, panelCaution);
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
    LabelContact = new QLabel("<a href='#' style='color:" + Palette::Css(Palette::AccentStrong) + "'>" +
                                  Q(LoginText(10012, "联系客服")).toHtmlEscaped() + "</a>",
                              pnlContactOp);
    LabelContact->setToolTip(Q(LoginText(10012, "联系客服")));
    LabelContact->setCursor(Qt::PointingHandCursor);
    contact->addWidget(LabelContact);
    contact->addStretch();
    cautionLayout->addWidget(pnlContactOp);
    layout()->addWidget(panelCaution);
    panelCaution->hide();
}

void TLoginForm::WireMainFrame() {
    TLoginMainFrame* f = LoginMainFrame;
    connect(f->btnLogin, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnLoginClick);
    connect(f->btnSetting, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnSettingClick);
    connect(f->btnClose, &QPushButton::clicked, this, &TLoginForm::LoginMainFramebtnCloseClick);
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
}

void TLoginForm::EnsureDeletePages() {
    TLoginMainFrame* f = LoginMainFrame;
    if (!f->EnsureDeletePages()) return;
    connect(f->ButtonConfirm, &QPushButton::clicked, this, &TLoginForm::LoginMainFrameButtonConfirmClick);
    connect(f->OpButtonConfirm, &QPushButton::clicked, this, &TLoginForm::LoginMainFrameOpButtonConfirmClick);
    connect(f->ButtonCancel, &QPushButton::clicked, this, &TLoginForm::CloseDeletePage);
    connect(f->OpButtonCancel, &QPushButton::clicked, this, &TLoginForm::CloseDeletePage);
    for (QWidget* page : {f->pnlCorpId, f->pnlOpAccount}) SettleButtons(page);
}

void TLoginForm::EnsureStatusChooser() {
    TLoginMainFrame* f = LoginMainFrame;
    if (!f->EnsureStatusChooser()) return;
    connect(f->BtnSelStatusConfirm, &QPushButton::clicked, this,
            &TLoginForm::LoginMainFrameBtnSelStatusConfirmClick);
    SettleButtons(f->pnlSelectStatus);
}

// Enter presses no button of this window (see SettleButtonsAndShadow); for the pages built later.
void TLoginForm::SettleButtons(QWidget* page) {
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    UpdateControlsFont(page);
}

void TLoginForm::WireAccountCombos() {
    TLoginMainFrame* f = LoginMainFrame;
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
}

// The workers report on their own threads: the results come back here as posted tasks.
void TLoginForm::WireWorkers() {
    QPointer<TLoginForm> self(this);
    LoginMainFrame->loginer.SetOnLoginDone([self](Loginer*, std::unique_ptr<LoginDoneEventArgs> result) {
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
}

void TLoginForm::SetUpTimers() {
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
    connect(&tmrLoadingCode, &QTimer::timeout, this, [this] { LoginMainFrame->ShowCodeLoading(); });
}

void TLoginForm::SettleButtonsAndShadow() {
    TLoginMainFrame* f = LoginMainFrame;
    // Enter belongs to the inputs (it logs in); no button of this window is pressed by it, and the
    // title-bar buttons never take the focus, so a login that disables the inputs cannot leave
    // the focus on one of them.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    for (QPushButton* title : {f->btnSetting, f->btnMinimize, f->btnClose})
        title->setFocusPolicy(Qt::NoFocus);
    // The borderless window's drop shadow: a window of its own, bound (shown and then following
    // every move, resize, show and hide) once this window has painted.
    ShadowForm = new TShadowForm(this);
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
    SettleButtons(p);
    for (QPushButton* title : {p->btnMinimize, p->btnClose}) title->setFocusPolicy(Qt::NoFocus);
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
        LoginPixmap(icon == 0 ? "information" : "warning", 18, this, Palette::Accent));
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
    // Grown by a row it shows, it stays inside the work area of its screen.
    if (isVisible()) WorkArea::KeepInside(this);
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

void TLoginForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // What the first paint does not show is built once it is on screen: the shadow around it
    // (its own window, its picture and its paint), then the proxy page.
    if (!m_proxyPageQueued) {
        m_proxyPageQueued = true;
        QTimer::singleShot(0, this, [this] {
            // A window shown after this one may take the activation (and the focus) from it.
            const bool active = isActiveWindow();
            ShadowForm->BindOwner(0);
            if (active) activateWindow();
        });
        QTimer::singleShot(0, this, &TLoginForm::BuildProxyPage);
    }
    if (!m_webQuestionPending) return;
    m_webQuestionPending = false;
    QTimer::singleShot(0, this, &TLoginForm::AskWebLogin);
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
    SetWindowColor(Palette::PagePale);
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
