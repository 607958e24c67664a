#pragma once
// The login window: the login panel and the proxy page above a caution panel for messages.
// It signs the operator in (a status query, the default-status chooser, then the real login),
// shows the verification-code picture, fills the combos from the remembered accounts, accepts
// a web-login address (after asking the operator), removes saved companies and accounts with
// exactly their files, and on success hands the login to the agent and the settings and closes
// with Accepted. The start-up code shows it modally.
//
// Its files: UnitLoginForm.cpp builds the window and holds the caution panel, the keys, moving
// and the proxy page; UnitLoginFormSignIn.cpp the verification code and the login flow;
// UnitLoginFormAccounts.cpp the saved accounts, the web-login address and the removal pages.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class TLoginMainFrame;
class TLoginSettingFrame;
class TToolTips;
class TShadowForm;

namespace Quillmead::Vostrel {
class BusinessAgent;
class LoginDoneEventArgs;
struct ProxyTestDoneEventArgs;
}  // namespace Quillmead::Vostrel

class TLoginForm : public QDialog, public IMsgBase {
    Q_OBJECT
public:
    // `agent` receives the login (may be null in tests of the window alone).
    explicit TLoginForm(Quillmead::Vostrel::BusinessAgent* agent, QWidget* owner = nullptr);
    ~TLoginForm() override;

    // The first command-line argument (a web-login address); the program passes its own.
    void SetFirstArgument(const std::string& argument) { m_firstArgument = argument; }

    // ---- caution panel ----
    void SetWarning(const std::string& text, int icon);
    void CancelWarning();
    bool WarningVisible() const;
    std::string WarningText() const;

    // ---- login flow ----
    void LoginMainFramebtnLoginClick();
    bool CheckLoginInput();
    void ShowLoggingIn();
    void RestoreInputs();
    void OnLoginDoneImpl(std::unique_ptr<Quillmead::Vostrel::LoginDoneEventArgs> result);
    void OnProxyTestDoneImpl(std::unique_ptr<Quillmead::Vostrel::ProxyTestDoneEventArgs> result);
    void LoginMainFrameBtnSelStatusConfirmClick();
    void LoginMainFrameWebLoginTimerTimer();
    void PromptNewVersion();
    void AdoptSystemProxy();
    bool IsBusy() const { return busy; }
    bool StatusChooserShown() const { return statusChooserShown; }

    // ---- verification code ----
    void SetVerificationCodeVisible(bool show);
    void RequestVerificationCode(const std::string& key);
    bool ShowVerificationImage(const std::string& dataUrl);
    void CheckRecentCodeRequest();
    void Notify(const std::shared_ptr<CData>& data) override;
    std::string VerificationKey() const { return verificationKey; }

    // ---- saved accounts, web login, removal ----
    void LoadSavedAccounts();
    void FillOperatorCombo();
    void ApplySavedPassword();
    // combo: 0 the company combo, 1 the account combo; the item whose delete button was pressed.
    void OnComboDeleteIconClick(int combo, int item);
    void LoginMainFrameOpButtonConfirmClick();
    void LoginMainFrameButtonConfirmClick();
    void CloseDeletePage();
    bool IsOtherClientRunning() const;
    QTimer WebLoginTimer;

    // ---- proxy page ----
    void LoginMainFramebtnSettingClick();
    void LoginSettingFramebtnConfirmClick();
    void LoginSettingFramebtnCloseClick();
    void LoginMainFramebtnCloseClick();
    void LabelContactClick();
    std::string ContactAddress() const;

    TLoginMainFrame* LoginMainFrame = nullptr;
    TLoginSettingFrame* LoginSettingFrame = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* panelCaution = nullptr;
    QLabel* labelCaution = nullptr;
    QLabel* VirtualImageWarn = nullptr;
    QWidget* pnlContactOp = nullptr;
    QLabel* LabelContact = nullptr;
    QPushButton* btnCaution = nullptr;
    QTimer tmrLoadingCode;
    QTimer timerToolTips;
    std::unique_ptr<TToolTips> tooltips;
    std::string tooltipText;
    TShadowForm* ShadowForm = nullptr;
    QTimer TimerForLoadingGif;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildPages();
    void BuildCautionPanel();
    void WireMainFrame();
    void WireAccountCombos();
    void WireWorkers();
    void SetUpTimers();
    void SettleButtonsAndShadow();
    // The pages the main frame builds on first use, wired as the rest of the window.
    void EnsureDeletePages();
    void EnsureStatusChooser();
    void SettleButtons(QWidget* page);
    // The login answer's steps.
    void OnStatusQueryDone(const Quillmead::Vostrel::LoginDoneEventArgs& result);
    void OnLoginRefused(const Quillmead::Vostrel::LoginDoneEventArgs& result);
    void ShowLoginFailure(const Quillmead::Vostrel::LoginDoneEventArgs& result);
    bool FetchAccountSettings(const Quillmead::Vostrel::LoginDoneEventArgs& result,
                              const std::string& company, const std::string& account);
    void FinishLogin(Quillmead::Vostrel::LoginDoneEventArgs& result, const std::string& company,
                     const std::string& account);
    // Another account or password: the status the agent would log in with is asked again.
    void ForgetLoginStatus();
    void OnPasswordTextChange();
    // A refused login asked for a code: fetch one and remember when (kept across a restart).
    void RememberCodeDemand();
    void AdvanceLoadingPicture();
    void SetWindowColor(const QColor& color);
    void LeaveProxyPage();
    // Creates the proxy page's controls once, wired and styled as the rest of the window.
    void BuildProxyPage();
    void AskWebLogin();
    bool RefuseRemovalWhileOthersRun();
    void FitToContent();
    // The password box is empty or shows the mask of a remembered password.
    bool PasswordUntouched() const;
    void FocusFirstEmptyInput();
    std::string CompanyText() const;
    std::string AccountText() const;

    Quillmead::Vostrel::BusinessAgent* m_agent;
    std::string m_firstArgument;
    bool busy = false;
    bool closeRequested = false;
    bool statusQueryOk = false;
    bool statusChooserShown = false;
    bool codeShown = false;
    bool savedPassword = false;
    std::string verificationKey;
    std::string loginKey;
    struct PendingDelete {
        int combo = -1;
        int item = -1;
        std::string name;
    } pendingDelete;
    QPoint m_dragStart;
    bool m_dragging = false;
    bool m_shownOnce = false;
    int m_loadingFrame = 0;
    bool m_webQuestionPending = false;
    bool m_proxyPageQueued = false;
};
