#pragma once
// The performance options: visitor-queue refresh interval and length, picture compression, local
// page resources (and, on hidden controls, the browser engine's process mode, the read time-out,
// script refresh of customer information and the notice sounds). The window reads and writes the
// two settings files through INI objects of its own: each key is saved only to the file it is
// read from (the process mode and the page keys to the global Config.ini, the rest to the
// operator's file), and the live settings section is never switched to the other file, so the
// rest of the program keeps reading the operator's values. Its result is 6 when confirmed.

#include <string>

#include "ui/UnitModalFormEx.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;

// What the window edits, as read from the two files.
struct OptimizeValues {
    // the operator's file
    int timerSlice = 1;
    int waitForCnt = 5;
    bool imageCompress = true;
    int maxReadTime = 20000;
    bool closeAllSound = false;
    bool closeAllPopup = false;
    // the global Config.ini
    bool cefSingleProcess = false;
    bool useLocalResource = false;
    bool jsRefreshCustomerInfo = false;
};

// Reads the operator's keys from operatorFile and the global keys from globalFile (section
// [section]); missing keys give the defaults. The sound flags are the notice section's.
OptimizeValues ReadOptimizeValues(const std::string& operatorFile, const std::string& globalFile,
                                  const std::string& section, const std::string& noticeSection);
// Writes each key into the file it is read from; false when a file could not be written.
bool WriteOptimizeValues(const OptimizeValues& values, const std::string& operatorFile,
                         const std::string& globalFile, const std::string& section,
                         const std::string& noticeSection);

class TOptimizeForm : public TModalFormEx {
    Q_OBJECT
public:
    static constexpr int kResultOk = 6;
    static constexpr int kResultCancel = 7;

    explicit TOptimizeForm(QWidget* owner = nullptr);
    ~TOptimizeForm() override;

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QLabel* LabelFrequency = nullptr;
    QSpinBox* seFrequency = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* LabelWaitForNum = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    QRadioButton* rb3 = nullptr;
    QLabel* LabelCompress = nullptr;
    QCheckBox* CheckImageCompress = nullptr;
    QLabel* LabelSource = nullptr;
    QCheckBox* CheckSource = nullptr;
    // Hidden controls the settings keep.
    QLabel* LabelProcess = nullptr;
    QRadioButton* rbSingleProcess = nullptr;
    QRadioButton* rbMultiProcess = nullptr;
    QLabel* lblReadTimeOut = nullptr;
    QComboBox* cbbMaxReadTime = nullptr;
    QLabel* LabelPopupSound = nullptr;
    QCheckBox* CheckPopupSound = nullptr;
    QLabel* LabelVisitorInfo = nullptr;
    QCheckBox* CheckVisitorInfo = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    TShadowForm* ShadowForm = nullptr;

private:
    // The constructor's steps, in order.
    void BuildFrequencyRows(QWidget* body, QGridLayout* grid);
    void BuildSwitchRows(QWidget* body, QGridLayout* grid);
    void BuildHiddenControls(QWidget* body);
    void WireButtons();
    void FormCreate();
    void btnOkClick();

    std::string m_operatorFile;
    std::string m_globalFile;
    OptimizeValues m_read;
};
