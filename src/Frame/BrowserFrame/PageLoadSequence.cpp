#include "Frame/BrowserFrame/PageLoadSequence.h"

#include <QTimer>
#include <QWebEnginePage>
#include <utility>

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

bool LoadsOrShows(const QWebEnginePage* page, const QUrl& url) {
    if (!page) return false;
    const auto* sequence =
        page->findChild<const detail::PageLoadSequence*>(QString(), Qt::FindDirectChildrenOnly);
    return sequence && sequence->LoadsOrShows(url);
}

void WhenLoadHasEnded(QWebEnginePage* page, QObject* context, std::function<void()> then) {
    auto* sequence =
        page ? page->findChild<detail::PageLoadSequence*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (sequence && sequence->Pending()) {
        sequence->WhenEnded(context, std::move(then));
        return;
    }
    QTimer::singleShot(0, context, std::move(then));
}

namespace detail {

PageLoadSequence::PageLoadSequence(QWebEnginePage* page) : QObject(page), m_page(page) {
    connect(page, &QWebEnginePage::loadingChanged, this, &PageLoadSequence::OnLoading);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_lost = true;
        m_asked = false;
        Ended();
    });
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

bool PageLoadSequence::LoadsOrShows(const QUrl& url) const {
    if (m_hasWaiting) return m_waiting == url;
    return !m_lost && m_current == url;
}

void PageLoadSequence::WhenEnded(QObject* context, std::function<void()> then) {
    m_whenEnded.emplace_back(context, std::move(then));
}

bool PageLoadSequence::UnderWay() const {
    // A load asked and not yet begun (a new page's first) is replaced by the next at once.
    return m_started || m_startQueued;
}

void PageLoadSequence::Start(const QUrl& url) {
    m_hasWaiting = false;
    m_startQueued = false;
    m_current = url;
    m_lost = false;
    m_asked = true;
    if (m_page) m_page->load(url);
}

void PageLoadSequence::OnLoading(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_started = true;
        // The page's own navigations and reloads count as well as the program's loads; the
        // program's keeps the address it was asked with.
        if (!std::exchange(m_asked, false)) m_current = info.url();
        m_lost = false;
        return;
    }
    m_asked = false;
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) m_lost = true;
    Ended();
}

void PageLoadSequence::RunWhenEnded() {
    // After the engine's report, as queued calls.
    for (auto& [context, then] : std::exchange(m_whenEnded, {}))
        if (context) QTimer::singleShot(0, context.data(), std::move(then));
}

void PageLoadSequence::Ended() {
    m_started = false;
    if (!m_hasWaiting) RunWhenEnded();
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
