/*
 * Takes system-wide key combinations through a grabber and turns their presses into a posted
 * message and a callback. The map of held combinations links the two halves: a successful
 * registration enters the pair under its number, and a press is looked up there by its pair.
 * Presses arrive through a socket notifier on the grabber's descriptor, so they need a running
 * event loop. Combinations that edit text go to a focused text box instead.
 */
#include "Controls/ShortCutManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTextEdit>
#include <exception>

#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

void TraceIn(const char* category, int line) {
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn(category, line);
}
void TraceOut(const char* category, int line, const std::string& value) {
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut(category, line, value);
}

}  // namespace

ShortCutManager* ShortCutManager::GetInstance() {
    static ShortCutManager* instance = new ShortCutManager;
    return instance;
}

int ShortCutManager::AtomOf(const QString& name) {
    // Numbers in the range of global atoms, one per name for the whole run.
    static std::map<QString, int> atoms;
    auto it = atoms.find(name);
    if (it != atoms.end()) return it->second;
    // The size is read before the name is added, so the first name gets 0xC001 and the second
    // 0xC002.
    const int atom = 0xC000 + static_cast<int>(atoms.size()) + 1;
    atoms[name] = atom;
    return atom;
}

void ShortCutManager::SetHandle(QObject* window) {
    m_handle = window;
}

void ShortCutManager::SetGrabber(std::unique_ptr<IHotKeyGrabber> grabber) {
    // The notifier watches the old grabber's descriptor, so it must go before that grabber is
    // destroyed. The held pairs belonged to the old grabber too, so hot keys have to be registered
    // again afterwards.
    delete m_notifier;
    m_notifier = nullptr;
    m_held.clear();
    m_grabber = std::move(grabber);
    WatchGrabber();
}

IHotKeyGrabber* ShortCutManager::Grabber() {
    // Made on first use, because the platform name is known only once the application object
    // exists.
    if (!m_grabber) {
        const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        m_grabber = CreateSystemHotKeyGrabber(wayland);
        WatchGrabber();
    }
    return m_grabber.get();
}

void ShortCutManager::WatchGrabber() {
    // Without a descriptor or an application object there is no notifier, and presses come in only
    // by direct calls of HotKeyPressed.
    if (!m_grabber || m_grabber->FileDescriptor() < 0 || !QCoreApplication::instance()) return;
    m_notifier = new QSocketNotifier(m_grabber->FileDescriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        if (m_grabber) m_grabber->Dispatch([this](int modifiers, int vk) { HotKeyPressed(modifiers, vk); });
    });
}

namespace {

// The program's own text box that has the keys now (the program active), or null.
QWidget* FocusedTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !QApplication::activeWindow() || focus->window() != QApplication::activeWindow())
        return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus))
        return focus;
    // Other widgets count as text boxes when they accept input-method text.
    return focus->testAttribute(Qt::WA_InputMethodEnabled) ? focus : nullptr;
}

// The Qt key of a text-editing combination (Ctrl, or Ctrl and Shift, with a letter or a
// movement or deletion key); Qt::Key_unknown for any other.
Qt::Key TextEditingKey(int modifiers, int vk) {
    // 2 is Ctrl and 6 is Ctrl with Shift; a combination with further modifiers is left to the hot
    // key.
    if (modifiers != 2 && modifiers != 6) return Qt::Key_unknown;
    // Letter codes run in step with Qt's: 'C' is 2 after 'A' and gives Key_A + 2, which is Key_C.
    if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
    switch (vk) {
        case 0x08:
            return Qt::Key_Backspace;
        case 0x23:
            return Qt::Key_End;
        case 0x24:
            return Qt::Key_Home;
        case 0x25:
            return Qt::Key_Left;
        case 0x26:
            return Qt::Key_Up;
        case 0x27:
            return Qt::Key_Right;
        case 0x28:
            return Qt::Key_Down;
        case 0x2D:
            return Qt::Key_Insert;
        case 0x2E:
            return Qt::Key_Delete;
        default:
            return Qt::Key_unknown;
    }
}

}  // namespace

void ShortCutManager::HotKeyPressed(int modifiers, int vk) {
    // A held combination that edits text (Ctrl+A selects all) belongs to the program's own text
    // box while it has the keys: the box gets the key the window system handed to the hot key.
    if (QWidget* box = FocusedTextBox(); box && TextEditingKey(modifiers, vk) != Qt::Key_unknown) {
        const Qt::Key key = TextEditingKey(modifiers, vk);
        const Qt::KeyboardModifiers mods =
            modifiers == 6 ? (Qt::ControlModifier | Qt::ShiftModifier) : Qt::ControlModifier;
        // A Ctrl press of a letter carries a control character as its text: A gives 1, C gives 3.
        // The other keys carry none.
        const QString text =
            key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        // sendEvent delivers at once, so events on the stack are enough; posted ones would have to
        // be on the heap.
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
        // The press ends here: neither the window nor OnHotKey hears of it.
        return;
    }
    for (const auto& [id, combo] : m_held) {
        if (combo.first != modifiers || combo.second != vk) continue;
        // Ctrl+Shift+A, with modifiers 6 and key 0x41, is packed as 0x00410006.
        SafePostMessage(m_handle, kWmHotKey, id,
                        static_cast<long long>((modifiers & 0xFFFF) | ((vk & 0xFFFF) << 16)));
        if (OnHotKey) OnHotKey(id, modifiers, vk);
    }
}

// The two outputs are left untouched when the result is false.
bool ShortCutManager::CurrentCombination(int id, int& modifiers, int& vk) const {
    auto it = m_held.find(id);
    if (it == m_held.end()) return false;
    modifiers = it->second.first;
    vk = it->second.second;
    return true;
}

bool ShortCutManager::RegShortCut(int id, int modifiers, int vk) {
    TraceIn("ShortCutManager::RegShortCut", __LINE__);
    std::string traceValue;
    bool ok = false;
    try {
        IHotKeyGrabber* grabber = Grabber();
        auto old = m_held.find(id);
        bool takenHere = false;
        // A pair held under another number is refused without asking the grabber, so one press
        // matches at most one number.
        for (const auto& [other, combo] : m_held)
            if (other != id && combo == std::make_pair(modifiers, vk)) takenHere = true;
        // Registering the same pair again succeeds without a second grab.
        if (old != m_held.end() && old->second == std::make_pair(modifiers, vk)) {
            ok = true;  // already held
        } else if (!takenHere && grabber->GrabKey(modifiers, vk)) {
            // Moving from Ctrl+A to Ctrl+B holds both for a moment, then lets Ctrl+A go. The
            // release must come before the assignment below, since `old` points at the entry that
            // is overwritten.
            if (old != m_held.end()) grabber->UngrabKey(old->second.first, old->second.second);
            m_held[id] = {modifiers, vk};
            ok = true;
        }
        traceValue = ok ? "true" : "false";
    } catch (const std::exception& e) {
        // An exception counts as a refusal, so callers need only check the result.
        ok = false;
        LOG_ERROR("RegShortCut ERegistryException:", e.what());
    } catch (...) {
        ok = false;
        LOG_ERROR("RegShortCut ERegistryException:", "");
    }
    TraceOut("ShortCutManager::RegShortCut", __LINE__, traceValue);
    return ok;
}

bool ShortCutManager::Register(const char* atomName, const char* textKey, const char* defaultText,
                               int modifiers, int vk, bool showMessage, int& storedModifiers, int& storedKey,
                               const char* category) {
    TraceIn(category, __LINE__);
    IHotKeyGrabber* grabber = Grabber();
    if (!grabber->Available()) {
        // Logged once per manager, however many registrations fail. This path adds nothing to the
        // failed list and shows no message, even when one was asked for.
        if (!m_reportedUnavailable) LOG_WARN(category, "global hot keys are unavailable on this desktop");
        m_reportedUnavailable = true;
        TraceOut(category, __LINE__, "false");
        return false;
    }
    const bool ok = RegShortCut(AtomOf(QString::fromLatin1(atomName)), modifiers, vk);
    if (ok) {
        // Written only on success, so a refused combination leaves the stored one as it was.
        storedModifiers = modifiers;
        storedKey = vk;
    } else {
        // Appended on each refusal, so a name can be listed twice until ClearFailedShortCuts is
        // called.
        m_failed.append(QString::fromLatin1(atomName));
        if (showMessage) {
            const std::string text = AppLanguage::GetInstance()->GetText("String", textKey, defaultText);
            ShowCustomMessageBox(text, "Vostrel", BoxKind::Notice, 0, true);
        }
    }
    TraceOut(category, __LINE__, ok ? "true" : "false");
    return ok;
}

bool ShortCutManager::RegShortCutNextChat(int modifiers, int vk, bool showMessage) {
    HotKeyConfig* config = AppConfig::GetHotKeyConfig();
    // The settings fields are passed by reference, so Register writes an accepted combination
    // straight into them.
    return Register("VostrelShortCutNextChat", "10168", "切换对话热键已被占用，请重新设置。", modifiers, vk,
                    showMessage, config->SwitchesChatCombination, config->SwitchesChatKey,
                    "ShortCutManager::RegShortCutNextChat");
}

bool ShortCutManager::RegShortCutCapture(int modifiers, int vk, bool showMessage) {
    HotKeyConfig* config = AppConfig::GetHotKeyConfig();
    return Register("VostrelShortCutCapture", "10169", "截屏热键已被占用，请重新设置。", modifiers, vk,
                    showMessage, config->CaptureCombination, config->CaptureKey,
                    "ShortCutManager::RegShortCutCapture");
}
