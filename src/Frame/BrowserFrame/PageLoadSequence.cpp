#include "Frame/BrowserFrame/PageLoadSequence.h"

#include <QTimer>
#include <QWebEnginePage>

namespace Quillmead::Vostrel {

namespace {

// The stop of a load the engine does not report ended holds the next one back at most this long.
constexpr int kStopReportMs = 2000;

}  // namespace

void LoadInMainFrame(QWebEnginePage* page, const QUrl& url) {
    if (!page) return;
    auto* sequence = page->findChild<detail::PageLoadSequence*>(QString(), Qt::FindDirectChildrenOnly);
    if (!sequence) sequence = new detail::PageLoadSequence(page);
    sequence->Load(url);
}

namespace detail {

PageLoadSequence::PageLoadSequence(QWebEnginePage* page) : QObject(page), m_page(page) {
    connect(page, &QWebEnginePage::loadingChanged, this, &PageLoadSequence::OnLoading);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &PageLoadSequence::Ended);
}

void PageLoadSequence::Load(const QUrl& url) {
    if (!m_page) return;
    if (!UnderWay()) {
        Start(url);
        return;
    }
    const bool first = !m_hasWaiting;
    m_hasWaiting = true;
    m_waiting = url;
    if (!first) return;
    m_page->triggerAction(QWebEnginePage::Stop);
    const int stop = ++m_stops;
    QTimer::singleShot(kStopReportMs, this, [this, stop] {
        if (m_hasWaiting && stop == m_stops) Start(m_waiting);
    });
}

bool PageLoadSequence::UnderWay() const {
    // A load asked and not yet begun (a new page's first) is replaced by the next at once.
    return m_started || m_startQueued;
}

void PageLoadSequence::Start(const QUrl& url) {
    m_hasWaiting = false;
    m_startQueued = false;
    if (m_page) m_page->load(url);
}

void PageLoadSequence::OnLoading(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_started = true;
        return;
    }
    Ended();
}

void PageLoadSequence::Ended() {
    m_started = false;
    if (!m_hasWaiting || m_startQueued) return;
    // Once the engine is done with the report: the waiting load counts as under way meanwhile.
    m_startQueued = true;
    QTimer::singleShot(0, this, [this] {
        if (m_hasWaiting) Start(m_waiting);
        m_startQueued = false;
    });
}

}  // namespace detail
}  // namespace Quillmead::Vostrel
