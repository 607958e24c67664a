#include "app/PageEngineStart.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "Frame/BrowserFrame/Loader/PageEngineLoader.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

PageEngineStart::PageEngineStart(std::string cacheDir) : m_cacheDir(std::move(cacheDir)) {}

PageEngineStart::~PageEngineStart() {
    if (m_window) m_window->removeEventFilter(this);
    if (IPageEngine* engine = GetPageEngine()) engine->Shutdown();
}

void PageEngineStart::Mark(const std::string& line) {
    if (!qEnvironmentVariableIsSet("VOSTREL_BENCH_MARK_SHOWN")) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void PageEngineStart::BeginAfterShown(QWidget* window, std::function<void()> first) {
    m_window = window;
    m_first = std::move(first);
    window->installEventFilter(this);
}

bool PageEngineStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return false;
    if (event->type() == QEvent::Show) {
        // A window that is shown but never painted (minimised, covered) still gets its engine.
        QTimer::singleShot(1000, this, [this] { Begin(); });
    } else if (event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        m_window = nullptr;
        // Queued: the paint under way, the window's children included, completes first.
        QTimer::singleShot(0, this, [this] {
            Mark("first window painted");
            Begin();
        });
    }
    return false;
}

void PageEngineStart::Begin() {
    if (m_begun) return;
    m_begun = true;
    if (std::function<void()> first = std::exchange(m_first, {})) first();
    // Load and start are separate steps, so the window's events are handled between the two.
    QTimer::singleShot(0, this, [this] {
        Mark(std::string("page engine mapped at first window: ") +
             (IsLibraryMapped("libQt6WebEngineCore") ? "yes" : "no"));
        Load();
        QTimer::singleShot(0, this, [this] { Start(); });
    });
}

void PageEngineStart::Load() {
    if (GetPageEngine()) return;
    QElapsedTimer clock;
    clock.start();
    std::string error;
    if (LoadPageEngine(&error))
        Mark("page engine loaded in " + std::to_string(clock.elapsed()) + " ms");
    else
        Mark("page engine failed: " + error);
}

void PageEngineStart::Start() {
    IPageEngine* engine = GetPageEngine();
    if (!engine || engine->Started()) return;
    QElapsedTimer clock;
    clock.start();
    if (engine->Start(m_cacheDir))
        Mark("page engine started in " + std::to_string(clock.elapsed()) + " ms");
    else
        Mark("page engine failed: the browser engine did not start");
}

IPageEngine* PageEngineStart::Require(std::string& message) {
    message.clear();
    std::string error;
    IPageEngine* engine = LoadPageEngine(&error);
    if (!engine) {
        message = "The program cannot show its pages: " + error + ". Install the program again.";
        return nullptr;
    }
    if (!engine->Start(m_cacheDir)) {
        message = "The program cannot show its pages: the browser engine did not start.";
        return nullptr;
    }
    return engine;
}

}  // namespace Quillmead::Vostrel
