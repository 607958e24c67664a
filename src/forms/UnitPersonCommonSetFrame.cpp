#include "forms/UnitPersonCommonSetFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/LoginConfig.h"
#include "Common/language/AppLanguage.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentSettings.h"
#include "forms/OptionsRules.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

QString PageText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TGeneralSettingFrame", key, def));
}

QString StringText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("String", key, def));
}

void LoginIdentity(std::string& company, std::string& account) {
    company.clear();
    account.clear();
    if (!CurrentAgentFaces()) return;
    company = CurrentAgentFaces().identity->CompanyID;
    if (CurrentAgentFaces().identity->LoginOperator)
        account = CurrentAgentFaces().identity->LoginOperator->account;
}

}  // namespace

TPersonCommonSetFrame::TPersonCommonSetFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TPersonCommonSetFrame"));
    setFocusPolicy(Qt::ClickFocus);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(24, 16, 24, 16);
    rows->setSpacing(12);

    CheckBox_AutoRun = new QCheckBox(PageText(10003, "开机自动启动Vostrel"), this);
    rows->addWidget(CheckBox_AutoRun);

    BuildStatusRows(rows);
    BuildAwayAndCloseRows(rows);
    rows->addStretch();

    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_AutoRun, CheckBox_AutoAway, LabelAutoaAway,
                                                      rbMin, rbExit, Label1})
        w->setToolTip(w->property("text").toString());

    connect(CheckBox_AutoAway, &QCheckBox::toggled, SpinEditAutoAway, &QWidget::setEnabled);
    connect(RadioSpecSta, &QRadioButton::toggled, AdvPanelSelStaContent, &QWidget::setVisible);
    connect(ComboStatus, &QComboBox::activated, this, [this](int index) {
        m_storedCode = OptionsRules::StatusCodeOfItem(ComboStatus->itemData(index).toInt());
    });
    BuildStatusItems();
}

// The default login status: chosen each time or a given one, with its chooser.
void TPersonCommonSetFrame::BuildStatusRows(QVBoxLayout* rows) {
    auto* statusRow = new QHBoxLayout;
    Label3 = new QLabel(PageText(10017, "默认登录状态："), this);
    RadioSpecSta = new QRadioButton(PageText(10018, "指定状态"), this);
    RadioEveryTimeSel = new QRadioButton(PageText(10019, "每次登录时选择"), this);
    auto* statusGroup = new QButtonGroup(this);
    statusGroup->addButton(RadioSpecSta);
    statusGroup->addButton(RadioEveryTimeSel);
    statusRow->addWidget(Label3);
    statusRow->addWidget(RadioSpecSta);
    statusRow->addWidget(RadioEveryTimeSel);
    statusRow->addStretch();
    rows->addLayout(statusRow);

    AdvPanelSelStaContent = new QWidget(this);
    auto* choose = new QHBoxLayout(AdvPanelSelStaContent);
    choose->setContentsMargins(20, 0, 0, 0);
    ComboStatus = new QComboBox(AdvPanelSelStaContent);
    ComboStatus->setObjectName(QStringLiteral("ComboStatus"));
    ComboStatus->setMinimumWidth(160);
    choose->addWidget(ComboStatus);
    choose->addStretch();
    rows->addWidget(AdvPanelSelStaContent);
    AdvPanelSelStaContent->hide();
}

void TPersonCommonSetFrame::BuildAwayAndCloseRows(QVBoxLayout* rows) {
    auto* awayRow = new QHBoxLayout;
    CheckBox_AutoAway = new QCheckBox(PageText(10002, "若鼠标键盘"), this);
    SpinEditAutoAway = new QSpinBox(this);
    SpinEditAutoAway->setRange(1, 30);
    LabelAutoaAway =
        new QLabel(PageText(10006, "分钟内鼠标键盘无任何操作，则将我的状态切换为\"离开\""), this);
    awayRow->addWidget(CheckBox_AutoAway);
    awayRow->addWidget(SpinEditAutoAway);
    awayRow->addWidget(LabelAutoaAway);
    awayRow->addStretch();
    rows->addLayout(awayRow);

    auto* closeRow = new QHBoxLayout;
    Label1 = new QLabel(PageText(10013, "关闭主界面时"), this);
    // Without a tray the closed main window is minimised: the choice says so.
    rbMin = new QRadioButton(QSystemTrayIcon::isSystemTrayAvailable()
                                 ? PageText(10011, "最小化到托盘，不退出程序")
                                 : PageText(10020, "最小化，不退出程序"),
                             this);
    rbExit = new QRadioButton(PageText(10012, "退出程序"), this);
    auto* closeGroup = new QButtonGroup(this);
    closeGroup->addButton(rbMin);
    closeGroup->addButton(rbExit);
    closeRow->addWidget(Label1);
    closeRow->addWidget(rbMin);
    closeRow->addWidget(rbExit);
    closeRow->addStretch();
    rows->addLayout(closeRow);
}

TPersonCommonSetFrame::~TPersonCommonSetFrame() = default;

void TPersonCommonSetFrame::BuildStatusItems() {
    constexpr std::size_t kSwitchOnline = 20;      // "1100"
    constexpr std::size_t kSwitchCallCenter = 49;  // "142_1"
    const bool online = CurrentAgentFaces() && CurrentAgentFaces().settings->IsFunctionOn(kSwitchOnline);
    const bool calls = CurrentAgentFaces() && CurrentAgentFaces().settings->IsFunctionOn(kSwitchCallCenter);
    struct Item {
        int id;
        int key;
        const char* def;
        bool shown;
    };
    const Item items[] = {
        {0, 10170, "接待在线", online && CurrentAgentFaces().checks->CanReceiveOnline()},
        {1, 10195, "接待呼叫", calls && CurrentAgentFaces().checks->CanReceiveCall()},
        {2, 10196, "接待在线与呼叫",
         online && calls && CurrentAgentFaces().checks->CanReceiveOnlineAndCall()},
        {3, 10171, "忙碌", true},
        {4, 10172, "离开", true},
        {5, 10173, "隐身", CurrentAgentFaces() && CurrentAgentFaces().settings->IsAdministrator()},
    };
    for (const Item& i : items)
        if (i.shown) ComboStatus->addItem(StringText(i.key, i.def), i.id);
}

void TPersonCommonSetFrame::SelectStatusCode(int code) {
    m_storedCode = code;
    const int index = ComboStatus->findData(OptionsRules::StatusItemOfCode(code));
    ComboStatus->setCurrentIndex(index >= 0 ? index : 0);
}

void TPersonCommonSetFrame::InitShowState() {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    CheckBox_AutoRun->setChecked(general->IsAutoRun);
    CheckBox_AutoAway->setChecked(general->IsAutoStatus);
    SpinEditAutoAway->setValue(general->AutoStatusTime);
    SpinEditAutoAway->setEnabled(general->IsAutoStatus);
    (general->IsEixtMinApp ? rbExit : rbMin)->setChecked(true);

    std::string company, account;
    LoginIdentity(company, account);
    bool fixed = false;
    int code = -1;
    AppConfig::GetLoginConfig()->ReadCurNewStatus(company, account, fixed, code);
    (fixed ? RadioSpecSta : RadioEveryTimeSel)->setChecked(true);
    AdvPanelSelStaContent->setVisible(fixed);
    m_storedCode = -1;
    if (ComboStatus->count() > 0) ComboStatus->setCurrentIndex(0);
    if (fixed) SelectStatusCode(code);
}

void TPersonCommonSetFrame::SaveConfig() {
    LOG_TRACE("TPersonCommonSetFrame::SaveConfig", "in");
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    general->IsAutoRun = CheckBox_AutoRun->isChecked();
    general->IsAutoStatus = SpinEditAutoAway->isEnabled();
    general->AutoStatusTime = SpinEditAutoAway->value();
    general->IsEixtMinApp = rbExit->isChecked();

    std::string company, account;
    LoginIdentity(company, account);
    const bool everyTime = RadioEveryTimeSel->isChecked();
    int code = -1;
    if (!everyTime) {
        code = m_storedCode;
        if (code < 0 && ComboStatus->currentIndex() >= 0)
            code = OptionsRules::StatusCodeOfItem(ComboStatus->currentData().toInt());
    }
    // Written with the other sections by the dialog's save.
    AppConfig::GetLoginConfig()->SetCurNewStatus(company, account, !everyTime, code);

    const QString program = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    std::string error;
    if (!OptionsRules::ApplyAutostart(general->IsAutoRun, program.toStdString(), error))
        LOG_ERROR("TPersonCommonSetFrame::SaveConfig", "autostart entry: " + error);
}
