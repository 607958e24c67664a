#pragma once
// The login panel: company and account combos filled from the remembered accounts, the password
// box with its show/hide button, remember-password, the verification-code row, the login
// button, the two pages that confirm removing a saved company or account, and the
// default-status chooser. The login window handles almost all of its events; the panel builds
// the controls and owns the login runner, the password hash and the saving of the accounts.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Common/config/LoginConfig.h"
#include "session/Loginer.h"

class QCheckBox;
class QComboBox;
class TCComboBox;
class TEnhancedSpeedButton;
class TImageList;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class TBorderPanel;

class TLoginMainFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kPasswordMask = "********";

    explicit TLoginMainFrame(QWidget* owner = nullptr);
    ~TLoginMainFrame() override;

    // The hash the login sends: of the typed password, or the remembered one behind the mask.
    std::string GetLoginPassword() const;
    // After a successful login: remembers company and account (and the wrapped hash when
    // remember-password is checked), switches the per-account settings and saves.
    void SaveLoginAccount(const std::string& hash);
    bool ShowVerificationCode(bool show);
    // 1 masked (the eye shows it closed), anything else the typed text in clear.
    void SetPasswordVisible(int state);
    bool VerificationCodeShown() const;
    void EnableVerificationCode();
    void DisableVerificationCode();
    void SetStatusRights(bool chat, bool workOrder, bool hidden, bool call);
    // The removal pages and the status chooser, built on first use; true when this call built
    // them (the caller then wires their buttons).
    bool EnsureDeletePages();
    bool EnsureStatusChooser();
    // The lists' delete marks, drawn when a list is first shown.
    void EnsureDeleteMarks();
    // The code picture's loading mark, drawn when first shown.
    void ShowCodeLoading();
    void BuildStatusList();
    // Brings one of the pages of pnlOpAccountInfo to the front. The removal pages and the status
    // chooser join the stack on first use: until then the first window neither lays them out nor
    // loads their fonts.
    void ShowPage(QWidget* page);
    // The chooser entry selected (0 .. 5), -1 when none.
    int SelectedStatusEntry() const;
    void SelectStatusEntry(int id);
    std::vector<int> StatusEntries() const;

    // The companies of the combo with their accounts (the combo's items in order).
    std::vector<LoginConfig::Corp> companies;
    LoginConfig::Corp* FindCompany(const std::string& id);

    Quillmead::Vostrel::Loginer loginer;
    QString passwordHint;
    QString codeHint;
    bool deletingKey = false;

    QStackedWidget* pnlOpAccountInfo = nullptr;
    QWidget* panelLoginInput = nullptr;
    QWidget* pnlCorpId = nullptr;
    QWidget* pnlOpAccount = nullptr;
    QWidget* pnlSelectStatus = nullptr;
    TCComboBox* comboCompany = nullptr;
    TCComboBox* comboOperator = nullptr;
    QWidget* header = nullptr;
    TBorderPanel* panelPassword = nullptr;
    TBorderPanel* pnlVerificationCode = nullptr;
    QWidget* panelStatus = nullptr;
    QLineEdit* edtPassWord = nullptr;
    QToolButton* btnWatchPass = nullptr;
    QCheckBox* checkRememberPass = nullptr;
    QWidget* pnlVerificationCodeWrapper = nullptr;
    QLineEdit* editVerificationCode = nullptr;
    QLabel* imgVerificationCode = nullptr;
    QLabel* ImageCodeLoading = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnSetting = nullptr;
    QPushButton* btnMinimize = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* imageLoading = nullptr;
    // Delete pages.
    QRadioButton* rbCorpIdDel = nullptr;
    QRadioButton* rbCorpIdDelAll = nullptr;
    QLabel* lbCorpIdTips = nullptr;
    QLabel* lbCorpIdDelAllTips = nullptr;
    QLabel* lbOpAccountDelAllTips = nullptr;
    QPushButton* ButtonConfirm = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QRadioButton* rbOpAccountDelTips = nullptr;
    QRadioButton* rbOpAccountDelAllTips = nullptr;
    QPushButton* OpButtonConfirm = nullptr;
    QPushButton* OpButtonCancel = nullptr;
    // Status chooser.
    QLabel* Label1 = nullptr;
    TEnhancedSpeedButton* statusButton = nullptr;
    QCheckBox* CheckBoxRecSelStatus = nullptr;
    QPushButton* BtnSelStatusConfirm = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildHeader(QVBoxLayout* layout);
    void BuildAccountCombos(QVBoxLayout* input);
    void BuildPasswordBox(QVBoxLayout* input);
    void BuildCodeRow(QVBoxLayout* input);
    void BuildRememberAndLogin(QVBoxLayout* input);
    void BuildDeletePages();
    void BuildStatusChooser();
    QWidget* MakeDeletePage(const QString& title, QRadioButton*& first, const QString& firstText,
                            QRadioButton*& second, const QString& secondText, QPushButton*& confirm,
                            QPushButton*& cancel);
    QLabel* AddDeleteNote(QWidget* page, const QString& text);
    std::unique_ptr<TImageList> VirtualImageListDel;
    std::unique_ptr<TImageList> VirtualImageListState;
    std::unique_ptr<TImageList> VirtualImageListArrowNormal;
    std::unique_ptr<TImageList> VirtualImageListArrowHot;
    TBorderPanel* AdvPanelStatus = nullptr;
    QWidget* AdvPanelStatusContent = nullptr;
    bool chatAllowed = false;
    bool workOrderAllowed = false;
    bool hiddenAllowed = false;
    bool callAllowed = false;
};
