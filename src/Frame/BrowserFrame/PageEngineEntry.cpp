// The page module's entry: the engine object the program reaches the pages through.

#include <type_traits>

#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "Frame/BrowserFrame/MainWindowMaker.h"
#include "agent/AgentFaces.h"

namespace Quillmead::Vostrel {

namespace {

// A static inside the function exists by the first call, so the maker can be handed in during the
// module's loading, whatever order its static objects are built in.
MainWindowMaker& Maker() {
    static MainWindowMaker maker = nullptr;
    return maker;
}

class PageEngine final : public IPageEngine {
public:
    bool Start(const std::string& cacheDir) override {
        // Marked before the attempt, so a failed start is not repeated. Shutdown leaves the mark
        // set: a Start after it returns false and builds no second profile.
        if (!m_tried) {
            m_tried = true;
            m_started = InitBrowserEngine(cacheDir);
        }
        return m_started;
    }
    bool Started() const override { return m_started; }
    void Shutdown() override {
        if (m_started) ShutdownBrowserEngine();
        m_started = false;
    }
    QWidget* OpenMainWindow(const AgentFaces& agent, std::function<void(int code)> onEnd) override {
        if (!m_started || !Maker()) return nullptr;
        return Maker()(agent, std::move(onEnd));
    }

private:
    bool m_tried = false;
    bool m_started = false;
};

}  // namespace

void SetMainWindowMaker(MainWindowMaker maker) {
    Maker() = maker;
}

}  // namespace Quillmead::Vostrel

extern "C" __attribute__((visibility("default"))) Quillmead::Vostrel::IPageEngine* VostrelPageEngine(
    int version) {
    // The loader casts a bare symbol address to PageEngineEntry, so a changed signature has to
    // fail here, at compile time.
    static_assert(std::is_same_v<decltype(&VostrelPageEngine), Quillmead::Vostrel::PageEngineEntry>);
    if (version != Quillmead::Vostrel::kPageEngineVersion) return nullptr;
    static Quillmead::Vostrel::PageEngine engine;
    return &engine;
}
