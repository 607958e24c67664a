// The stop of the signed-in program from every way out while the service holds the logout's answer:
// from the operator's press or the signal to the process gone, against the one second a stop may
// take from any state (the logout is sent first, its answer waited for at most 0.4 s). The ways:
// the status menu's 退出系统, the title bar's close with its question's 退出程序, and the tray
// menu's 退出, each followed by the exit question's 立即退出 (a visitor chats), timed from that
// press; the termination, interrupt (Ctrl+C) and hang-up signals; and the window manager's close
// of the login window, which ends a program not yet signed in (signed in, the window manager's
// close of the main window only hides it); and a termination signal 0, 100 or 200 ms after the
// program got a poll answer just under the 64 MiB an answer may have that does not read, with the
// logout answered at once. Each stop is a fresh program against the stand-in, on a private X
// server with a window manager and a tray of the benchmark's own, clicked and typed
// through the X server's test extension (the X library's, loaded at run time) as a person's hand
// does; without Xvfb only the signals are measured, offscreen. The figure of each way is its
// slowest of three stops, and for the ways with a question the time until it showed is printed
// beside. Goal: within the second.
//
// Three runs in a row on the shared machine, each way's slowest stop: the status menu 488-546 ms,
// the close question 492-530 ms, the tray menu 488-539 ms, the login window's close 25-38 ms, the
// signals 459-572 ms; the 0.4 s of the held logout's answer is most of each. The exit question
// showed 31-72 ms after the press that asked for it. The signal during the large answer: 113 ms
// (637 ms while the answer was read whole, the stop waiting for its reading and repair). From
// the press of 立即退出 to the process gone with the logout answered at once: about 0.1 s (by
// hand, the status menu with a visitor chatting, under Xvfb and openbox).

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"
#include "TestService.h"
#include "day/DayDesk.h"

namespace {

constexpr int kStopsPerWay = 3;
constexpr double kBudgetMs = 1000;

// ---------------------------------------------------------------- the X server

// A window on the screen: where it is, its name, and whether the window manager manages it.
struct Shown {
    xcb_window_t id = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::string name;
    bool managed = false;
};

class Screen {
public:
    explicit Screen(const std::string& display) {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_c)) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_clientList = Atom("_NET_CLIENT_LIST");
        m_wmName = Atom("_NET_WM_NAME");
        m_utf8 = Atom("UTF8_STRING");
        m_close = Atom("_NET_CLOSE_WINDOW");
    }
    ~Screen() {
        if (m_c) xcb_disconnect(m_c);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    bool Ok() const { return m_c && !xcb_connection_has_error(m_c); }

    // The viewable windows: those the window manager manages and the pop-ups beside them.
    std::vector<Shown> Windows() {
        std::vector<Shown> out;
        for (xcb_window_t w : Managed()) Add(w, true, out);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        if (!tree) return out;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool popup = a && a->override_redirect;
            std::free(a);
            if (popup) Add(children[i], false, out);
        }
        std::free(tree);
        return out;
    }

    // The window where it is now, viewable or not.
    std::optional<Shown> Find(xcb_window_t window) {
        std::vector<Shown> one;
        Add(window, false, one);
        if (one.empty()) return std::nullopt;
        return one.front();
    }

    // Asks the window manager to close the window, as its close button does.
    void AskToClose(xcb_window_t window) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = m_close;
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = 2;  // from a pager or a task bar
        xcb_send_event(m_c, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(m_c);
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : 0;
        std::free(r);
        return atom;
    }
    std::vector<xcb_window_t> Managed() {
        std::vector<xcb_window_t> out;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_root, m_clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (!r) return out;
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        out.assign(ids, ids + xcb_get_property_value_length(r) / 4);
        std::free(r);
        return out;
    }
    void Add(xcb_window_t w, bool managed, std::vector<Shown>& out) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable) return;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, w, m_root, 0, 0), nullptr);
        if (g && t) {
            Shown s{w, t->dst_x, t->dst_y, g->width, g->height, {}, managed};
            xcb_get_property_reply_t* n =
                xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_wmName, m_utf8, 0, 256), nullptr);
            if (n)
                s.name.assign(static_cast<const char*>(xcb_get_property_value(n)),
                              static_cast<size_t>(xcb_get_property_value_length(n)));
            std::free(n);
            out.push_back(s);
        }
        std::free(g);
        std::free(t);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_clientList = 0, m_wmName = 0, m_utf8 = 0, m_close = 0;
};

// The pointer moved and pressed through the X server's test extension, as a person's hand does.
class Hand {
public:
    explicit Hand(const std::string& display) {
        m_x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        m_xtst = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!m_x11 || !m_xtst) return;
        m_open = reinterpret_cast<OpenFn>(::dlsym(m_x11, "XOpenDisplay"));
        m_closeDisplay = reinterpret_cast<CloseFn>(::dlsym(m_x11, "XCloseDisplay"));
        m_flush = reinterpret_cast<CloseFn>(::dlsym(m_x11, "XFlush"));
        m_motion = reinterpret_cast<MotionFn>(::dlsym(m_xtst, "XTestFakeMotionEvent"));
        m_button = reinterpret_cast<ButtonFn>(::dlsym(m_xtst, "XTestFakeButtonEvent"));
        m_key = reinterpret_cast<ButtonFn>(::dlsym(m_xtst, "XTestFakeKeyEvent"));
        m_keycode = reinterpret_cast<KeycodeFn>(::dlsym(m_x11, "XKeysymToKeycode"));
        if (m_open && m_closeDisplay && m_flush && m_motion && m_button && m_key && m_keycode)
            m_display = m_open(display.c_str());
    }
    ~Hand() {
        if (m_display) m_closeDisplay(m_display);
        if (m_xtst) ::dlclose(m_xtst);
        if (m_x11) ::dlclose(m_x11);
    }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    bool Ok() const { return m_display != nullptr; }

    void MoveTo(int x, int y) {
        m_motion(m_display, -1, x, y, 0);
        m_flush(m_display);
    }
    // Over the spot, a moment for the hover, then the press; `pressed` is told at the press.
    void Click(int x, int y, const std::function<void()>& pressed = {}, unsigned button = 1) {
        MoveTo(x, y);
        QThread::msleep(150);
        if (pressed) pressed();
        m_button(m_display, button, 1, 0);
        m_flush(m_display);
        QThread::msleep(30);
        m_button(m_display, button, 0, 0);
        m_flush(m_display);
    }
    void RightClick(int x, int y) { Click(x, y, {}, 3); }
    // A key pressed and let go, by its key symbol.
    void Key(unsigned long keysym) {
        const unsigned code = m_keycode(m_display, keysym);
        m_key(m_display, code, 1, 0);
        m_flush(m_display);
        QThread::msleep(30);
        m_key(m_display, code, 0, 0);
        m_flush(m_display);
    }

private:
    using OpenFn = void* (*)(const char*);
    using CloseFn = int (*)(void*);
    using MotionFn = int (*)(void*, int, int, int, unsigned long);
    using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
    using KeycodeFn = unsigned char (*)(void*, unsigned long);
    void* m_x11 = nullptr;
    void* m_xtst = nullptr;
    void* m_display = nullptr;
    OpenFn m_open = nullptr;
    CloseFn m_closeDisplay = nullptr;
    CloseFn m_flush = nullptr;
    MotionFn m_motion = nullptr;
    ButtonFn m_button = nullptr;
    ButtonFn m_key = nullptr;
    KeycodeFn m_keycode = nullptr;
};

// A system tray on the private desk, as a desktop's panel holds one: it owns the tray selection
// and takes each icon that asks to dock into a strip of its own at the screen's lower right.
class Tray {
public:
    explicit Tray(const std::string& display) {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_strip = xcb_generate_id(m_c);
        const uint32_t values[] = {screen->white_pixel, 1,
                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_strip, screen->root,
                          static_cast<int16_t>(screen->width_in_pixels - 200),
                          static_cast<int16_t>(screen->height_in_pixels - 40), 200, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_c, m_strip);
        const xcb_atom_t selection = Atom("_NET_SYSTEM_TRAY_S0");
        m_opcode = Atom("_NET_SYSTEM_TRAY_OPCODE");
        m_xembed = Atom("_XEMBED");
        xcb_set_selection_owner(m_c, m_strip, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = screen->root;
        e.type = Atom("MANAGER");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = selection;
        e.data.data32[2] = m_strip;
        xcb_send_event(m_c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(m_c);
        m_thread = std::thread([this] { Serve(); });
    }
    ~Tray() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_c) xcb_disconnect(m_c);
    }
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;
    bool Ok() const { return m_thread.joinable(); }
    // The icons docked since the last Forget, in the order they came.
    std::vector<xcb_window_t> Icons() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_icons;
    }
    void Forget() {
        std::lock_guard<std::mutex> g(m_lock);
        m_icons.clear();
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : 0;
        std::free(r);
        return atom;
    }
    void Serve() {
        while (!m_stop) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_c);
            if (!event) {
                if (xcb_connection_has_error(m_c)) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (m->type == m_opcode && m->data.data32[1] == 0) Dock(m->data.data32[2]);
            }
            std::free(event);
        }
    }
    // The icon goes into the strip, 24 px on from the last, and is told it is embedded.
    void Dock(xcb_window_t icon) {
        std::lock_guard<std::mutex> g(m_lock);
        xcb_reparent_window(m_c, icon, m_strip, static_cast<int16_t>(8 + 24 * m_icons.size()), 9);
        const uint32_t size[] = {22, 22};
        xcb_configure_window(m_c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(m_c, icon);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = icon;
        e.type = m_xembed;
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = 0;  // embedded
        e.data.data32[3] = m_strip;
        xcb_send_event(m_c, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(m_c);
        m_icons.push_back(icon);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_strip = 0;
    xcb_atom_t m_opcode = 0, m_xembed = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<xcb_window_t> m_icons;
    std::thread m_thread;
};

// Waits for a window that was not on the screen in `before` and fits `wanted`.
std::optional<Shown> WaitForNew(Screen& screen, const std::vector<Shown>& before,
                                const std::function<bool(const Shown&)>& wanted, int limitMs = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        for (const Shown& s : screen.Windows()) {
            const bool old =
                std::any_of(before.begin(), before.end(), [&](const Shown& b) { return b.id == s.id; });
            if (!old && wanted(s)) return s;
        }
        QThread::msleep(10);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- one stop

enum class Way {
    StatusMenu,
    CloseQuestion,
    TrayMenu,
    LoginWindowClose,
    Terminate,
    Interrupt,
    HangUp,
    LargeAnswer
};

struct WayInfo {
    Way way;
    const char* name;
    bool needsScreen;
};

const WayInfo kWays[] = {
    {Way::StatusMenu, "the status menu's exit, then 立即退出", true},
    {Way::CloseQuestion, "the title bar's close, 退出程序, then 立即退出", true},
    {Way::TrayMenu, "the tray menu's 退出, then 立即退出", true},
    {Way::LoginWindowClose, "the window manager's close of the login window", true},
    {Way::Terminate, "a termination signal", false},
    {Way::Interrupt, "Ctrl+C (an interrupt signal)", false},
    {Way::HangUp, "a hang-up signal", false},
    {Way::LargeAnswer, "a termination signal while a 63.9 MB answer that does not read is read", false},
};

// A poll answer just under the 64 MiB an answer may have, of messages without the end tag: the
// program reads it, repairs it and reads it again before it skips it.
std::string LargeUnreadableAnswer() {
    const size_t bytes = 67000000;
    std::string answer = "<msgs>";
    answer.reserve(bytes);
    for (int i = 0; answer.size() < bytes - 80; ++i)
        answer +=
            "<msg tp=\"8001\" tm=\"" + std::to_string(9000 + i) + "\" name=\"abcdefghijklmnopqrstuvwxyz\"/>";
    return answer;
}

// Reads the program's output until it holds the text or the program ends.
bool WaitForOutput(QProcess& program, QByteArray& out, const QByteArray& text) {
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(text) && clock.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    return out.contains(text);
}

// The layout the hand knows, at scale 1: the status dot of the navigation bar's operator box at
// the main window's top left, the title bar's close button at its top right; the status list's
// rows (shadow 16 px, rows 30 px), the last one "退出系统"; in the exit question 立即退出 left of
// 取消, in the close question 退出程序 the second choice and 确认 left of 取消.
constexpr int kStatusDotX = 73, kStatusDotY = 55;
constexpr int kTitleCloseFromRight = 15, kTitleCloseY = 15;
constexpr int kListShadow = 16, kListRow = 30;
constexpr int kLeaveNowFromRight = 170, kLeaveNowFromBottom = 35;
constexpr int kExitChoiceX = 60, kExitChoiceY = 94;
constexpr int kConfirmFromRight = 170, kConfirmFromBottom = 36;

class Stop {
public:
    // `moment`: for the large answer, the stop's number, which sets how long after the answer
    // went out the signal comes.
    Stop(Way way, const QProcessEnvironment& env, const QString& home, Screen* screen, Hand* hand, Tray* tray,
         int moment = 0)
        : m_way(way),
          m_env(env),
          m_home(home),
          m_screen(screen),
          m_hand(hand),
          m_tray(tray),
          m_moment(moment) {}

    // The stop's wall time in ms from the press or the signal to the process gone; -1, said on
    // standard output, when a step failed.
    double Run() {
        testservice::Account alice;
        alice.companyId = "demo";
        alice.account = "alice";
        alice.operatorId = "op-alice";
        alice.name = "Alice";
        m_service.SetCompany("demo", "Demo");
        m_service.AddAccount(alice, "alice-pass");
        if (!m_service.Start()) return Failed("the stand-in did not start");
        QDir().mkpath(m_home + "/Config");
        std::ofstream(QString(m_home + "/Config/Config.ini").toStdString())
            << "[Server]\nVostrelUrls.0=" << m_service.BaseUrl() << "\n";
        const bool signIn = m_way != Way::LoginWindowClose;
        m_program.setProcessEnvironment(m_env);
        m_program.start(QStringLiteral(VOSTREL_EXE),
                        signIn ? QStringList{"--company", "demo", "--account", "alice"} : QStringList{});
        if (!m_program.waitForStarted(10000)) return Failed("the program did not start");
        const double ms = signIn ? SignedInStop() : LoginWindowStop();
        if (ms < 0) return ms;
        if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() != 0)
            return Failed("the program ended with code " + std::to_string(m_program.exitCode()));
        return ms;
    }

    // From the press that asked to exit to the exit question on the screen, where one showed.
    double askedMs = -1;

    ~Stop() {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

private:
    double Failed(const std::string& why) {
        std::printf("a stop by way %d failed: %s\n", static_cast<int>(m_way), why.c_str());
        return -1;
    }

    // From the clock's start to the process gone; -1 when it did not end.
    double EndedAfter() {
        const bool ended = m_program.waitForFinished(30000);
        const double ms = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
        return ended ? ms : Failed("the program did not end");
    }

    double SignedInStop() {
        QByteArray out;
        if (!WaitForOutput(m_program, out, "the main window is open"))
            return Failed("the program did not sign in: " + out.right(400).toStdString() +
                          m_program.readAllStandardError().right(400).toStdString());
        if (!m_service.WaitForRequest([](const auto& r) { return r.cmd == 303; }, std::chrono::seconds(30)))
            return Failed("the program did not poll");
        // A visitor chats with the operator: the exit asks about the chat first.
        testservice::VisitorProfile vera;
        vera.id = "v-vera";
        vera.name = "Vera";
        if (!m_service.Visitors().Arrive(vera) ||
            !m_service.Visitors().StartChat(vera.id, "op-alice", "hello") ||
            !m_service.WaitForRequest([](const auto& r) { return r.cmd == 3044; }, std::chrono::seconds(10)))
            return Failed("the visitor's chat did not reach the program");
        if (m_way == Way::LargeAnswer) return LargeAnswerStop();
        m_service.AddFault(
            testservice::FaultRule::Command(302, testservice::FaultKind::DelayOnly, 1).WithDelay(600000));
        double ms = -1;
        switch (m_way) {
            case Way::StatusMenu:
                ms = StatusMenuStop();
                break;
            case Way::CloseQuestion:
                ms = CloseQuestionStop();
                break;
            case Way::TrayMenu:
                ms = TrayMenuStop();
                break;
            case Way::Terminate:
                m_clock.start();
                m_program.terminate();
                ms = EndedAfter();
                break;
            case Way::Interrupt:
            case Way::HangUp:
                m_clock.start();
                ::kill(static_cast<pid_t>(m_program.processId()), m_way == Way::Interrupt ? SIGINT : SIGHUP);
                ms = EndedAfter();
                break;
            case Way::LoginWindowClose:
            case Way::LargeAnswer:
                break;
        }
        if (ms < 0) return ms;
        // The logout was sent before the program ended: the stand-in took its held rule.
        if (m_service.FaultCount() != 0) return Failed("no logout reached the stand-in");
        return ms;
    }

    // The signal 0, 100 or 200 ms after the answer went out, while the program reads it; the
    // logout is answered at once, so that the figure is what the reading adds to the stop.
    double LargeAnswerStop() {
        auto rule =
            testservice::FaultRule::Command(303, testservice::FaultKind::HttpStatus, 1).WithStatus(200);
        rule.body = LargeUnreadableAnswer();
        const size_t bytes = rule.body.size();
        const size_t from = m_service.RecordedRequests().size();
        m_service.AddFault(rule);
        const auto answered = m_service.WaitForRequest(
            [bytes](const auto& r) { return r.cmd == 303 && r.answerBody.size() == bytes; },
            std::chrono::seconds(30), from);
        if (!answered) return Failed("the large answer did not go out");
        m_service.ClearRecordedRequests();  // the stand-in's copy of it
        QThread::msleep(static_cast<unsigned long>(100 * (m_moment % 3)));
        m_clock.start();
        m_program.terminate();
        const double ms = EndedAfter();
        if (ms < 0) return ms;
        if (!m_service.WaitForRequest([](const auto& r) { return r.cmd == 302; }, std::chrono::seconds(1)))
            return Failed("no logout reached the stand-in");
        return ms;
    }

    std::optional<Shown> MainWindow() {
        std::optional<Shown> main;
        for (const Shown& s : m_screen->Windows())
            if (s.managed && s.name == "Vostrel" && (!main || s.w * s.h > main->w * main->h)) main = s;
        return main;
    }

    // Presses 立即退出 of the exit question once it shows; the stop's time from that press.
    double LeaveFromTheExitQuestion(const std::vector<Shown>& before) {
        const auto box = WaitForNew(*m_screen, before, [](const Shown& s) { return s.name == "退出系统"; });
        if (!box) return Failed("the exit question did not show");
        askedMs = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
        m_hand->Click(box->x + box->w - kLeaveNowFromRight, box->y + box->h - kLeaveNowFromBottom,
                      [this] { m_clock.start(); });
        return EndedAfter();
    }

    double StatusMenuStop() {
        const auto main = MainWindow();
        if (!main) return Failed("no main window on the screen");
        const std::vector<Shown> before = m_screen->Windows();
        // Over the operator's picture the dot becomes a button; its click opens the list.
        m_hand->MoveTo(main->x + kStatusDotX - 6, main->y + kStatusDotY - 6);
        QThread::msleep(150);
        m_hand->Click(main->x + kStatusDotX, main->y + kStatusDotY);
        const auto list = WaitForNew(*m_screen, before, [](const Shown& s) {
            return s.name == "ZCustomListBox" && s.h > 2 * kListShadow + kListRow;
        });
        if (!list) return Failed("the status list did not open");
        m_hand->Click(list->x + list->w / 2, list->y + list->h - kListShadow - kListRow / 2,
                      [this] { m_clock.start(); });
        return LeaveFromTheExitQuestion(before);
    }

    double CloseQuestionStop() {
        const auto main = MainWindow();
        if (!main) return Failed("no main window on the screen");
        const std::vector<Shown> before = m_screen->Windows();
        m_hand->Click(main->x + main->w - kTitleCloseFromRight, main->y + kTitleCloseY);
        // The close question carries its name as its title.
        const auto tips = WaitForNew(*m_screen, before, [&](const Shown& s) {
            return s.managed && s.name == "关闭提示" && s.w < main->w / 2;
        });
        if (!tips) return Failed("the close question did not show");
        m_hand->Click(tips->x + kExitChoiceX, tips->y + kExitChoiceY);
        m_hand->Click(tips->x + tips->w - kConfirmFromRight, tips->y + tips->h - kConfirmFromBottom,
                      [this] { m_clock.start(); });
        return LeaveFromTheExitQuestion(before);
    }

    double TrayMenuStop() {
        std::optional<Shown> icon;
        QElapsedTimer wait;
        wait.start();
        while (!icon && wait.elapsed() < 15000) {
            for (xcb_window_t w : m_tray->Icons())
                if (auto shown = m_screen->Find(w)) icon = shown;
            if (!icon) QThread::msleep(20);
        }
        if (!icon) return Failed("no tray icon docked");
        const std::vector<Shown> before = m_screen->Windows();
        const int x = icon->x + icon->w / 2, y = icon->y + icon->h / 2;
        m_hand->RightClick(x, y);
        // The menu opens at the pointer; the notice bubbles in that corner are lower.
        const auto menu = WaitForNew(*m_screen, before, [&](const Shown& s) {
            return !s.managed && s.h > 150 && s.x <= x + 10 && s.x + s.w >= x - 10;
        });
        if (!menu) return Failed("the tray menu did not open");
        QThread::msleep(100);
        m_hand->Key(0xff52);  // Up: the last item, 退出
        QThread::msleep(100);
        m_clock.start();
        m_hand->Key(0xff0d);  // Return
        return LeaveFromTheExitQuestion(before);
    }

    double LoginWindowStop() {
        const auto login = WaitForNew(
            *m_screen, {}, [](const Shown& s) { return s.managed && s.w > 200; }, 60000);
        if (!login) return Failed("the login window did not show");
        // The window's first paint before the close, as a person sees it first.
        QThread::msleep(500);
        m_clock.start();
        m_screen->AskToClose(login->id);
        return EndedAfter();
    }

    Way m_way;
    QProcessEnvironment m_env;
    QString m_home;
    Screen* m_screen;
    Hand* m_hand;
    Tray* m_tray;
    int m_moment;
    testservice::TestService m_service;
    QProcess m_program;
    QElapsedTimer m_clock;
};

QProcessEnvironment RunEnvironment(const QTemporaryDir& home, bool onScreen) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program, its page engine and the desktop's folders all inside the run's folder.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.insert(name, home.filePath(QString::fromLatin1(name)));
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_PASSWORD", "alice-pass");
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
    env.insert("QT_QPA_PLATFORM", onScreen ? "xcb" : "offscreen");
    env.remove("VOSTREL_LOG_STDERR");
    return env;
}

}  // namespace

int main(int argc, char** argv) {
    // Started under nohup, the hang-up signal would stay ignored in the programs it starts (as a
    // program started so keeps it): they get the signal's own action back.
    std::signal(SIGHUP, SIG_DFL);
    QCoreApplication app(argc, argv);
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The desk sets DISPLAY for the programs started on it.
    Quillmead::Vostrel::Day::DayDesk desk;
    const bool onScreen = desk.HasScreen() && desk.HasWindowManager();
    const std::string display = onScreen ? std::getenv("DISPLAY") : "";
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Hand> hand;
    std::unique_ptr<Tray> tray;
    if (onScreen) {
        screen = std::make_unique<Screen>(display);
        hand = std::make_unique<Hand>(display);
        tray = std::make_unique<Tray>(display);
    }
    const bool clicks = onScreen && screen->Ok() && hand->Ok() && tray->Ok();
    if (!clicks) std::printf("no X server with a window manager and its test extension: the signals only\n");
    for (const WayInfo& way : kWays) {
        if (way.needsScreen && !clicks) continue;
        std::vector<double> stops, asked;
        for (int i = 0; i < kStopsPerWay; ++i) {
            QTemporaryDir home;
            QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"),
                        home.filePath("Windows10Ex.qss"));
            if (tray) tray->Forget();
            Stop stop(way.way, RunEnvironment(home, clicks), home.path(), screen.get(), hand.get(),
                      tray.get(), i);
            const double ms = stop.Run();
            if (ms < 0) {
                std::printf("%s: a run did not stop cleanly\n", way.name);
                return 1;
            }
            stops.push_back(ms);
            if (stop.askedMs >= 0) asked.push_back(stop.askedMs);
        }
        if (!asked.empty())
            std::printf(
                "  the exit question showed %.0f ms after the press that asked to exit (slowest of %zu)\n",
                *std::max_element(asked.begin(), asked.end()), asked.size());
        const double slowest = *std::max_element(stops.begin(), stops.end());
        benchratio::PrintRatio(
            std::string("stop by ") + way.name + ", slowest of " + std::to_string(kStopsPerWay), slowest,
            "the second a stop may take", kBudgetMs, "ms", 1, slowest / kBudgetMs);
    }
    return benchratio::ExitCode();
}
