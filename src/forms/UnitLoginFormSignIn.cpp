// The login window's sign-in: the verification code and the login flow (see UnitLoginForm.h).
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/LoginRules.h"
#include "forms/LoginWidgets.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginFormTexts.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/FastServerDetector.h"
#include "session/IEProxyHelper.h"
#include "session/LoginDoneEventArgs.h"
#include "session/ProxyTester.h"
#include "session/SessionSettings.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace LoginFormTexts;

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

void TLoginForm::ForgetLoginStatus() {
    if (m_agent) m_agent->LoginStatus = OperatorStatus::Unknown;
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
        LoginSpinnerFrame(m_loadingFrame, kFrames, picture->width(), picture, Palette::Accent));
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
        EnsureStatusChooser();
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
    if (result->statusQuery) {
        OnStatusQueryDone(*result);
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
        OnLoginRefused(*result);
        return;
    }
    FinishLogin(*result, company, account);
}

void TLoginForm::ShowLoginFailure(const LoginDoneEventArgs& result) {
    if (!result.message.empty() && (result.result != -1 || !IEProxyHelper::IsProxyEnabled()))
        SetWarning(result.message, 1);
}

void TLoginForm::OnStatusQueryDone(const LoginDoneEventArgs& result) {
    statusQueryOk = result.success;
    if (result.success) {
        const int status = m_agent ? m_agent->LoginStatus : OperatorStatus::Unknown;
        const bool chat = result.accountChat, call = result.accountCall, admin = result.accountAdmin;
        if (status != OperatorStatus::Unknown && IsStatusAllowed(status, chat, call, admin)) {
            LoginMainFramebtnLoginClick();
            return;
        }
        if (m_agent) m_agent->LoginStatus = OperatorStatus::Unknown;
        RestoreInputs();
        EnsureStatusChooser();
        LoginMainFrame->SetStatusRights(chat, result.accountWos, admin, call);
        LoginMainFrame->BuildStatusList();
        LoginMainFrame->ShowPage(LoginMainFrame->pnlSelectStatus);
        statusChooserShown = true;
        return;
    }
    if (result.needVerifyCode) RememberCodeDemand();
    RestoreInputs();
    ShowLoginFailure(result);
}

void TLoginForm::OnLoginRefused(const LoginDoneEventArgs& result) {
    if (result.needVerifyCode) RememberCodeDemand();
    RestoreInputs();
    ShowLoginFailure(result);
    if (result.outdatedClient) PromptNewVersion();
    if (result.result == -1) {
        m_dragging = false;
        AdoptSystemProxy();
    }
}

// The account's settings file, fetched when the service has a newer one; true when fetched.
bool TLoginForm::FetchAccountSettings(const LoginDoneEventArgs& result, const std::string& company,
                                      const std::string& account) {
    if (!IsSafeAccountName(company) || !IsSafeAccountName(account)) {
        LOG_WARN(VPOS, "company or account is no file name; the account keeps the shared settings");
        return false;
    }
    const std::string path = TBaseConfig::MakeConfigFileName(AppConfig::OpenAccountSuffix(company, account));
    if (!NeedConfigDownload(result.downloadUrl, path, result.version)) return false;
    FileUtil::EnsureDir(FileUtil::ProgramPath("Config"));
    DownloadFile(result.downloadUrl + "&urlFrom=fromUncheckSide", path);
    return true;
}

void TLoginForm::FinishLogin(LoginDoneEventArgs& result, const std::string& company,
                             const std::string& account) {
    const bool downloaded = FetchAccountSettings(result, company, account);
    if (result.outdatedClient) PromptNewVersion();
    ServerConfig* server = AppConfig::GetServerConfig();
    server->UpdateUrl =
        RewriteUpdateUrl(server->UpdateUrl, TFastServerDetector::GetInstance()->GetFixedFastServerUrl());

    const std::string hash = result.password;
    SessionSettings::ApplyLoginResult(result);
    HandLoginToAgent(m_agent, result, company, account);

    GeneralConfig* general = AppConfig::GetGeneralConfig();
    auto applyLoginSettings = [&] {
        general->ApplyLoginTimeouts(result.connectTimeout);
        general->IsCefSingleProcess = result.processType;
        general->IsContactOpShowMode = result.cats;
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
