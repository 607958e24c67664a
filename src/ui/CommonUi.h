#pragma once
// Window-side helpers shared by every window of the program: posting window messages, opening
// addresses in the browser, JPEG conversion of pictures, balloon tool tips, text measuring and
// the process-wide log hook of the rich-edit component package.

#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <mutex>
#include <string>

#include "ui/DesktopLink.h"

class QFont;
class QUrl;

// ---- window messages -------------------------------------------------------------------------

// A window message posted by SafePostMessage: its event type is QEvent::User + the message
// number, so receivers pick it up in event() by the number they know.
class TWindowMessageEvent : public QEvent {
public:
    TWindowMessageEvent(unsigned msg, long long wParam, long long lParam);
    static QEvent::Type TypeOf(unsigned msg) { return static_cast<QEvent::Type>(QEvent::User + msg); }
    unsigned Message() const { return m_msg; }
    long long WParam() const { return m_wParam; }
    long long LParam() const { return m_lParam; }

private:
    unsigned m_msg;
    long long m_wParam;
    long long m_lParam;
};

// The window message that closes a window (posted by timers that end a dialog).
inline constexpr unsigned kWmClose = 16;

// Installed at start-up: whether the business agent is shutting down (nothing is posted then).
// Without one the agent never counts as stopping.
void SetAgentStoppingQuery(std::function<bool()> query);
bool IsAgentStopping();

// Posts the message to the window unless the agent is stopping or the window is gone; both
// refusals are logged under "POST_MESSAGE". Message 16 closes a widget (queued close()).
// Callable from any thread. The window's owner must hold it in a QPointer (or pass it while
// it surely lives): a dangling raw pointer cannot be detected.
bool SafePostMessage(const QPointer<QObject>& window, unsigned msg, long long wParam, long long lParam);

// ---- addresses -------------------------------------------------------------------------------

// Opens an address the link rule (DesktopLinkAddress) lets out (a bare "www." host counts as
// http) with the browser opener; blank addresses do nothing. Anything else is refused, and a refused or
// failed launch (also one without an opener, with a Warn line) shows the notice box "String"/10147 under the
// caption "String"/10044. Called from a worker thread, the whole call runs on the user-interface thread. True
// when opened.
bool LaunchDefaultBrowserWithUrl(const std::string& address);
// The same on the user-interface thread without the notice: a refused or failed launch only
// returns false (and logs), and the caller says in its own words what the operator can do.
bool LaunchDefaultBrowserQuietly(const std::string& address);
// The program's way to the operator's web browser and mail program (InstallProgramHooks puts
// the desktop's in); called on the user-interface thread.
void SetBrowserOpener(std::function<bool(const QUrl&)> opener);
bool HasBrowserOpener();
// True for a valid http or https address: what an address from a page, a visitor or the
// service may open.
bool IsWebAddress(const QUrl& address);
// Opens a web address (IsWebAddress) in the operator's web browser; anything else is refused
// with a Warn line of the category. False when refused or not opened.
bool OpenWebAddress(const QString& address, const char* category);
// Hands a local file or folder to the desktop's handler for it. The opener is the program's
// (InstallProgramHooks puts the desktop's in); without one nothing opens and a Warn line says so.
// True when opened.
bool OpenOnDesktop(const QUrl& local);
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);
bool HasDesktopOpener();

// ---- pictures --------------------------------------------------------------------------------

// Height and width of the picture file; false (outputs untouched) when it cannot be read.
bool GetImageFileSize(const std::string& path, int& height, int& width);
// Draws the whole picture smoothly scaled into width x height and saves it as JPEG (default
// quality) at target, whatever target's extension says. False on any failure.
bool ScaleImageToJpeg(const std::string& source, const std::string& target, int height, int width);
// Saves the picture as JPEG with the quality (0..100, clamped) at target. False on any failure.
bool SaveImageAsJpeg(const std::string& source, const std::string& target, int quality);

// ---- file dialogs ----------------------------------------------------------------------------

// Where a file dialog starts: the documents folder (the program's folder, the working folder,
// is usually not the operator's), else the home folder.
QString DialogStartFolder();
// The folder when it exists, else where a file dialog starts.
QString DialogFolderOr(const QString& folder);

// ---- text ------------------------------------------------------------------------------------

// Width and height in pixels of the text drawn in the font; an empty text leaves both unchanged.
void GetTextSize(const std::string& text, const QFont& font, int& width, int& height);

// ---- screen ----------------------------------------------------------------------------------

namespace Quillmead::Vostrel {
// Height of a panel at the bottom of the primary screen (0 when it is elsewhere or absent).
int GetTaskbarHeight();
}  // namespace Quillmead::Vostrel

// ---- balloon tool tips -----------------------------------------------------------------------

// A tool-tip window bound to a control: shown after the pointer rests 100 ms on the control,
// hidden when it leaves or after 500000 ms; a tracking tip is instead placed beside the
// control by the position code (1 above, 2 right, 3 left, anything else below) when shown
// with Track(). At most 350 pixels wide. Destroyed with the control.
class TBalloonToolTip : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 350;
    static constexpr int kInitialDelay = 100;
    static constexpr int kAutoPop = 500000;
    static constexpr int kReshow = 1000;

    TBalloonToolTip(QWidget* control, bool balloon, bool track, int positionCode);
    ~TBalloonToolTip() override;

    // icon: 0 none, 1 information, 2 warning, 3 error (shown only with a title).
    void SetTip(const std::string& text, const std::string& title, int icon);
    std::string GetTipText() const { return m_text; }
    bool HasIcon() const;
    bool IsBalloon() const { return m_balloon; }
    bool IsTracking() const { return m_track; }
    // Places and shows a tracking tip now (a non-tracking tip at the pointer).
    void Track();
    QPoint PlacementFor(const QRect& controlRect, const QSize& tipSize) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Popup(const QPoint& at);

    QPointer<QWidget> m_control;
    class QLabel* m_iconLabel = nullptr;
    class QLabel* m_textLabel = nullptr;
    bool m_balloon;
    bool m_track;
    int m_positionCode;
    std::string m_text;
    QTimer m_showTimer;
    QTimer m_popTimer;
};

// A new tip for the control (null when the control is null). keepCurrent false destroys the
// process's current balloon first and makes this one current.
TBalloonToolTip* CreateBalloonToolTip(const std::string& text, QWidget* control, const std::string& title,
                                      int icon, bool keepCurrent, bool balloon, bool track, int positionCode);
TBalloonToolTip* CurrentBalloonToolTip();

// ---- log hook of the component package -------------------------------------------------------
// Kept inline: the statics of an inline function are one for the whole program, so every library
// that includes this reaches the one hook.

using ComponentLogHandler = std::function<void(const std::string& place, const std::string& message)>;

namespace detail {
struct ComponentLogHook {
    std::mutex lock;
    ComponentLogHandler handler;
};
inline ComponentLogHook& GetComponentLogHook() {
    static ComponentLogHook hook;
    return hook;
}
}  // namespace detail

// Stores the hook, replacing any before; a null function silences the component's lines.
inline void SetComponentLogHandler(ComponentLogHandler handler) {
    auto& hook = detail::GetComponentLogHook();
    std::lock_guard<std::mutex> guard(hook.lock);
    hook.handler = std::move(handler);
}

// place: "Class::Method". Calls the hook when one is stored (outside the lock, so a hook may
// replace itself).
inline void WriteComponentLog(const std::string& place, const std::string& message) {
    ComponentLogHandler handler;
    {
        auto& hook = detail::GetComponentLogHook();
        std::lock_guard<std::mutex> guard(hook.lock);
        handler = hook.handler;
    }
    if (handler) handler(place, message);
}

// The hook the program installs at start-up: component lines go to the main log as errors
// (the package reports only failures), with the place as category.
void WriteComponentLogToRuntime(const std::string& place, const std::string& message);
