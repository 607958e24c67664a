#pragma once
// The program's two system-wide hot keys: switch to the next chat and capture the screen. Each is
// known by a fixed name whose number the window that owns the hot keys receives with a press
// (as message 0x312, the number in wParam, the modifiers in the low and the key in the high
// word of lParam). The combinations are stored in the [HotKey] settings when a registration
// succeeds. A combination another program holds is refused; the hot key then keeps the
// combination it had, and its name goes to the failed list (and, when asked, a message tells
// the operator). Where the desktop has no global hot keys (Wayland) registrations fail quietly.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/hotkey/HotKeyGrabber.h"

class QSocketNotifier;

class ShortCutManager : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned kWmHotKey = 0x312;
    static ShortCutManager* GetInstance();

    void SetHandle(QObject* window);
    QStringList& GetFailedShortCuts() { return m_failed; }
    void ClearFailedShortCuts() { m_failed.clear(); }
    // The combination is taken first and the hot key's old one let go only then.
    bool RegShortCut(int id, int modifiers, int vk);
    bool RegShortCutNextChat(int modifiers, int vk, bool showMessage);
    bool RegShortCutCapture(int modifiers, int vk, bool showMessage);
    // The number of a hot-key name, the same on every call.
    static int AtomOf(const QString& name);
    // The combination a hot key holds now; false when none.
    bool CurrentCombination(int id, int& modifiers, int& vk) const;

    // The key grabs: the desktop's by default; tests put in a layer of their own.
    void SetGrabber(std::unique_ptr<IHotKeyGrabber> grabber);
    IHotKeyGrabber* Grabber();
    // Hands a press of a held combination on to the window and OnHotKey.
    void HotKeyPressed(int modifiers, int vk);

    std::function<void(int id, int modifiers, int vk)> OnHotKey;

private:
    ShortCutManager() = default;
    bool Register(const char* atomName, const char* textKey, const char* defaultText, int modifiers, int vk,
                  bool showMessage, int& storedModifiers, int& storedKey, const char* category);
    void WatchGrabber();

    QPointer<QObject> m_handle;
    QStringList m_failed;
    std::unique_ptr<IHotKeyGrabber> m_grabber;
    QSocketNotifier* m_notifier = nullptr;
    std::map<int, std::pair<int, int>> m_held;  // id -> (modifiers, vk)
    bool m_reportedUnavailable = false;
};
