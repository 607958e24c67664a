#pragma once
// Brings the page engine up behind the first window: once the login window has been painted (or
// the command-line sign-in has begun) the page module is loaded and the engine started from the
// event loop, so the program shows its first window without mapping the engine and the engine
// is ready long before the main window needs it. When the program needs the pages, Require
// finishes what is not done yet, or says why it cannot. The engine is shut down before the
// application object goes.
//
// With VOSTREL_BENCH_MARK_SHOWN set, each step prints a line on standard output:
//   first window painted
//   page engine mapped at first window: no
//   page engine loaded in <n> ms
//   page engine started in <n> ms
//   page engine failed: <reason>

#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace Quillmead::Vostrel {

class IPageEngine;

class PageEngineStart : public QObject {
public:
    explicit PageEngineStart(std::string cacheDir);
    ~PageEngineStart() override;

    // Loads and starts the engine from the event loop once `window`'s first paint is done (or a
    // second after it was shown, if it is never painted); `first`, when given, runs in that step
    // before the engine's load.
    void BeginAfterShown(QWidget* window, std::function<void()> first = {});
    // Loads and starts the engine from the event loop, soon.
    void Begin();
    // The engine, loaded and started now if it is not yet; null with the operator's message in
    // `message` when it cannot be.
    IPageEngine* Require(std::string& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void Start();
    static void Mark(const std::string& line);

    std::string m_cacheDir;
    QWidget* m_window = nullptr;
    std::function<void()> m_first;
    bool m_begun = false;
};

}  // namespace Quillmead::Vostrel
