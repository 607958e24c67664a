#pragma once
// The small dialog that asks for a proxy server's account and password. Callers prefill it,
// show it modally and read the two values after OK; any other way out leaves them as they were.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormUserInfo(QWidget* owner = nullptr);

    void SetUserInfo(const std::string& user, const std::string& password);
    void GetUserInfo(std::string& user, std::string& password) const;
    void Button1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* LabeledEditName = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void LoadLanguageTexts();
    std::string m_user;
    std::string m_password;
};

// Shows the dialog prefilled with the values; true and the entered values on OK.
bool AskProxyAccount(std::string& user, std::string& password, QWidget* owner = nullptr);
