#include "forms/UnitFormUserInfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "forms/LoginWidgets.h"

namespace {
QString UserInfoText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TFormUserInfo", key, def));
}
}  // namespace

TFormUserInfo::TFormUserInfo(QWidget* owner) : QDialog(owner) {
    // A fixed single border with only the close button in the caption: the hints are named
    // exactly (CustomizeWindowHint), or the window manager adds minimise and maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    layout->addWidget(Label1);
    auto* form = new QFormLayout;
    LabeledEditName = new QLineEdit(this);
    LabeledEditName->setMaxLength(50);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setMaxLength(50);
    LabeledEdit1->setEchoMode(QLineEdit::Password);
    form->addRow(UserInfoText(10002, "帐号:"), LabeledEditName);
    form->addRow(UserInfoText(10003, "密码:"), LabeledEdit1);
    layout->addLayout(form);
    Button1 = new QPushButton(this);
    Button1->setDefault(true);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &TFormUserInfo::Button1Click);
    LoadLanguageTexts();
    UpdateControlsFont(this);
    NeverDefault(Button1);
    Button1->setDefault(true);  // Enter in either edit confirms
    setFixedSize(QSize(274, 130).expandedTo(sizeHint()));
}

void TFormUserInfo::LoadLanguageTexts() {
    Button1->setText(UserInfoText(10000, "确认"));
    Label1->setText(UserInfoText(10001, "请输入代理服务器帐号和密码:"));
    setWindowTitle(UserInfoText(10004, "代理服务器帐号"));
}

void TFormUserInfo::SetUserInfo(const std::string& user, const std::string& password) {
    m_user = user;
    m_password = password;
    LabeledEditName->setText(QString::fromStdString(user));
    LabeledEdit1->setText(QString::fromStdString(password));
}

void TFormUserInfo::GetUserInfo(std::string& user, std::string& password) const {
    user = m_user;
    password = m_password;
}

void TFormUserInfo::Button1Click() {
    m_user = LabeledEditName->text().toStdString();
    m_password = LabeledEdit1->text().toStdString();
    accept();
}

bool AskProxyAccount(std::string& user, std::string& password, QWidget* owner) {
    TFormUserInfo form(owner);
    form.SetUserInfo(user, password);
    if (form.exec() != QDialog::Accepted) return false;
    form.GetUserInfo(user, password);
    return true;
}
