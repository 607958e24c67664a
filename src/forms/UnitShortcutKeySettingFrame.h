#pragma once
// The "快捷键" sheet of the options dialog: the key that sends a chat message, moving on to the
// longest-waiting visitor after sending, and the two system-wide hot keys (switch chat, capture
// the screen), each a modifier and a letter. SaveConfig registers both hot keys through the
// hot-key manager and answers whether both are now held; where the desktop has no global hot
// keys the page says so, keeps the choice and saving succeeds.

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;

class TShortcutKeySettingFrame : public QWidget {
    Q_OBJECT
public:
    explicit TShortcutKeySettingFrame(QWidget* owner = nullptr);
    ~TShortcutKeySettingFrame() override;

    // failed: names of the hot keys whose registration failed (the manager's list).
    void InitShowState(const QStringList& failed);
    // True when both hot keys are held (or the desktop has none); the send settings and the
    // combinations are stored only then.
    bool SaveConfig();

    // The modifier flag of a box item (0 Ctrl, 1 Shift, 2 Alt) and back; any other flag
    // (the logo key among them) shows as Alt.
    static int ModifierOfItem(int item);
    static int ItemOfModifier(int modifiers);
    // The key box item of a stored key code: its low byte's letter, "A" when it is no letter.
    static int ItemOfKey(int vk);

    QLabel* SendMsgLabel = nullptr;
    QRadioButton* RadioButtonEnter = nullptr;
    QRadioButton* RadioButtonEnterCtrl = nullptr;
    QCheckBox* CheckBoxToWaitForLongest = nullptr;
    QLabel* ChatingChangeLabel = nullptr;
    QComboBox* ComboBoxSwitchChatComb = nullptr;
    QComboBox* ComboBoxSwitchChatKey = nullptr;
    QLabel* labelSwitchChat = nullptr;
    QLabel* lblCapture = nullptr;
    QComboBox* ComboBoxCaptureComb = nullptr;
    QComboBox* ComboBoxCaptureKey = nullptr;
    QLabel* labelCapture = nullptr;
    QLabel* LabelUnavailable = nullptr;
    QLabel* LabelEditingKeys = nullptr;  // which keys the hot keys leave to the text boxes

private:
    // The constructor's steps, in order.
    void BuildSendRows(QGridLayout* grid);
    void BuildHotKeyRows(QGridLayout* grid);
    void WireHotKeys();
    void WarnWhileChoosing(QComboBox* comb, QComboBox* key, QComboBox* otherComb, QComboBox* otherKey,
                           QLabel* warning);
    static void ShowWarning(QLabel* warning, const QString& text);

    QStringList m_failed;
};
