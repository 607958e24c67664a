#pragma once
// The program's loads of a page's main frame, one after another.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>

class QWebEnginePage;

namespace Quillmead::Vostrel {

// Loads `url` in the page's main frame. A load asked while another is under way (the
// program's or the page's own) stops that one and starts once the engine has reported it
// stopped: the engine reports two loads of a page that overlap as one load that stopped, and
// the later load's end would never be told to those waiting for it.
void LoadInMainFrame(QWebEnginePage* page, const QUrl& url);

namespace detail {

// One page's sequence of loads; a child of the page.
class PageLoadSequence : public QObject {
    Q_OBJECT
public:
    explicit PageLoadSequence(QWebEnginePage* page);
    void Load(const QUrl& url);

private:
    bool UnderWay() const;
    void Start(const QUrl& url);
    void OnLoading(const QWebEngineLoadingInfo& info);
    void Ended();

    QPointer<QWebEnginePage> m_page;
    bool m_started = false;      // the engine reported a load started and not yet its end
    bool m_startQueued = false;  // the waiting load starts once the engine's report is done
    bool m_hasWaiting = false;
    QUrl m_waiting;   // the address asked for last while a load was under way
    int m_stops = 0;  // the stops asked for a waiting load, counted
};

}  // namespace detail
}  // namespace Quillmead::Vostrel
