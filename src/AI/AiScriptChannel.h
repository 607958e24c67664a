#pragma once
// The AI window's script channel: scripts for the assistant page wait while the page loads and
// run in the order they were added once it has said "loaded", or at the latest 30 s after the
// load began. Elapsed time is measured on a monotonic clock that tests may replace.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class AiScriptChannel {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kLoadWindow{30000};

    // No clock: std::chrono::steady_clock::now.
    explicit AiScriptChannel(Clock clock = {});

    // The first load of the page has been asked for; later calls change nothing.
    void BeginLoad();
    bool LoadStarted() const { return m_loadStart.has_value(); }
    // A reload the operator asked for from the page's menu: loading again from now.
    void RestartLoad();
    // The page reported "loaded".
    void MarkLoaded() { m_pageLoaded = true; }
    bool PageLoaded() const { return m_pageLoaded; }

    // Not loaded, and either no load begun or at most 30000 ms since it began.
    bool StillLoading() const;
    // True: run the script now. False: it was queued.
    bool Add(const std::string& script);
    // The queued scripts, oldest first, once the page no longer counts as loading (the queue is
    // then empty); nothing while it still loads.
    std::vector<std::string> TakeReady();
    bool HasQueued() const { return !m_queue.empty(); }

private:
    std::chrono::steady_clock::time_point Now() const;

    Clock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_loadStart;
    bool m_pageLoaded = false;
    std::vector<std::string> m_queue;
};

}  // namespace Quillmead::Vostrel
