#pragma once
// The program's loads of a page's main frame, one after another.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <functional>
#include <utility>
#include <vector>

class QWebEnginePage;

namespace Quillmead::Vostrel {

// Loads `url` in the page's main frame. A load asked while another is under way (the
// program's or the page's own) stops that one and starts once the engine has reported it
// stopped: the engine reports two loads of a page that overlap as one load that stopped, and
// the later load's end would never be told to those waiting for it.
void LoadInMainFrame(QWebEnginePage* page, const QUrl& url);
// True when the page's main frame is loading `url` (asked through LoadInMainFrame, waiting or
// under way) or shows it from a load that did not fail or stop: a load of it would repeat that.
bool LoadsOrShows(const QWebEnginePage* page, const QUrl& url);
// Runs `then` (on `context`'s thread, not after `context` is gone) once the engine has ended
// the page's load asked through LoadInMainFrame (its answer is in and drawn, or the load failed
// or stopped); at the next turn of the event loop when no such load is asked or under way.
void WhenLoadHasEnded(QWebEnginePage* page, QObject* context, std::function<void()> then);

namespace detail {

// One page's sequence of loads; a child of the page.
class PageLoadSequence : public QObject {
    Q_OBJECT
public:
    explicit PageLoadSequence(QWebEnginePage* page);
    void Load(const QUrl& url);
    bool LoadsOrShows(const QUrl& url) const;
    bool Pending() const { return m_asked || m_started || m_hasWaiting || m_startQueued; }
    void WhenEnded(QObject* context, std::function<void()> then);

private:
    bool UnderWay() const;
    void Start(const QUrl& url);
    void OnLoading(const QWebEngineLoadingInfo& info);
    void Ended();
    void RunWhenEnded();

    QPointer<QWebEnginePage> m_page;
    bool m_started = false;      // the engine reported a load started and not yet its end
    bool m_startQueued = false;  // the waiting load starts once the engine's report is done
    bool m_hasWaiting = false;
    QUrl m_waiting;        // the address asked for last while a load was under way
    int m_stops = 0;       // the stops asked for a waiting load, counted
    QUrl m_current;        // the address of the load under way or of the last one that ended
    bool m_lost = true;    // that load failed or stopped (or none was asked)
    bool m_asked = false;  // the program's load is started and the engine has not reported it
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_whenEnded;
};

}  // namespace detail
}  // namespace Quillmead::Vostrel
