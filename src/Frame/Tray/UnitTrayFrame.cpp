/*
 * Keeps the operator's status in the system tray, as icon, tooltip and context menu, and sets the
 * operator to away after a stretch without input. A status picked in the menu or asked for by the
 * idle check goes to the agent as a request; the icon and tooltip follow when
 * MSG_CHANGE_TRAY_ICON_STATUS_INFO reaches Notify. AwayRequested, AutoAwayActive and
 * RestoreRequested link the two halves: the idle check raises requests and the status message
 * settles them. The constructor builds the menu, timers and message registrations; Init then
 * attaches the menu to the icon and shows it. On a desktop without a tray there is no icon object,
 * but the status bookkeeping and the listener calls still run.
 */
#include "Frame/Tray/UnitTrayFrame.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "agent/AgentChecks.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "platform/idle/IdleTime.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/Operator.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
namespace OperatorStatus = Quillmead::Vostrel::OperatorStatus;

namespace {

constexpr const char* kTraySection = "TTrayFrame";
constexpr std::size_t kSwitchOnlineModule = 20;  // navigation code "1100"
constexpr std::size_t kSwitchCallFeature = 49;   // function code "142_1"
constexpr int kCustomImageBase = 7;

// Asked for afresh at each use instead of being kept, because there may be no agent; callers test
// the result before going through its members.
AgentFaces TrayAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

// Gives 0, the offline entry of kPresentations, when there is no agent or no logged-in operator.
int CurrentStatus() {
    const AgentFaces agent = TrayAgent();
    return agent && agent.identity->LoginOperator ? agent.identity->LoginOperator->status : 0;
}

std::string TrayText(const char* section, const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

// A status number from the custom status's decimal text; nothing when it is none.
std::optional<int> StatusNumber(const std::string& text) {
    // The whole text must be a number that fits an int: "12" gives 12, while "", "12a" and " 12"
    // give nothing, since from_chars skips no blanks and the end must be reached.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// How a built-in status is shown: its caption (text section, key and default), its picture file
// under the program folder, and trayIndex, the position in TrayPicture's list of status pictures.
struct Presentation {
    int status;
    const char* section;
    const char* key;
    const char* def;
    const char* icon;
    int trayIndex;
};

// The three receiving statuses 1, 12 and 13 share picture and tray index 0 and differ only in
// caption. A status that is not listed here is treated as a custom one and gets tray index 5.
constexpr Presentation kPresentations[] = {
    {0, "TTrayFrame", "10059", "离线", "ico/offline.png", 4},
    {1, "String", "10170", "接待在线", "ico/online.png", 0},
    {12, "String", "10195", "接待呼叫", "ico/online.png", 0},
    {13, "String", "10196", "接待在线与呼叫", "ico/online.png", 0},
    {2, "String", "10171", "忙碌", "ico/busy.png", 1},
    {3, "String", "10172", "离开", "ico/away.png", 2},
    {4, "String", "10173", "隐身", "ico/hide.png", 3},
};

// The result points into the constant table, so it stays valid; null means the status is not a
// built-in one.
const Presentation* PresentationOf(int status) {
    for (const Presentation& p : kPresentations)
        if (p.status == status) return &p;
    return nullptr;
}

// The custom status whose number is the given one, as the agent lists them.
const StatusInfo* CustomByCode(int status) {
    // A record whose code is not a number never matches, because an empty optional is unequal to
    // every int. The pointer is borrowed from the agent's list, so callers copy the name or path
    // out at once and do not store it.
    const AgentFaces agent = TrayAgent();
    if (!agent) return nullptr;
    for (const auto& record : agent.identity->CustomStatusList)
        if (record && StatusNumber(record->statusCode) == status) return record.get();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- construction

TTrayFrame::TTrayFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TTrayFrame"));
    BuildMenu();
    // The icon object is made only when a tray exists at this moment; the later uses of
    // TrayIconApp test it for null.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIconApp = new QSystemTrayIcon(this);
        TrayIconApp->setObjectName(QStringLiteral("TrayIconApp"));
    } else {
        LOG_WARN("TTrayFrame", "no system tray on this desktop: the status shows in the main window only");
        m_noTrayLogged = true;
        // And one line on the terminal, once a run, unless the log's own lines go there too.
        static bool said = false;
        if (!said && !VLOGER.MirrorsToStderr())
            std::fprintf(stderr,
                         "Vostrel: no system tray on this desktop: the status shows in the main window only, "
                         "and closing the main window minimises it\n");
        // Set even when nothing was printed, so a second frame in the same run stays quiet too.
        said = true;
    }

    // Each tick swaps the phase between 0 and 1, so a full blink takes one second. The timer is
    // only prepared here; TrayIconFlash starts and stops it.
    FlashTimer = new QTimer(this);
    FlashTimer->setInterval(500);
    connect(FlashTimer, &QTimer::timeout, this, [this] {
        FlashPhase = 1 - FlashPhase;
        ShowIcon();
    });

    // Comes before the check timer starts, so that m_idle has a source by the first check.
    OpenIdleClock();
    Timer_AudoStatus = new QTimer(this);
    // The period in force is remembered so that the check can notice a changed setting and adjust
    // the timer.
    m_checkPeriodMs = CheckPeriodMs();
    Timer_AudoStatus->setInterval(m_checkPeriodMs);
    connect(Timer_AudoStatus, &QTimer::timeout, this, [this] { Timer_AudoStatusTimer(); });
    Timer_AudoStatus->start();

    // These are the ids that Notify handles; a new case there also needs its id here. The
    // destructor withdraws them all together.
    for (int id :
         {MSG_ID_155, MSG_ID_158, MSG_ADD_RELATED_CUSTOM_STATUS_INFO_TRAY, MSG_CHANGE_TRAY_ICON_STATUS_INFO,
          MSG_FLASH_AND_PLAY_SOUND, MSG_ON_NOTIFY_CALLCENTER_STATUS})
        CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TTrayFrame::BuildMenu() {
    PopupMenuTray = new QMenu(this);
    PopupMenuTray->setObjectName(QStringLiteral("PopupMenuTray"));
    PopupMenuTray->setStyleSheet(
        QStringLiteral("QMenu { background: white; border: 1px solid silver; font-size: 13px; }"
                       "QMenu::item { padding: 6px 24px 6px 30px; color: black; }"
                       "QMenu::item:selected { background: %1; }"
                       "QMenu::item:disabled { color: %2; }"
                       "QMenu::separator { height: 1px; background: %3; margin: 4px 8px; }")
            .arg(Palette::Css(Palette::ListMenuHover), Palette::Css(Palette::TrayMenuDisabled),
                 Palette::Css(Palette::TrayMenuSeparator)));
    MenuItemOnline2 = MakeItem("MenuItemOnline2", "String", "10170", "接待在线");
    MenuItemCall2 = MakeItem("MenuItemCall2", "String", "10195", "接待呼叫");
    MenuItemOnlineAndCall2 = MakeItem("MenuItemOnlineAndCall2", "String", "10196", "接待在线与呼叫");
    MenuItemBusy2 = MakeItem("MenuItemBusy2", "String", "10171", "忙碌");
    MenuItemAway2 = MakeItem("MenuItemAway2", "String", "10172", "离开");
    MenuItemHidden2 = MakeItem("MenuItemHidden2", "String", "10173", "隐身");
    // The code stored on each item is what StatusOfItem reads back, both to tick the current
    // status and to know which one to request. The pictures below are matched by position, so both
    // lists must keep the same order.
    const std::pair<QAction*, int> statuses[] = {{MenuItemOnline2, OperatorStatus::Online},
                                                 {MenuItemCall2, OperatorStatus::TakingCalls},
                                                 {MenuItemOnlineAndCall2, OperatorStatus::ChatsAndCalls},
                                                 {MenuItemBusy2, OperatorStatus::Busy},
                                                 {MenuItemAway2, OperatorStatus::Away},
                                                 {MenuItemHidden2, OperatorStatus::Invisible}};
    const char* pictures[] = {"status-online", "status-online-call", "status-online-both",
                              "status-busy",   "status-away",        "status-invisible"};
    int i = 0;
    for (const auto& [item, code] : statuses) {
        item->setProperty("statusCode", code);
        item->setCheckable(true);
        item->setIcon(Pictures::Icon(QString::fromLatin1(pictures[i++])));
        connect(item, &QAction::triggered, this, [this, item] { MenuItemChangeState2Click(item); });
    }
    // Hidden until PopupMenuTrayPopup finds that the feature is on and the operator may use it.
    for (QAction* item : {MenuItemOnline2, MenuItemCall2, MenuItemOnlineAndCall2}) item->setVisible(false);
    N2 = PopupMenuTray->addSeparator();
    MenuItemCloseIconFlashing = MakeItem("MenuItemCloseIconFlashing", kTraySection, "10033", "关闭图标闪动");
    MenuItemCloseAllSounds = MakeItem("MenuItemCloseAllSounds", kTraySection, "10032", "关闭所有声音");
    MenuItemCloseAllBubbles = MakeItem("MenuItemCloseAllBubbles", kTraySection, "10031", "关闭所有冒泡");
    // The three handlers below keep this pointer and change its fields directly, so the
    // configuration object must outlive the menu.
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    for (QAction* item : {MenuItemCloseIconFlashing, MenuItemCloseAllSounds, MenuItemCloseAllBubbles})
        item->setCheckable(true);
    connect(MenuItemCloseIconFlashing, &QAction::triggered, this,
            [this, notify] { ToggleNotifySetting(MenuItemCloseIconFlashing, notify->IsCloseIconFlash); });
    connect(MenuItemCloseAllSounds, &QAction::triggered, this,
            [this, notify] { ToggleNotifySetting(MenuItemCloseAllSounds, notify->IsCloseAllSound); });
    connect(MenuItemCloseAllBubbles, &QAction::triggered, this,
            [this, notify] { ToggleNotifySetting(MenuItemCloseAllBubbles, notify->IsCloseAllPopup); });
    N4 = PopupMenuTray->addSeparator();
    MenuItemShowHideMainForm = MakeItem("MenuItemShowHideMainForm", kTraySection, "10048", "显示主界面");
    // The frame does not touch the main window itself; showing, hiding and exiting are passed to
    // the listener.
    connect(MenuItemShowHideMainForm, &QAction::triggered, this,
            [] { Raise([](::Listener& l) { l.OnShowHideMainForm(); }, "MenuItemShowHideMainFormClick"); });
    N8 = PopupMenuTray->addSeparator();
    MenuItemExit = MakeItem("MenuItemExit", kTraySection, "10040", "退出");
    connect(MenuItemExit, &QAction::triggered, this,
            [] { Raise([](::Listener& l) { l.OnExitApp(false); }, "MenuItemExitClick"); });
    // Ticks and visibility are worked out just before the menu opens, so changes made in between
    // need no update of the menu.
    connect(PopupMenuTray, &QMenu::aboutToShow, this, [this] { PopupMenuTrayPopup(); });
}

// Must create m_desktopIdle before installing the event filter, because eventFilter uses it
// without a test. If the X server cannot be asked, the same object goes on with the input noted by
// the filter.
void TTrayFrame::OpenIdleClock() {
    // The idle time: the X server's where it tells, and the program's own input.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    std::string why;
    m_desktopIdle = std::make_unique<Quillmead::Platform::DesktopIdle>();
    if (x11 && !m_desktopIdle->OpenDesktop(&why))
        LOG_WARN("TTrayFrame", "idle time from the program's own input only: " + why);
    else if (!x11)
        LOG_INFO("TTrayFrame", "idle time from the program's own input only on " +
                                   QGuiApplication::platformName().toStdString());
    // Read through a function so that SetIdleSource can put another clock in its place without
    // touching the check.
    m_idle = [this] { return m_desktopIdle->IdleMs(); };
    m_idleName = QString::fromStdString(m_desktopIdle->Name());
    // A filter on the application object sees the events of the program's other objects as well,
    // not just those of this widget.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

// Message registrations and the application-wide filter go first, so that neither a message nor an
// input event reaches the frame while its members are being torn down.
TTrayFrame::~TTrayFrame() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    Timer_AudoStatus->stop();
    FlashTimer->stop();
    if (TrayIconApp) TrayIconApp->hide();
}

// Section, key and default are stored on the item, which lets InitLanguage look the caption up
// again later without a second table. The menu owns the action.
QAction* TTrayFrame::MakeItem(const char* name, const char* section, const char* key, const char* def) {
    auto* item = PopupMenuTray->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setProperty("section", QString::fromLatin1(section));
    item->setProperty("key", QString::fromLatin1(key));
    item->setProperty("default", QString::fromUtf8(def));
    item->setText(QString::fromStdString(TrayText(section, key, def)));
    return item;
}

void TTrayFrame::InitLanguage() {
    for (QAction* item : PopupMenuTray->actions()) {
        // Custom status items carry no "key" property, so the names given by the agent are left as
        // they are.
        if (item->isSeparator() || !item->property("key").isValid()) continue;
        item->setText(QString::fromStdString(TrayText(item->property("section").toString().toUtf8(),
                                                      item->property("key").toString().toUtf8(),
                                                      item->property("default").toString().toUtf8())));
        item->setToolTip(item->text());
    }
}

// To be called once after construction: each call would add another connection to the icon's
// activated signal.
void TTrayFrame::Init() {
    InitLanguage();
    if (TrayIconApp) {
        TrayIconApp->setContextMenu(PopupMenuTray);
        // StatusNotifier hosts send no double click: a single click does its work.
        connect(TrayIconApp, &QSystemTrayIcon::activated, this, [](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                Raise([](::Listener& l) { l.OnShowHideMainForm(); }, "TrayIconAppDblClick");
        });
    }
    const AgentFaces agent = TrayAgent();
    // Without an agent -1 is passed; it matches no built-in status, so the icon gets the "other"
    // picture, index 5.
    SetTrayIconForStatus(agent ? agent.identity->LoginStatus : -1);
    SetTrayIconVisible(true);
}

void TTrayFrame::Raise(const std::function<void(::Listener&)>& poster, const char* where) {
    Quillmead::Vostrel::RaiseOnAgentListener(poster, where, "TTrayFrame");
}

// ---------------------------------------------------------------- the icon

void TTrayFrame::StopAutoStatusTimer() {
    Timer_AudoStatus->stop();
}

void TTrayFrame::SetTrayIconVisible(bool visible) {
    // The wish is recorded even when there is no icon to show.
    m_wantVisible = visible;
    if (!TrayIconApp) return;
    if (visible) {
        // The picture is set before show(), because Qt warns about a tray icon shown without one.
        ShowIcon();
        TrayIconApp->show();
    } else {
        TrayIconApp->hide();
    }
}

// The tray is asked again here, so an icon whose tray has gone away since construction counts as
// absent.
bool TTrayFrame::HasTrayIcon() const {
    return TrayIconApp && TrayIconApp->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

QIcon TTrayFrame::TrayPicture(int index) {
    static const char* const kStatus[] = {"status-online",    "status-busy",    "status-away",
                                          "status-invisible", "status-offline", "status-other"};
    // The index picks from kStatus above, in the order used by trayIndex; anything outside 0 to 5
    // is pulled to the nearest end.
    const int i = std::clamp(index, 0, 5);
    // The program's picture with the status at its lower right, at the sizes trays ask for.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.drawPixmap(0, 0, Pictures::Pixmap(QStringLiteral("logo"), QSize(size, size), 1.0));
        // The status mark covers nine sixteenths of the side, rounded down: at size 16 it is 9
        // pixels and starts at 7,7; at size 32 it is 18 and starts at 14,14.
        const int dot = size * 9 / 16;
        p.drawPixmap(size - dot, size - dot,
                     Pictures::Pixmap(QString::fromLatin1(kStatus[i]), QSize(dot, dot), 1.0));
        // Painting has to be finished before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

void TTrayFrame::ShowIcon() {
    if (!TrayIconApp) return;
    // While flashing, phase 1 shows an empty picture and phase 0 the online picture, whatever the
    // status is. TrayIndex is left alone, so the real status picture returns as soon as Flashing
    // is cleared. A transparent pixmap is used for the blank, which keeps the icon's place in the
    // tray.
    if (Flashing && FlashPhase == 1) {
        QPixmap blank(32, 32);
        blank.fill(Qt::transparent);
        TrayIconApp->setIcon(QIcon(blank));
    } else {
        TrayIconApp->setIcon(TrayPicture(Flashing ? 0 : TrayIndex));
    }
    TrayIconApp->setToolTip(ToolTipText);
}

void TTrayFrame::SetTrayIconForStatus(int status) {
    const Presentation* p = PresentationOf(status);
    SetAppTrayIconIndex(p ? p->trayIndex : 5);
}

// Central step for a new picture: it stores the index, redraws and tells the listener. The
// listener is told even without a tray icon, and during a flash the new index is only seen once
// the flash ends.
void TTrayFrame::SetAppTrayIconIndex(int index) {
    TrayIndex = index;
    ShowIcon();
    LOG_TRACE("TTrayFrame::SetAppTrayIconIndex", "tray index " + std::to_string(index));
    Raise([index](::Listener& l) { l.OnSetAppTrayIconIndex(index); }, "SetAppTrayIconIndex");
}

void TTrayFrame::TrayIconFlash(bool on) {
    // Asking again during a flash changes nothing, so the rhythm is not restarted. With the "no
    // flashing" setting on, a request to flash falls through to the part below and ends a flash
    // that is still running.
    if (on && !AppConfig::GetNotifyConfig()->IsCloseIconFlash) {
        if (!Flashing) {
            Flashing = true;
            FlashPhase = 0;
            FlashTimer->start();
            ShowIcon();
        }
        return;
    }
    if (Flashing) {
        Flashing = false;
        FlashTimer->stop();
        ShowIcon();
        // Raised only when a flash really ended; switching off an icon that is not flashing does
        // nothing.
        Raise([](::Listener& l) { l.OnCurOperatorStatusChanged(); }, "TrayIconFlash");
    }
}

// ---------------------------------------------------------------- statuses

void TTrayFrame::ChangeTrayIconStatusInfo(int status, std::string* iconFile, std::string* caption) {
    if (!iconFile || !caption) {
        LOG_ERROR("TTrayFrame::ChangeTrayIconStatusInfo", "ptr == NULL");
        return;
    }
    std::string file, text;
    if (const Presentation* p = PresentationOf(status)) {
        file = FileUtil::ProgramPath(p->icon);
        text = TrayText(p->section, p->key, p->def);
        SetAppTrayIconIndex(p->trayIndex);
    } else {
        // The custom status the operator is in now.
        if (const StatusInfo* custom = CustomByCode(CurrentStatus())) {
            file = custom->localIconPath;
            text = custom->name;
        }
        SetAppTrayIconIndex(5);
    }
    // One of the four statuses from which automatic away can start is now shown, so a pending
    // restore is complete. Both flags are cleared and the next idle stretch can begin a new round.
    if ((status == OperatorStatus::Online || status == OperatorStatus::Busy ||
         status == OperatorStatus::TakingCalls || status == OperatorStatus::ChatsAndCalls) &&
        RestoreRequested) {
        AutoAwayActive = false;
        RestoreRequested = false;
    }
    // Only an away status that the idle check asked for becomes automatic. If the operator chose
    // away, AwayRequested is false, AutoAwayActive stays false, and later input does not bring the
    // old status back.
    if (status == OperatorStatus::Away && AwayRequested) {
        AutoAwayActive = true;
        AwayRequested = false;
    }
    const AgentFaces agent = TrayAgent();
    QString tip = QString::fromStdString(
        TrayText(kTraySection, "10064", "欢迎使用Vostrel\r\n公司ID:%s\r\n客服账号:%s\r\n状态:%s"));
    // A language text may hold the line break as the four typed characters \r\n or as the real
    // control characters; both become a single newline.
    tip.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The three values go in one after the other; a value's own "%s" stays as it is.
    const std::string values[] = {
        agent ? agent.identity->CompanyID : std::string(),
        agent && agent.identity->LoginOperator ? agent.identity->LoginOperator->account : std::string(),
        text};
    QString out;
    int next = 0;
    for (int i = 0; i < tip.size(); ++i) {
        // One pass from left to right: the first "%s" takes the company id, the second the
        // account, the third the caption. Inserted text goes straight to the output and is not
        // scanned again, and a fourth "%s" would stay as written.
        if (next < 3 && tip.at(i) == QLatin1Char('%') && i + 1 < tip.size() &&
            tip.at(i + 1) == QLatin1Char('s')) {
            out += QString::fromStdString(values[next++]);
            ++i;
        } else {
            out += tip.at(i);
        }
    }
    ToolTipText = out;
    // SetAppTrayIconIndex has already redrawn the icon, but with the previous tooltip; this second
    // call puts the new one in place.
    ShowIcon();
    *iconFile = file;
    *caption = text;
}

// Sends no status to the agent; it only passes the caption of the given status to the listener. A
// number that is neither built-in nor custom gives an empty caption.
void TTrayFrame::HandleChangeStatusToCall(int status) {
    std::string caption;
    if (const Presentation* p = PresentationOf(status))
        caption = TrayText(p->section, p->key, p->def);
    else if (const StatusInfo* custom = CustomByCode(status))
        caption = custom->name;
    Raise([caption](::Listener& l) { l.OnCurOperatorStatusChangedDescription(caption); },
          "HandleChangeStatusToCall");
}

// Null for a custom status, in which case PopupMenuTrayPopup leaves all six items unticked.
QAction* TTrayFrame::StatusItem(int status) const {
    // Each status item carries the status it sets.
    for (QAction* item : {MenuItemOnline2, MenuItemCall2, MenuItemOnlineAndCall2, MenuItemBusy2,
                          MenuItemAway2, MenuItemHidden2})
        if (item && StatusOfItem(item) == status) return item;
    return nullptr;
}

// Gives -1 for an item without a stored code. Custom status items are such items, and
// TrayIconMenuChangeState uses this to tell them apart.
int TTrayFrame::StatusOfItem(const QAction* item) {
    const QVariant code = item ? item->property("statusCode") : QVariant();
    return code.isValid() ? code.toInt() : -1;
}

void TTrayFrame::PopupMenuTrayPopup() {
    const AgentFaces agent = TrayAgent();
    // Without an agent the menu opens with the ticks and visibility it had before.
    if (!agent) return;
    // Unlike the three receiving items below, this one is both shown and hidden again as the
    // administrator right changes.
    MenuItemHidden2->setVisible(agent.settings->IsAdministrator());
    const bool online = agent.settings->IsFunctionOn(kSwitchOnlineModule);
    const bool call = agent.settings->IsFunctionOn(kSwitchCallFeature);
    // Once shown, these stay: the menu is built for the whole session.
    if (online && agent.checks->CanReceiveOnline()) MenuItemOnline2->setVisible(true);
    if (call && agent.checks->CanReceiveCall()) MenuItemCall2->setVisible(true);
    // The combined status needs both features switched on as well as its own permission.
    if (online && call && agent.checks->CanReceiveOnlineAndCall()) MenuItemOnlineAndCall2->setVisible(true);
    const int status = CurrentStatus();
    for (QAction* item : {MenuItemOnline2, MenuItemCall2, MenuItemOnlineAndCall2, MenuItemBusy2,
                          MenuItemAway2, MenuItemHidden2})
        item->setChecked(item == StatusItem(status));
    if (status == OperatorStatus::Invisible) MenuItemHidden2->setEnabled(true);
    const TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    // Read again from the configuration, so a setting changed outside this menu shows its true
    // state.
    MenuItemCloseIconFlashing->setChecked(notify->IsCloseIconFlash);
    MenuItemCloseAllSounds->setChecked(notify->IsCloseAllSound);
    MenuItemCloseAllBubbles->setChecked(notify->IsCloseAllPopup);
}

void TTrayFrame::MenuItemChangeState2Click(QAction* item) {
    if (!item) {
        LOG_WARN("MenuItemChangeState2Click", "The pItem is NULL.");
        return;
    }
    // A choice made by hand ends any automatic-away round. Otherwise the next input could bring
    // back SavedStatus over what the operator has just picked.
    AwayRequested = AutoAwayActive = RestoreRequested = false;
    TrayIconMenuChangeState(item);
}

// The setting is a reference into the notify configuration, so the change takes effect there at
// once. Qt has already flipped the tick of a checkable item before this runs; setting it again
// makes the tick follow the stored value.
void TTrayFrame::ToggleNotifySetting(QAction* item, bool& setting) {
    setting = !setting;
    item->setChecked(setting);
}

void TTrayFrame::TrayIconMenuChangeState(QAction* item) {
    if (!item) {
        LOG_WARN("TTrayFrame::TrayIconMenuChangeState", "The pItem is NULL.");
        return;
    }
    const AgentFaces agent = TrayAgent();
    if (!agent) return;
    // While the call centre state forbids a change, the method ends here: nothing is requested and
    // no caption is passed on.
    if (!CallStatus.AllowOrTell("TTrayFrame::TrayIconMenuChangeState",
                                QString::fromStdString(TrayText(
                                    kTraySection, "10065", "你当前正处于%s,暂时不能更改状态,请稍后再试。")),
                                TrayText("String", "10044", "Vostrel通知")))
        return;
    std::string caption;
    const int code = StatusOfItem(item);
    if (code >= 0) {
        // Requests from the menu pass true as the second argument, those of the idle check pass
        // false.
        agent.operators->ActionSetStatus(code, true);
        caption = item->text().toStdString();
    } else {
        // A custom item holds no code, so its record is found by the menu text, which is the
        // status name. The first record with that name is used, and a code that is not a number is
        // logged instead of sent.
        const std::string name = item->text().toStdString();
        for (const auto& record : agent.identity->CustomStatusList) {
            if (!record || record->name != name) continue;
            caption = record->name;
            if (const auto number = StatusNumber(record->statusCode))
                agent.operators->ActionSetStatus(*number, true);
            else
                LOG_ERROR("TTrayFrame::TrayIconMenuChangeState", "no status number: " + record->statusCode);
            break;
        }
    }
    Raise([caption](::Listener& l) { l.OnCurOperatorStatusChangedDescription(caption); },
          "TrayIconMenuChangeState");
}

void TTrayFrame::AddRelatedCustomStatusInfo(const std::string& name, int imageIndex,
                                            const std::string& iconFile) {
    // A status announced again takes the place of its old item.
    for (QAction* old : PopupMenuTray->actions())
        if (old->property("customStatus").toBool() && old->text() == QString::fromStdString(name)) {
            PopupMenuTray->removeAction(old);
            old->deleteLater();
            // Say custom items X and Y stand at 6 and 7 and the index is 8. Announcing X again
            // removes it, Y moves to 6 and the index drops to 7; the new X then goes in at 7,
            // behind Y, and the index is 8 again.
            --CustomInsertIndex;
        }
    auto* item = new QAction(QString::fromStdString(name), PopupMenuTray);
    item->setProperty("customStatus", true);
    item->setProperty("imageIndex", imageIndex);
    const QIcon icon(QString::fromStdString(iconFile));
    // The file may exist and still not be a readable picture, so a small pixmap is tried as well.
    // Without a picture the item is still added.
    if (!iconFile.empty() && QFileInfo::exists(QString::fromStdString(iconFile)) &&
        !icon.pixmap(16, 16).isNull())
        item->setIcon(icon);
    else
        LOG_WARN("TTrayFrame::AddRelatedCustomStatusInfo", "no picture for the custom status " + name);
    connect(item, &QAction::triggered, this, [this, item] { MenuItemChangeState2Click(item); });
    // Taken after the old item was removed, since the position below counts the items that are
    // left.
    const QList<QAction*> items = PopupMenuTray->actions();
    const int at = std::clamp(CustomInsertIndex, 0, static_cast<int>(items.size()));
    // A null "before" action makes Qt append the item, which covers an index at the end of the
    // menu.
    PopupMenuTray->insertAction(at < items.size() ? items.at(at) : nullptr, item);
    ++CustomInsertIndex;
}

// Takes out all custom items and puts the insert position back to its base, so that statuses
// announced afterwards start from the first custom place again.
void TTrayFrame::RemoveRelatedCustomStatusInfo() {
    for (QAction* item : PopupMenuTray->actions())
        if (item->property("customStatus").toBool()) {
            PopupMenuTray->removeAction(item);
            item->deleteLater();
        }
    CustomInsertIndex = CustomInsertBase;
}

// ---------------------------------------------------------------- automatic away

int64_t TTrayFrame::AutoAwayThresholdMs(int64_t minutes, int64_t unitMs) {
    // Minutes are held to 0..527040 and the unit to 1..60000 ms. Five minutes at 60000 give 300000
    // ms; a negative time gives 0. The largest product, 31622400000, does not fit 32 bits, hence
    // the 64-bit type.
    constexpr int64_t kMaxMinutes = 366LL * 24 * 60;
    return std::clamp<int64_t>(minutes, 0, kMaxMinutes) * std::clamp<int64_t>(unitMs, 1, 60000);
}

// Keeps the period between 10 ms and 5 s whatever is configured: 0 becomes 10, 60000 becomes 5000.
int TTrayFrame::CheckPeriodMs() {
    return std::clamp(AppConfig::GetGeneralConfig()->AutoStatusCheckMs, 10, 5000);
}

void TTrayFrame::SetIdleSource(std::function<std::optional<int64_t>()> source) {
    // An empty function is ignored and the present source stays.
    if (source) {
        m_idle = std::move(source);
        m_idleName = QStringLiteral("test");
    }
}

// Only notes that there was input. The event goes on to the base class and is not swallowed here,
// so the rest of the program still receives it.
bool TTrayFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            m_desktopIdle->NoteInput();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// One idle check: past the threshold it asks for away, and on renewed input it asks for the saved
// status. Exceptions are caught here because they must not travel through Qt's event loop.
void TTrayFrame::Timer_AudoStatusTimer() {
    try {
        const GeneralConfig* general = AppConfig::GetGeneralConfig();
        // A changed check period takes effect from the next check.
        if (CheckPeriodMs() != m_checkPeriodMs) {
            m_checkPeriodMs = CheckPeriodMs();
            Timer_AudoStatus->setInterval(m_checkPeriodMs);
        }
        if (!general->IsAutoStatus) return;
        const AgentFaces agent = TrayAgent();
        if (!agent) return;
        const std::optional<int64_t> idle = m_idle ? m_idle() : std::nullopt;
        if (!idle) {
            LOG_WARN("Timer_AudoStatusTimer", "GetLastInputInfo failed!");
            return;
        }
        // A negative idle time counts as fresh input.
        const int64_t idleMs = std::max<int64_t>(0, *idle);
        const int64_t threshold = AutoAwayThresholdMs(general->AutoStatusTime, general->AutoStatusUnitMs);
        const int status = CurrentStatus();
        // Strictly greater: with a threshold of 300000 ms, an idle time of exactly 300000 does not
        // yet count as away, 300001 does.
        if (idleMs > threshold) {
            // Asked once: the request stands until the away status is shown.
            if (!AutoAwayActive && !AwayRequested &&
                (status == OperatorStatus::Online || status == OperatorStatus::Busy ||
                 status == OperatorStatus::TakingCalls || status == OperatorStatus::ChatsAndCalls) &&
                CallStatus.CanChangeStatus()) {
                // Since only the four statuses tested above get here, the status restored later is
                // one that ChangeTrayIconStatusInfo accepts as the end of a restore.
                SavedStatus = status;
                AwayRequested = true;
                agent.operators->ActionSetStatus(OperatorStatus::Away, false);
                HandleChangeStatusToCall(OperatorStatus::Away);
            }
        } else if (AutoAwayActive && !RestoreRequested) {
            RestoreRequested = true;
            agent.operators->ActionSetStatus(SavedStatus, false);
            HandleChangeStatusToCall(SavedStatus);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TTrayFrame::Timer_AudoStatusTimer", e.what());
    }
}

// ---------------------------------------------------------------- events

void TTrayFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    const auto missing = [](const char* name) {
        LOG_ERROR("TTrayFrame::Notify" + std::to_string(__LINE__), std::string(name) + " ptr == NULL");
    };
    switch (data->GetMsgId()) {
        case MSG_ID_155:
            // Drops a running automatic-away round, so no restore follows from it.
            AwayRequested = AutoAwayActive = RestoreRequested = false;
            break;
        case MSG_ID_158:
            RemoveRelatedCustomStatusInfo();
            break;
        case MSG_ADD_RELATED_CUSTOM_STATUS_INFO_TRAY: {
            // The id alone does not prove the type of the data; if the cast fails, the message is
            // logged by name and dropped.
            auto p = std::dynamic_pointer_cast<CAddTrayCustomStatusInfoData>(data);
            if (!p) return missing("MSG_ADD_RELATED_CUSTOM_STATUS_INFO_TRAY");
            AddRelatedCustomStatusInfo(p->m_strName, p->m_nImageIndex, p->m_strIconFile);
            break;
        }
        case MSG_CHANGE_TRAY_ICON_STATUS_INFO: {
            auto p = std::dynamic_pointer_cast<CChangeTrayIconStatusInfoData>(data);
            if (!p) return missing("MSG_CHANGE_TRAY_ICON_STATUS_INFO");
            // The two pointers come with the message and are written during this call, so the
            // sender's strings must live until Notify returns, after which they hold the answer.
            ChangeTrayIconStatusInfo(p->m_nStatus, p->m_pIconFile, p->m_pCaption);
            break;
        }
        case MSG_FLASH_AND_PLAY_SOUND: {
            auto p = std::dynamic_pointer_cast<CNormalBoolData>(data);
            if (!p) return missing("MSG_FLASH_AND_PLAY_SOUND");
            TrayIconFlash(p->m_bValue);
            break;
        }
        case MSG_ON_NOTIFY_CALLCENTER_STATUS:
            // CallStatus keeps what this message reports; the menu and the idle check ask it
            // before requesting another status.
            if (!CallStatus.Take(data)) return missing("MSG_ON_NOTIFY_CALLCENTER_STATUS");
            break;
        default:
            break;
    }
}
