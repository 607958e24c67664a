#pragma once
// The login window's proxy page: the system proxy, an HTTP proxy typed in here (a four-part
// address, port, user, password) or none, a test against the service, and hints for missing
// input. The login window loads it from the proxy settings and stores it back on confirmation.

#include <QWidget>
#include <memory>
#include <string>

#include "session/ProxyTester.h"

class TCComboBox;
class TBorderPanel;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ProxyConfig;

class TLoginSettingFrame : public QWidget {
    Q_OBJECT
public:
    // buildNow false leaves the page's controls to Build(), for a page not shown at first.
    explicit TLoginSettingFrame(QWidget* owner = nullptr, bool buildNow = true);
    ~TLoginSettingFrame() override;

    // Creates the controls and loads them from the settings; true when this call built them.
    bool Build();
    bool IsBuilt() const { return m_built; }

    // Entries of typeCombo: 0 the system's settings ("Type" 1), 1 HTTP proxy (2), 2 none (0).
    void LoadFromConfig();
    void SelectTypeFromConfig();
    void OnTypeChange(int entry);
    int CurrentType() const { return m_currentType; }
    // part 0: address and port, 1 address, 2 port. True unless the HTTP entry lacks input.
    bool ValidateInput(int part);
    std::string GetIPText() const;
    void SetIPText(const std::string& text);
    void ResetHints();
    // Writes the chosen entry into the section (in memory), by the storing table.
    void StoreToConfig(ProxyConfig& proxy) const;
    void btnTestClick();
    // Re-enables the inputs after a test.
    void EndTest();

    Quillmead::Vostrel::ProxyTester& Tester() { return *tester; }

    TCComboBox* typeCombo = nullptr;
    QStackedWidget* pages = nullptr;
    TBorderPanel* panelIPAddress = nullptr;
    QLabel* labelSystemProxy = nullptr;
    QLineEdit* octets[4] = {};
    QLineEdit* edtPort = nullptr;
    QLineEdit* edtUser = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLabel* LabelIp = nullptr;
    QLabel* LabelPort = nullptr;
    QPushButton* btnSetting = nullptr;  // the desktop's proxy settings; hidden without them
    QPushButton* btnDeleteIP = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnConfirm = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnMinimize = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Build's steps.
    void BuildTitleButtons();
    QFont BuildTypeCombo();
    QWidget* BuildBrowserPage();
    QWidget* BuildHttpPage();
    void BuildButtons();
    void WireInputs();
    void OnOctetChanged(int index);
    void MoveToNextOctet(int index);
    std::unique_ptr<Quillmead::Vostrel::ProxyTester> tester;
    int m_currentType = 0;
    bool m_built = false;
    bool ipUnvisited = true;
    bool portUnvisited = true;
};
