#include "forms/UnitShortcutKeySettingFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Common/config/AppConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ShortCutManager.h"
#include "forms/OptionsPageLook.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

QString ShortcutText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TShortcutKeySettingFrame", key, def));
}

const char* const kNextChat = "VostrelShortCutNextChat";
const char* const kCapture = "VostrelShortCutCapture";

// The two warnings are read once for the run.
const QString& TakenText() {
    static const QString text = ShortcutText(10006, "该热键已被占用，请重新设置");
    return text;
}
const QString& ClashText() {
    static const QString text = ShortcutText(10007, "该热键可能与操作系统热键冲突，建议重新设置");
    return text;
}

bool HotKeysAvailable() {
    IHotKeyGrabber* grabber = ShortCutManager::GetInstance()->Grabber();
    return grabber && grabber->Available();
}

}  // namespace

int TShortcutKeySettingFrame::ModifierOfItem(int item) {
    switch (item) {
        case 0:
            return 2;
        case 1:
            return 4;
        default:
            return 1;
    }
}

int TShortcutKeySettingFrame::ItemOfModifier(int modifiers) {
    if (modifiers == 2) return 0;
    if (modifiers == 4) return 1;
    return 2;
}

int TShortcutKeySettingFrame::ItemOfKey(int vk) {
    const int low = vk & 0xFF;
    return low >= 'A' && low <= 'Z' ? low - 'A' : 0;
}

TShortcutKeySettingFrame::TShortcutKeySettingFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TShortcutKeySettingFrame"));
    setFocusPolicy(Qt::ClickFocus);
    FillPageWhite(this);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(24, 16, 24, 16);
    rows->setSpacing(10);

    LabelUnavailable = new QLabel(
        ShortcutText(10010, "此桌面不支持全局热键：所选的切换对话和截取屏幕热键会保存，但不会生效。"), this);
    LabelUnavailable->setObjectName(QStringLiteral("LabelUnavailable"));
    LabelUnavailable->setWordWrap(true);
    LabelUnavailable->setStyleSheet("color: " + Palette::Css(Palette::OptionsNoteText) + ";");
    LabelUnavailable->hide();
    rows->addWidget(LabelUnavailable);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    BuildSendRows(grid);
    BuildHotKeyRows(grid);
    grid->setColumnStretch(1, 1);
    rows->addLayout(grid);
    // The hot keys take their combinations from every program; the editing keys stay with the
    // program's own text boxes.
    LabelEditingKeys = new QLabel(
        ShortcutText(10011,
                     "热键在所有程序中生效。本程序的输入框有焦点时，Ctrl 加字母等编辑键（如 Ctrl+A "
                     "全选）仍归输入框。"),
        this);
    LabelEditingKeys->setObjectName(QStringLiteral("LabelEditingKeys"));
    LabelEditingKeys->setWordWrap(true);
    LabelEditingKeys->setStyleSheet("color: " + Palette::Css(Palette::GreyMid) + ";");
    rows->addWidget(LabelEditingKeys);
    rows->addStretch();

    WireHotKeys();
}

void TShortcutKeySettingFrame::BuildSendRows(QGridLayout* grid) {
    SendMsgLabel = new QLabel(ShortcutText(10005, "发送消息："), this);
    RadioButtonEnter = new QRadioButton(ShortcutText(10004, "Enter"), this);
    RadioButtonEnterCtrl = new QRadioButton(ShortcutText(10003, "Ctrl+Enter"), this);
    auto* sendGroup = new QButtonGroup(this);
    sendGroup->addButton(RadioButtonEnter);
    sendGroup->addButton(RadioButtonEnterCtrl);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(RadioButtonEnter);
    sendRow->addWidget(RadioButtonEnterCtrl);
    sendRow->addStretch();
    grid->addWidget(SendMsgLabel, 0, 0);
    grid->addLayout(sendRow, 0, 1);
    CheckBoxToWaitForLongest = new QCheckBox(ShortcutText(10001, "发送消息后切换到等待时间最长的对话"), this);
    grid->addWidget(CheckBoxToWaitForLongest, 1, 1);
}

// The two hot keys: a modifier and a letter each, with the warning row under them.
void TShortcutKeySettingFrame::BuildHotKeyRows(QGridLayout* grid) {
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QChar(c));
    // Item 0 Ctrl (flag 2), 1 Shift (4), 2 Alt (1).
    const QStringList modifiers = QStringLiteral("Ctrl,Shift,Alt").split(u',');
    auto hotKeyRow = [&](int row, QLabel*& caption, const QString& text, QComboBox*& comb,
                         const QString& plus, QComboBox*& key, QLabel*& warning) {
        caption = new QLabel(text, this);
        comb = new QComboBox(this);
        comb->addItems(modifiers);
        comb->setCurrentIndex(0);
        key = new QComboBox(this);
        key->addItems(letters);
        auto* line = new QHBoxLayout;
        line->addWidget(comb);
        line->addWidget(new QLabel(plus, this));
        line->addWidget(key);
        line->addStretch();
        grid->addWidget(caption, row, 0);
        grid->addLayout(line, row, 1);
        warning = new QLabel(TakenText(), this);
        warning->setToolTip(TakenText());
        warning->setWordWrap(true);
        warning->setStyleSheet("color: " + Palette::Css(Palette::HotKeyTaken) + ";");
        warning->hide();
        grid->addWidget(warning, row + 1, 1);
    };
    hotKeyRow(2, ChatingChangeLabel, ShortcutText(10000, "切换对话："), ComboBoxSwitchChatComb,
              ShortcutText(10002, "+"), ComboBoxSwitchChatKey, labelSwitchChat);
    hotKeyRow(4, lblCapture, ShortcutText(10009, "截取屏幕："), ComboBoxCaptureComb, ShortcutText(10008, "+"),
              ComboBoxCaptureKey, labelCapture);
    labelSwitchChat->setObjectName(QStringLiteral("labelSwitchChat"));
    labelCapture->setObjectName(QStringLiteral("labelCapture"));
}

void TShortcutKeySettingFrame::WireHotKeys() {
    auto switchChanged = [this] {
        WarnWhileChoosing(ComboBoxSwitchChatComb, ComboBoxSwitchChatKey, ComboBoxCaptureComb,
                          ComboBoxCaptureKey, labelSwitchChat);
    };
    auto captureChanged = [this] {
        WarnWhileChoosing(ComboBoxCaptureComb, ComboBoxCaptureKey, ComboBoxSwitchChatComb,
                          ComboBoxSwitchChatKey, labelCapture);
    };
    connect(ComboBoxSwitchChatComb, &QComboBox::activated, this, switchChanged);
    connect(ComboBoxSwitchChatKey, &QComboBox::activated, this, switchChanged);
    connect(ComboBoxCaptureComb, &QComboBox::activated, this, captureChanged);
    connect(ComboBoxCaptureKey, &QComboBox::activated, this, captureChanged);
}

TShortcutKeySettingFrame::~TShortcutKeySettingFrame() = default;

void TShortcutKeySettingFrame::ShowWarning(QLabel* warning, const QString& text) {
    warning->setText(text);
    warning->setToolTip(text);
    warning->show();
}

void TShortcutKeySettingFrame::WarnWhileChoosing(QComboBox* comb, QComboBox* key, QComboBox* otherComb,
                                                 QComboBox* otherKey, QLabel* warning) {
    bool warn = false;
    const QString letter = key->currentText();
    if (comb->currentIndex() == 0 && (letter == u"A" || letter == u"C" || letter == u"V" || letter == u"T")) {
        warning->setText(ClashText());
        warning->setToolTip(ClashText());
        warn = true;
    }
    // The taken warning is checked second, so it wins.
    if (otherComb->currentIndex() == comb->currentIndex() &&
        otherKey->currentIndex() == key->currentIndex()) {
        warning->setText(TakenText());
        warning->setToolTip(TakenText());
        warn = true;
    }
    warning->setVisible(warn);
}

void TShortcutKeySettingFrame::InitShowState(const QStringList& failed) {
    m_failed = failed;
    const HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    RadioButtonEnterCtrl->setChecked(keys->SendMsgStyle != 0);
    RadioButtonEnter->setChecked(keys->SendMsgStyle == 0);
    CheckBoxToWaitForLongest->setChecked(keys->IsAutoToWaitForLongest);
    ComboBoxSwitchChatComb->setCurrentIndex(ItemOfModifier(keys->SwitchesChatCombination));
    ComboBoxSwitchChatKey->setCurrentIndex(ItemOfKey(keys->SwitchesChatKey));
    ComboBoxCaptureComb->setCurrentIndex(ItemOfModifier(keys->CaptureCombination));
    ComboBoxCaptureKey->setCurrentIndex(ItemOfKey(keys->CaptureKey));
    labelSwitchChat->hide();
    labelCapture->hide();
    const bool available = HotKeysAvailable();
    LabelUnavailable->setVisible(!available);
    if (!available) return;  // nothing could be held: no key counts as taken
    for (const QString& name : failed) {
        if (name == QLatin1String(kCapture)) ShowWarning(labelCapture, TakenText());
        if (name == QLatin1String(kNextChat)) ShowWarning(labelSwitchChat, TakenText());
    }
}

bool TShortcutKeySettingFrame::SaveConfig() {
    LOG_TRACE("TShortcutKeySettingFrame::SaveConfig", "in");
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    const int switchMods = ModifierOfItem(ComboBoxSwitchChatComb->currentIndex());
    const int switchKey = ComboBoxSwitchChatKey->currentText().isEmpty()
                              ? 'A'
                              : ComboBoxSwitchChatKey->currentText().at(0).unicode();
    const int captureMods = ModifierOfItem(ComboBoxCaptureComb->currentIndex());
    const int captureKey =
        ComboBoxCaptureKey->currentText().isEmpty() ? 'B' : ComboBoxCaptureKey->currentText().at(0).unicode();

    bool ok = true;
    if (!HotKeysAvailable()) {
        // Nothing to register on this desktop: the choice is kept for a desktop that has them.
        LabelUnavailable->show();
        keys->SwitchesChatCombination = switchMods;
        keys->SwitchesChatKey = switchKey;
        keys->CaptureCombination = captureMods;
        keys->CaptureKey = captureKey;
    } else {
        ShortCutManager* manager = ShortCutManager::GetInstance();
        QStringList& failed = manager->GetFailedShortCuts();
        // The switch-chat key always goes first; each new combination is taken before its
        // old one is let go, so a refusal leaves the key working as before.
        if (manager->RegShortCutNextChat(switchMods, switchKey, false)) {
            labelSwitchChat->hide();
            failed.removeAll(QLatin1String(kNextChat));
        } else {
            ShowWarning(labelSwitchChat, TakenText());
            ok = false;
        }
        if (manager->RegShortCutCapture(captureMods, captureKey, false)) {
            labelCapture->hide();
            failed.removeAll(QLatin1String(kCapture));
        } else {
            ShowWarning(labelCapture, TakenText());
            ok = false;
        }
        m_failed = failed;
    }
    if (ok) {
        keys->SendMsgStyle = RadioButtonEnter->isChecked() ? 0 : 1;
        keys->IsAutoToWaitForLongest = CheckBoxToWaitForLongest->isChecked();
    }
    return ok;
}
