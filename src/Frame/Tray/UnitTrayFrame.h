#pragma once
// The program's icon in the desktop's tray: it shows the operator's status, flashes while the
// visitor list asks for attention, carries a tooltip with company, account and status, and
// opens a menu to change status (built-in and custom), silence flashing, sounds and bubbles,
// show or hide the main window and leave. It also runs the automatic away status: after the
// configured time without input the operator goes away, and comes back when input resumes.
// Without a tray (no StatusNotifier host, offscreen) the frame keeps its state and says so once.

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Frame/OperatorInfo/CallStatusGate.h"
#include "runtime/MsgCenter.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class Listener;

namespace Quillmead::Platform {
class DesktopIdle;
}  // namespace Quillmead::Platform

class TTrayFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TTrayFrame(QWidget* owner = nullptr);
    ~TTrayFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // The main window's first initialisation: menu texts, the icon's handlers and the icon of
    // the status chosen at login.
    void Init();
    void InitLanguage();
    void StopAutoStatusTimer();
    void SetTrayIconVisible(bool visible);
    // Whether a tray icon stands for the program: without one a hidden main window would be out of reach.
    bool HasTrayIcon() const;

    void SetTrayIconForStatus(int status);
    void SetAppTrayIconIndex(int index);
    void TrayIconFlash(bool on);
    void ChangeTrayIconStatusInfo(int status, std::string* iconFile, std::string* caption);
    void HandleChangeStatusToCall(int status);
    void Timer_AudoStatusTimer();
    void PopupMenuTrayPopup();
    void TrayIconMenuChangeState(QAction* item);
    void AddRelatedCustomStatusInfo(const std::string& name, int imageIndex, const std::string& iconFile);
    void RemoveRelatedCustomStatusInfo();

    // The time since the last input (milliseconds); the X server's where it tells, else the
    // program's own input. Tests put their own source in.
    void SetIdleSource(std::function<std::optional<int64_t>()> source);
    QString IdleSourceName() const { return m_idleName; }

    // The automatic-away threshold in milliseconds for a setting in minutes (units of `unitMs`,
    // at most a minute): 64-bit, never below zero, and at most a year, so that no setting
    // overflows into going away at once.
    static int64_t AutoAwayThresholdMs(int64_t minutes, int64_t unitMs = 60000);
    // How often the idle time is checked, from the settings.
    static int CheckPeriodMs();

    // ---- components (named as the operator's menu shows them)
    QSystemTrayIcon* TrayIconApp = nullptr;
    QMenu* PopupMenuTray = nullptr;
    QTimer* Timer_AudoStatus = nullptr;
    QTimer* FlashTimer = nullptr;
    QAction* MenuItemOnline2 = nullptr;
    QAction* MenuItemCall2 = nullptr;
    QAction* MenuItemOnlineAndCall2 = nullptr;
    QAction* MenuItemBusy2 = nullptr;
    QAction* MenuItemAway2 = nullptr;
    QAction* MenuItemHidden2 = nullptr;
    QAction* N2 = nullptr;
    QAction* MenuItemCloseIconFlashing = nullptr;
    QAction* MenuItemCloseAllSounds = nullptr;
    QAction* MenuItemCloseAllBubbles = nullptr;
    QAction* N4 = nullptr;
    QAction* MenuItemShowHideMainForm = nullptr;
    QAction* N8 = nullptr;
    QAction* MenuItemExit = nullptr;

    // ---- state
    bool AwayRequested = false;
    bool AutoAwayActive = false;
    bool RestoreRequested = false;
    int SavedStatus = 0;
    TCallStatusGate CallStatus;
    int CustomInsertIndex = 6;
    int CustomInsertBase = 6;
    int TrayIndex = 5;  // the tray picture shown: 0 online .. 4 offline, 5 other
    bool Flashing = false;
    int FlashPhase = 0;   // 0: the online picture, 1: blank
    QString ToolTipText;  // kept also when there is no tray to show it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's steps: the tray's menu; the idle clock of the automatic away status
    // (the X server's where it tells, else the program's own input).
    void BuildMenu();
    void OpenIdleClock();
    QAction* MakeItem(const char* name, const char* section, const char* key, const char* def);
    QAction* StatusItem(int status) const;
    static int StatusOfItem(const QAction* item);
    void MenuItemChangeState2Click(QAction* item);
    void ToggleNotifySetting(QAction* item, bool& setting);
    void ShowIcon();
    static QIcon TrayPicture(int index);
    static void Raise(const std::function<void(::Listener&)>& poster, const char* where);

    std::unique_ptr<Quillmead::Platform::DesktopIdle> m_desktopIdle;
    std::function<std::optional<int64_t>()> m_idle;
    int m_checkPeriodMs = 5000;  // the check period the timer was last given from the settings
    QString m_idleName;
    bool m_noTrayLogged = false;
    bool m_wantVisible = true;
};
