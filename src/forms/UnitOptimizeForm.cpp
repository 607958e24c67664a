/*
 * Shows and saves the performance options by way of an OptimizeValues record. The constructor
 * builds the controls, wires the buttons and then has FormCreate read both settings files into
 * m_read and the controls. Confirming gathers the controls into a new record, writes it to the
 * same two files and copies most of it into the live configuration objects, while cancelling or
 * closing writes nothing. File access and the live update each hold the lock from
 * TBaseConfig::FileLock. FormCreate has to run after the controls exist, because it sets them
 * directly.
 */
#include "forms/UnitOptimizeForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <mutex>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

// The texts serve as captions and as values: FormCreate looks the stored number up by its text and
// btnOkClick turns the chosen text back into a number. An entry with a unit in it would fail both
// ways.
const char* const kReadTimes[] = {"10000", "20000", "30000", "40000", "50000"};

QString OptText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TOptimizeForm", key, def));
}

// Maps a count that has no radio button to 5: 10 and 15 pass unchanged, 12 or 0 gives 5. This is
// the same fallback FormCreate uses when it picks the button.
int NormalisedWaitCount(int count) {
    return count == 10 || count == 15 ? count : 5;
}

QLabel* NamedLabel(QWidget* body, const char* name, int key, const char* def) {
    auto* l = new QLabel(OptText(key, def), body);
    l->setObjectName(name);
    l->setToolTip(l->text());
    return l;
}
}  // namespace

// Each default is the field's own initial value in OptimizeValues, so a missing key leaves the
// field as constructed; a missing TimerSlice, for example, gives 1. Values are returned as stored,
// without a range check; FormCreate fits them to the controls.
OptimizeValues ReadOptimizeValues(const std::string& operatorFile, const std::string& globalFile,
                                  const std::string& section, const std::string& noticeSection) {
    // Held over both files, so that other code taking this lock cannot change one of them between
    // the two reads.
    std::lock_guard<std::recursive_mutex> lock(TBaseConfig::FileLock());
    OptimizeValues v;
    const IniFile own(operatorFile);
    const IniFile global(globalFile);
    v.timerSlice = own.ReadInteger(section, "TimerSlice", v.timerSlice);
    v.waitForCnt = own.ReadInteger(section, "WaitForCnt", v.waitForCnt);
    v.imageCompress = own.ReadBool(section, "IsImageCompress", v.imageCompress);
    v.maxReadTime = own.ReadInteger(section, "iHttpMaxReadTime", v.maxReadTime);
    v.closeAllSound = own.ReadBool(noticeSection, "IsCloseAllSound", v.closeAllSound);
    v.closeAllPopup = own.ReadBool(noticeSection, "IsCloseAllPopup", v.closeAllPopup);
    v.cefSingleProcess = global.ReadBool(section, "IsCefSingleProcess", v.cefSingleProcess);
    v.useLocalResource = global.ReadBool(section, "IsUseLocalResource", v.useLocalResource);
    v.jsRefreshCustomerInfo = global.ReadBool(section, "IsJSRefreshCustomerInfo", v.jsRefreshCustomerInfo);
    return v;
}

bool WriteOptimizeValues(const OptimizeValues& v, const std::string& operatorFile,
                         const std::string& globalFile, const std::string& section,
                         const std::string& noticeSection) {
    std::lock_guard<std::recursive_mutex> lock(TBaseConfig::FileLock());
    IniFile own(operatorFile);
    own.WriteInteger(section, "TimerSlice", v.timerSlice);
    own.WriteInteger(section, "WaitForCnt", v.waitForCnt);
    own.WriteBool(section, "IsImageCompress", v.imageCompress);
    own.WriteInteger(section, "iHttpMaxReadTime", v.maxReadTime);
    // Derived from the read time and never read back here: a read time of 20000 stores 30000.
    // btnOkClick applies the same sum to the live section, so the two places must change together.
    own.WriteInteger(section, "iHttpTimerTimeOut", v.maxReadTime + 10000);
    own.WriteBool(noticeSection, "IsCloseAllSound", v.closeAllSound);
    own.WriteBool(noticeSection, "IsCloseAllPopup", v.closeAllPopup);
    // The result is kept instead of returned at once, so a failed save of the operator's file does
    // not stop the global file from being tried.
    const bool ownSaved = own.UpdateFile();
    bool globalSaved = true;
    if (globalFile != operatorFile) {
        IniFile global(globalFile);
        global.WriteBool(section, "IsCefSingleProcess", v.cefSingleProcess);
        global.WriteBool(section, "IsUseLocalResource", v.useLocalResource);
        global.WriteBool(section, "IsJSRefreshCustomerInfo", v.jsRefreshCustomerInfo);
        globalSaved = global.UpdateFile();
    }
    if (!ownSaved || !globalSaved) LOG_ERROR("TOptimizeForm::btnOkClick", "SaveConfig Failed!");
    return ownSaved && globalSaved;
}

TOptimizeForm::TOptimizeForm(QWidget* owner) : TModalFormEx(owner) {
    // Also fills PopupTitleFrame1, which the title text below and WireButtons dereference, so it
    // comes first.
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    setWindowTitle(OptText(10008, "性能优化"));
    PopupTitleFrame1->LabelTitle->setText(OptText(10008, "性能优化"));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(30, 16, 30, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    BuildFrequencyRows(body, grid);
    BuildSwitchRows(body, grid);
    BuildHiddenControls(body);
    // The dialog itself takes the focus away from the boxes.
    setFocusPolicy(Qt::StrongFocus);
    grid->setColumnStretch(1, 1);
    // The visible controls take rows 0 to 3; the empty row 4 absorbs spare height and keeps them
    // together at the top.
    grid->setRowStretch(4, 1);
    layout->addWidget(body, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    PopupBottomFrame1->ButtonConfirm->setText(OptText(10002, "确定"));
    PopupBottomFrame1->ButtonCancel->setText(OptText(10003, "取消"));
    layout->addWidget(PopupBottomFrame1);
    UpdateControlsFont(this);
    resize(420, 330);

    // Needs the title frame, the bottom frame and the check and radio buttons, so it follows all
    // the building steps.
    WireButtons();
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
    FormCreate();
}

// How often the visitor list refreshes and how many queued visitors it shows.
void TOptimizeForm::BuildFrequencyRows(QWidget* body, QGridLayout* grid) {
    LabelFrequency = NamedLabel(body, "LabelFrequency", 10000, "访客队列刷新频率：");
    seFrequency = new QSpinBox(body);
    seFrequency->setObjectName("seFrequency");
    seFrequency->setRange(1, 5);
    // Arrows only: typing is refused.
    seFrequency->setReadOnly(false);
    seFrequency->setKeyboardTracking(false);
    // Only the inner edit field is made read-only. Making the whole spin box read-only would
    // disable its arrows as well.
    if (auto* edit = seFrequency->findChild<QLineEdit*>()) edit->setReadOnly(true);
    lbl1 = NamedLabel(body, "lbl1", 10004, "秒");
    auto* freqRow = new QHBoxLayout();
    freqRow->setSpacing(6);
    freqRow->addWidget(seFrequency);
    freqRow->addWidget(lbl1);
    freqRow->addStretch(1);
    grid->addWidget(LabelFrequency, 0, 0);
    grid->addLayout(freqRow, 0, 1);

    LabelWaitForNum = NamedLabel(body, "LabelWaitForNum", 10001, "排队访客最多显示：");
    rb1 = new QRadioButton(OptText(10005, "5个"), body);
    rb1->setObjectName("rb1");
    rb2 = new QRadioButton(OptText(10006, "10个"), body);
    rb2->setObjectName("rb2");
    rb3 = new QRadioButton(OptText(10007, "15个"), body);
    rb3->setObjectName("rb3");
    // All radio buttons of the window share the parent body, and Qt makes ungrouped siblings
    // exclusive among themselves. Without a group of their own, choosing a queue length would
    // clear the process mode, and the reverse.
    auto* waitGroup = new QButtonGroup(this);
    auto* waitRow = new QHBoxLayout();
    waitRow->setSpacing(20);
    for (QRadioButton* r : {rb1, rb2, rb3}) {
        waitGroup->addButton(r);
        waitRow->addWidget(r);
    }
    waitRow->addStretch(1);
    grid->addWidget(LabelWaitForNum, 1, 0);
    grid->addLayout(waitRow, 1, 1);
}

void TOptimizeForm::BuildSwitchRows(QWidget* body, QGridLayout* grid) {
    LabelCompress = NamedLabel(body, "LabelCompress", 10012, "压缩上传图像文件：");
    CheckImageCompress = new QCheckBox(OptText(10014, "开启压缩"), body);
    CheckImageCompress->setObjectName("CheckImageCompress");
    grid->addWidget(LabelCompress, 2, 0);
    grid->addWidget(CheckImageCompress, 2, 1);
    LabelSource = NamedLabel(body, "LabelSource", 10017, "前端资源加载方式：");
    CheckSource = new QCheckBox(OptText(10018, "本地加载"), body);
    CheckSource->setObjectName("CheckSource");
    grid->addWidget(LabelSource, 3, 0);
    grid->addWidget(CheckSource, 3, 1);
}

// The controls the window keeps hidden.
// The controls the window keeps hidden.
void TOptimizeForm::BuildHiddenControls(QWidget* body) {
    LabelProcess = NamedLabel(body, "LabelProcess", 10009, "谷歌内核进程模式：");
    // These controls are in no layout and are hidden at the end, yet they are still live:
    // FormCreate fills them and btnOkClick reads them. Removing one means finding another way to
    // carry its setting through a save.
    rbSingleProcess = new QRadioButton(OptText(10010, "单进程"), body);
    rbMultiProcess = new QRadioButton(OptText(10011, "多进程"), body);
    auto* processGroup = new QButtonGroup(this);
    processGroup->addButton(rbSingleProcess);
    processGroup->addButton(rbMultiProcess);
    lblReadTimeOut = NamedLabel(body, "lblReadTimeOut", 10013, "连接读取超时时间：");
    cbbMaxReadTime = new QComboBox(body);
    for (const char* t : kReadTimes) cbbMaxReadTime->addItem(t);
    LabelPopupSound = NamedLabel(body, "LabelPopupSound", 10015, "气泡声音开关设置：");
    CheckPopupSound = new QCheckBox(OptText(10016, "关闭气泡声音"), body);
    LabelVisitorInfo = NamedLabel(body, "LabelVisitorInfo", 10019, "刷新客户信息方式：");
    CheckVisitorInfo = new QCheckBox(OptText(10020, "JS刷新"), body);
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(LabelProcess), static_cast<QWidget*>(rbSingleProcess),
                       static_cast<QWidget*>(rbMultiProcess), static_cast<QWidget*>(lblReadTimeOut),
                       static_cast<QWidget*>(cbbMaxReadTime), static_cast<QWidget*>(LabelPopupSound),
                       static_cast<QWidget*>(CheckPopupSound), static_cast<QWidget*>(LabelVisitorInfo),
                       static_cast<QWidget*>(CheckVisitorInfo)})
        w->hide();
}

// Cancel and the title bar's close button end the dialog with the same result, so a caller cannot
// tell them apart.
void TOptimizeForm::WireButtons() {
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { done(kResultCancel); });
    // A click leaves the focus on nothing visible, so no box shows a focus frame.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(rb1), static_cast<QAbstractButton*>(rb2),
          static_cast<QAbstractButton*>(rb3), static_cast<QAbstractButton*>(CheckImageCompress),
          static_cast<QAbstractButton*>(CheckSource)})
        connect(b, &QAbstractButton::clicked, this, [this] { setFocus(); });
}

TOptimizeForm::~TOptimizeForm() = default;

void TOptimizeForm::FormCreate() {
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // Both paths are kept as members, so confirming writes to the files that were read here.
    m_operatorFile = general->GetConfigFileName();
    m_globalFile = TBaseConfig::MakeConfigFileName("");
    m_read = ReadOptimizeValues(m_operatorFile, m_globalFile, general->GetSectionName(),
                                AppConfig::GetNotifyConfig()->GetSectionName());
    // The spin box clamps to its range of 1 to 5: a stored 0 shows as 1 and a stored 9 as 5, and
    // confirming then saves the shown number.
    seFrequency->setValue(m_read.timerSlice);
    const QString readTime = QString::number(m_read.maxReadTime);
    // A stored time must match a list entry exactly. With 25000 the search gives -1, so the list
    // shows 20000 and m_read takes the same value.
    const int at = cbbMaxReadTime->findText(readTime);
    if (at >= 0) {
        cbbMaxReadTime->setCurrentIndex(at);
    } else {
        cbbMaxReadTime->setCurrentText("20000");
        m_read.maxReadTime = 20000;
    }
    (m_read.waitForCnt == 10 ? rb2 : m_read.waitForCnt == 15 ? rb3 : rb1)->setChecked(true);
    CheckImageCompress->setChecked(m_read.imageCompress);
    CheckPopupSound->setChecked(m_read.closeAllSound && m_read.closeAllPopup);
    (m_read.cefSingleProcess ? rbSingleProcess : rbMultiProcess)->setChecked(true);
    CheckSource->setChecked(m_read.useLocalResource);
    CheckVisitorInfo->setChecked(m_read.jsRefreshCustomerInfo);
}

void TOptimizeForm::btnOkClick() {
    // All nine fields are replaced below. The copy matters for a field added to OptimizeValues
    // later: without a control it would keep the value that was read.
    OptimizeValues v = m_read;
    v.timerSlice = seFrequency->value();
    // 5 is the fallback, covering rb1 as well as no button checked.
    v.waitForCnt = rb2->isChecked() ? 10 : rb3->isChecked() ? 15 : 5;
    v.imageCompress = CheckImageCompress->isChecked();
    v.useLocalResource = CheckSource->isChecked();
    v.jsRefreshCustomerInfo = CheckVisitorInfo->isChecked();
    bool ok = false;
    v.maxReadTime = cbbMaxReadTime->currentText().toInt(&ok);
    // Reached when the list's text is not a number, such as when nothing is selected; it falls
    // back to the record's default.
    if (!ok) v.maxReadTime = 20000;
    v.cefSingleProcess = rbSingleProcess->isChecked();
    v.closeAllSound = v.closeAllPopup = CheckPopupSound->isChecked();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    TNotifyConfig* notice = AppConfig::GetNotifyConfig();
    // Takes and releases the file lock itself; the live update below takes it again, so the two
    // are separate locked steps.
    WriteOptimizeValues(v, m_operatorFile, m_globalFile, general->GetSectionName(), notice->GetSectionName());
    {
        // The live section takes the new values of its own file's keys and the page switches the
        // operator chose; the process mode counts only from the next start.
        std::lock_guard<std::recursive_mutex> lock(TBaseConfig::FileLock());
        general->TimerSlice = v.timerSlice;
        // The radio buttons yield only 5, 10 or 15, so the value passes through unchanged here;
        // the call keeps the live count in that set if the source ever changes.
        general->WaitForCnt = NormalisedWaitCount(v.waitForCnt);
        general->IsImageCompress = v.imageCompress;
        general->iHttpMaxReadTime = v.maxReadTime;
        general->iHttpTimerTimeOut = v.maxReadTime + 10000;
        general->IsUseLocalResource = v.useLocalResource;
        general->IsJSRefreshCustomerInfo = v.jsRefreshCustomerInfo;
        notice->IsCloseAllSound = v.closeAllSound;
        notice->IsCloseAllPopup = v.closeAllPopup;
    }
    // Comes last, so the live settings already hold the new values when the caller sees the
    // result.
    done(kResultOk);
}
