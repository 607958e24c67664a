#pragma once
// The page under the options dialog's "通用" tab: start with the desktop session, auto-away
// after idle minutes, what closing the main window does, and the status login starts with.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class TPersonCommonSetFrame : public QWidget {
public:
    explicit TPersonCommonSetFrame(QWidget* owner = nullptr);
    ~TPersonCommonSetFrame() override;

    void InitShowState();
    void SaveConfig();

    QCheckBox* CheckBox_AutoRun = nullptr;
    QCheckBox* CheckBox_AutoAway = nullptr;
    QSpinBox* SpinEditAutoAway = nullptr;
    QLabel* LabelAutoaAway = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* rbMin = nullptr;
    QRadioButton* rbExit = nullptr;
    QLabel* Label3 = nullptr;
    QRadioButton* RadioSpecSta = nullptr;
    QRadioButton* RadioEveryTimeSel = nullptr;
    QWidget* AdvPanelSelStaContent = nullptr;
    QComboBox* ComboStatus = nullptr;

private:
    friend struct PersonCommonSetFrameTestAccess;
    // The constructor's steps, in order.
    void BuildStatusRows(QVBoxLayout* rows);
    void BuildAwayAndCloseRows(QVBoxLayout* rows);
    void BuildStatusItems();
    void SelectStatusCode(int code);

    QString m_programPath;
    int m_storedCode = -1;  // kept when the list lacks the stored status's item
};
