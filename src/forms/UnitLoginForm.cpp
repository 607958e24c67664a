#include "forms/UnitLoginForm.h"

#include <QApplication>
#include <QCheckBox>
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
#include "forms/CommonUi.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/UnitCustomMessageBox.h"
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

using namespace Quillmead::Vostrel;

namespace {

std::string Text(int key, const char* def) {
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
    setWindowTitle(Q(Text(10001, "登录")));
    setStyleSheet(
        "QDialog#LoginForm { background: white; } QWidget#LoginSettingFrame { background: #FAFAFA; }");
    setFixedWidth(440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages = new QStackedWidget(this);
    LoginMainFrame = new TLoginMainFrame(pages);
    LoginSettingFrame = new TLoginSettingFrame(pages);
    pages->addWidget(LoginMainFrame);
    pages->addWidget(LoginSettingFrame);
    layout->addWidget(pages);

    panelCaution = new QWidget(this);
    panelCaution->setStyleSheet("background: #FFF7D7;");
    auto* caution = new QVBoxLayout(panelCaution);
    auto* row = new QHBoxLayout;
    VirtualImageWarn = new QLabel(panelCaution);
    labelCaution = new QLabel(panelCaution);
    labelCaution->setWordWrap(true);
    labelCaution->setStyleSheet("color: #333333;");
    btnCaution = new QPushButton("×", panelCaution);
    btnCaution->setFlat(true);
    btnCaution->setFixedSize(18, 24);
    row->addWidget(VirtualImageWarn);
    row->addWidget(labelCaution, 1);
    row->addWidget(btnCaution);
    caution->addLayout(row);
    pnlContactOp = new QWidget(panelCaution);
    auto* contact = new QHBoxLayout(pnlContactOp);
    contact->setContentsMargins(24, 0, 0, 0);
    contact->addWidget(new QLabel(Q(Text(10013, "如需帮助，请")), pnlContactOp));
    LabelContact =
        new QLabel("<a href='#' style='color:#FF8B02'>" + Q(Text(10012, "联系客服")).toHtmlEscaped() + "</a>",
                   pnlContactOp);
    contact->addWidget(LabelContact);
    contact->addStretch();
    caution->addWidget(pnlContactOp);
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
    f->comboCompany->OnItemIconClick = [this](QObject*, const TComboItemIconInfo& info) {
        OnComboDeleteIconClick(0, info.Index);
    };
    f->comboOperator->OnItemIconClick = [this](QObject*, const TComboItemIconInfo& info) {
        OnComboDeleteIconClick(1, info.Index);
    };
    auto tipEnter = [this](int key, const char* def) {
        return [this, key, def](QObject*, TComboboxCells*) {
            if (tooltips->TipWindow()->isVisible()) return;
            tooltipText = Text(key, def);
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
    connect(LoginSettingFrame->btnConfirm, &QPushButton::clicked, this,
            &TLoginForm::LoginSettingFramebtnConfirmClick);
    connect(LoginSettingFrame->btnCancel, &QPushButton::clicked, this,
            &TLoginForm::LoginSettingFramebtnCloseClick);
    connect(LoginSettingFrame->btnClose, &QPushButton::clicked, this,
            &TLoginForm::LoginSettingFramebtnCloseClick);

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

    WebLoginTimer.setInterval(2000);
    WebLoginTimer.setSingleShot(true);
    connect(&WebLoginTimer, &QTimer::timeout, this, &TLoginForm::LoginMainFrameWebLoginTimerTimer);
    tooltips = std::make_unique<TToolTips>(this, QString(), Q(Text(10014, "删除公司ID")), 0);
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
    // The borderless window's drop shadow follows it on every move, resize, show and hide.
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(0);
    UpdateControlsFont(this);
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

// ---- caution panel ---------------------------------------------------------------------------

void TLoginForm::SetWarning(const std::string& text, int icon) {
    const bool contact = AppConfig::GetGeneralConfig()->IsContactOpShowMode && !CompanyText().empty() &&
                         !AccountText().empty() && !LoginMainFrame->edtPassWord->text().trimmed().isEmpty();
    pnlContactOp->setVisible(contact);
    VirtualImageWarn->setText(icon == 0 ? "ⓘ" : "⚠");
    labelCaution->setText(Q(text));
    panelCaution->show();
    adjustSize();
}

void TLoginForm::CancelWarning() {
    panelCaution->hide();
    adjustSize();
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
    if (LoginMainFrame->ShowVerificationCode(show)) adjustSize();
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
    SetVerificationCodeVisible(true);
    tmrLoadingCode.stop();
    LoginMainFrame->ImageCodeLoading->hide();
    LoginMainFrame->imgVerificationCode->setPixmap(pixmap);
    return true;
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
        SetWarning(Text(10008, "请输入公司ID"), 1);
        f->comboCompany->SetFocus();
        return false;
    }
    if (AccountText().empty()) {
        SetWarning(Text(10009, "请输入客服账号"), 1);
        f->comboOperator->SetFocus();
        return false;
    }
    if (f->edtPassWord->text().isEmpty()) {
        SetWarning(Text(10010, "请输入密码"), 1);
        f->edtPassWord->setFocus();
        return false;
    }
    if (codeShown && f->editVerificationCode->text().trimmed().isEmpty()) {
        SetWarning(Text(10017, "请输入验证码"), 1);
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
    f->btnLogin->setText(Q(Text(10002, "正在登录...")));
    f->imageLoading->show();
    for (QWidget* w : std::initializer_list<QWidget*>{f->comboCompany, f->comboOperator, f->edtPassWord,
                                                      f->btnWatchPass, f->checkRememberPass, f->btnSetting})
        w->setEnabled(false);
    if (codeShown) f->DisableVerificationCode();
}

void TLoginForm::RestoreInputs() {
    TLoginMainFrame* f = LoginMainFrame;
    f->imageLoading->hide();
    f->btnLogin->setText(Q(Text(10001, "登录")));
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->comboCompany, f->comboOperator, f->edtPassWord, f->btnWatchPass,
                                         f->checkRememberPass, f->btnSetting, f->btnLogin, f->btnClose})
        w->setEnabled(true);
    if (f->edtPassWord->isVisible()) f->edtPassWord->setFocus();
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
    int stored = -1;
    AppConfig::GetLoginConfig()->ReadCurNewStatus(company, account, remembered, stored);
    if (m_agent && remembered && stored != -1) m_agent->LoginStatus = stored;
    const int status = m_agent ? m_agent->LoginStatus : -1;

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
    if (status != -1 && statusQueryOk) {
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
            const int status = m_agent ? m_agent->LoginStatus : -1;
            const bool chat = result->accountChat, call = result->accountCall, admin = result->accountAdmin;
            if (status != -1 && IsStatusAllowed(status, chat, call, admin)) {
                LoginMainFramebtnLoginClick();
                return;
            }
            if (m_agent) m_agent->LoginStatus = -1;
            RestoreInputs();
            LoginMainFrame->SetStatusRights(chat, result->accountWos, admin, call);
            LoginMainFrame->BuildStatusList();
            LoginMainFrame->pnlOpAccountInfo->setCurrentWidget(LoginMainFrame->pnlSelectStatus);
            statusChooserShown = true;
            return;
        }
        if (result->needVerifyCode) {
            RequestVerificationCode(verificationKey);
            AppConfig::GetGeneralConfig()->verCodeTime = GetNowMillisecondsText();
        }
        RestoreInputs();
        showFailure();
        return;
    }

    const std::string company = CompanyText();
    const std::string account = AccountText();
    bool ok = result->success;
    if (ok && !VostrelBuilder::GetInstance().GetLoger().SetKeyPrefix(company, account)) {
        SetWarning(Text(10011, "系统日志创建失败，请使用管理员登录或安装软件到非系统盘..."), 1);
        // The service accepted the login: it is ended there too rather than left open.
        HandLoginToAgent(m_agent, *result, company, account);
        if (m_agent) m_agent->ActionLogout();
        ok = false;
        RestoreInputs();
        return;
    }
    if (!ok) {
        if (result->needVerifyCode) {
            RequestVerificationCode(verificationKey);
            AppConfig::GetGeneralConfig()->verCodeTime = GetNowMillisecondsText();
        }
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
        const std::string path = FileUtil::ProgramPath("Config/Config" + company + "_" + account + ".ini");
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
    if (ShowCustomMessageBox(Text(10006, "现在有最新版的Vostrel软件,是否立即下载?"), Caption(), 0) != 1)
        return;
    const std::string site = AppConfig::GetServerConfig()->WebSiteUrl;
    if (!LaunchDefaultBrowserWithUrl(site + "/product_download.htm"))
        ShowCustomMessageBox(Text(10007, "无法打开指定的页面!"), Caption(), 3);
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
    ShowCustomMessageBox(Text(10003, "信息不完整,登录失败"), Caption(), 3);
    reject();
}

void TLoginForm::LoginMainFrameBtnSelStatusConfirmClick() {
    const int status = GetLoginStatusCode(LoginMainFrame->SelectedStatusEntry());
    if (m_agent) m_agent->LoginStatus = status;
    LoginMainFrame->pnlOpAccountInfo->setCurrentWidget(LoginMainFrame->panelLoginInput);
    const bool remember = LoginMainFrame->CheckBoxRecSelStatus->isChecked();
    AppConfig::GetLoginConfig()->WriteCurNewStatus(CompanyText(), AccountText(), remember,
                                                   remember ? status : -1);
    statusChooserShown = false;
    LoginMainFramebtnLoginClick();
}

void TLoginForm::OnProxyTestDoneImpl(std::unique_ptr<ProxyTestDoneEventArgs> result) {
    if (result && result->Success)
        SetWarning(Text(10004, "代理服务器工作正常"), 0);
    else
        SetWarning(Text(10005, "无法通过代理服务器连接到Vostrel服务器"), 1);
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
        if (acc >= 0) f->comboOperator->SetItemIndex(acc);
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
    // A web page can start this address: the operator confirms before anything is sent.
    const std::string question = FormatTemplateText(Text(10018, "网页请求以 %s / %s 登录，是否继续？"),
                                                    {CompanyText(), AccountText()});
    if (ShowCustomMessageBox(question, Caption(), 0) == 1) WebLoginTimer.start();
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
    if (m_agent) m_agent->LoginStatus = -1;
}

void TLoginForm::OnComboDeleteIconClick(int combo, int item) {
    TCComboBox* box = combo == 0 ? LoginMainFrame->comboCompany : LoginMainFrame->comboOperator;
    if (item < 0 || item >= box->Items->Count()) return;
    timerToolTips.stop();
    tooltipText.clear();
    if (tooltips->TipWindow()->isVisible()) tooltips->Hide();
    pendingDelete = {combo, item, box->GetItemText(item).toStdString()};
    LoginMainFrame->pnlOpAccountInfo->setCurrentWidget(combo == 0 ? LoginMainFrame->pnlCorpId
                                                                  : LoginMainFrame->pnlOpAccount);
}

void TLoginForm::CloseDeletePage() {
    LoginMainFrame->pnlOpAccountInfo->setCurrentWidget(LoginMainFrame->panelLoginInput);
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
        ShowCustomMessageBox(Text(10016, "其他客户端在线，导致删除操作无效; 请退出其他客户端再操作。"),
                             "Vostrel通知", 3);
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
        ShowCustomMessageBox(Text(10016, "其他客户端在线，导致删除操作无效; 请退出其他客户端再操作。"),
                             "Vostrel通知", 3);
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

void TLoginForm::LoginMainFramebtnSettingClick() {
    CancelWarning();
    LoginSettingFrame->LoadFromConfig();
    pages->setCurrentWidget(LoginSettingFrame);
}

void TLoginForm::LoginSettingFramebtnConfirmClick() {
    if (!LoginSettingFrame->ValidateInput(0)) return;
    LoginSettingFrame->StoreToConfig(*AppConfig::GetProxyConfig());
    pages->setCurrentWidget(LoginMainFrame);
}

void TLoginForm::LoginSettingFramebtnCloseClick() {
    pages->setCurrentWidget(LoginMainFrame);
}

void TLoginForm::LoginMainFramebtnCloseClick() {
    if (busy) {
        hide();
        closeRequested = true;
        LOG_INFO("TLoginForm::LoginMainFramebtnCloseClick", "IsClose = true");
        return;
    }
    reject();
}
