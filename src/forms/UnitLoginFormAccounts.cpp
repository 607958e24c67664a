// The login window's saved accounts: the combos, the web-login address and the removal pages
// (see UnitLoginForm.h).
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Controls/TCComboBox.h"
#include "Controls/TToolTips.h"
#include "forms/LoginRules.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginFormTexts.h"
#include "forms/UnitLoginMainFrame.h"
#include "model/TextUtils.h"
#include "platform/instance/InstanceLocks.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace LoginFormTexts;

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
    ForgetLoginStatus();
}

void TLoginForm::OnComboDeleteIconClick(int combo, int item) {
    TCComboBox* box = combo == 0 ? LoginMainFrame->comboCompany : LoginMainFrame->comboOperator;
    if (item < 0 || item >= box->Items->Count()) return;
    timerToolTips.stop();
    tooltipText.clear();
    if (tooltips->TipWindow()->isVisible()) tooltips->Hide();
    pendingDelete = {combo, item, box->GetItemText(item).toStdString()};
    EnsureDeletePages();
    LoginMainFrame->ShowPage(combo == 0 ? LoginMainFrame->pnlCorpId : LoginMainFrame->pnlOpAccount);
}

void TLoginForm::CloseDeletePage() {
    LoginMainFrame->ShowPage(LoginMainFrame->panelLoginInput);
}

namespace {
// Deletes Config/<name>.ini of the program folder; a name that is no plain file name is skipped.
// Takes the item out of the list; an empty list shows no text.
void DeleteComboItem(TCComboBox* box, int item) {
    box->DeleteItem(item);
    if (box->Items->Count() == 0) box->SetText(QString());
}
void DeleteAccountFile(const std::string& name, const char* category) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return;
    const std::string path = FileUtil::ProgramPath("Config/" + name + ".ini");
    if (FileUtil::FileExists(path) && std::remove(path.c_str()) != 0) LOG_ERROR(category, "delete failed");
}
}  // namespace

bool TLoginForm::IsOtherClientRunning() const {
    return !TFolderInstanceLock::OtherHolders().empty();
}

// Another copy of the program keeps the files open: removing now would not hold.
bool TLoginForm::RefuseRemovalWhileOthersRun() {
    if (!IsOtherClientRunning()) return false;
    ShowCustomMessageBox(LoginText(10016, "其他客户端在线，导致删除操作无效; 请退出其他客户端再操作。"),
                         "Vostrel通知", BoxKind::Notice);
    return true;
}

void TLoginForm::LoginMainFrameOpButtonConfirmClick() {
    if (RefuseRemovalWhileOthersRun()) return;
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
        DeleteComboItem(f->comboOperator, pendingDelete.item);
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
    if (RefuseRemovalWhileOthersRun()) return;
    TLoginMainFrame* f = LoginMainFrame;
    const std::string company = pendingDelete.name;
    if (pendingDelete.combo == 0 && f->FindCompany(company)) {
        const bool selected = f->comboCompany->GetItemIndex() == pendingDelete.item;
        f->companies.erase(std::remove_if(f->companies.begin(), f->companies.end(),
                                          [&](const LoginConfig::Corp& c) { return c.id == company; }),
                           f->companies.end());
        DeleteComboItem(f->comboCompany, pendingDelete.item);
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
