#pragma once
// What the day's benchmark takes of a run (VOSTREL_DAY_FIGURES names the file the figures go
// to): the pages' own render times, read from each page's navigation timing once it has loaded
// (from the end of its answer to the end of its load event: parsing, scripts, layout, the first
// paint's work; the fetch is the stand-in's round trip, counted there), and the memory of the
// program with its engine processes.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "bench/BenchResident.h"

namespace Quillmead::Vostrel::Day {

inline std::string FiguresFile() {
    return qEnvironmentVariable("VOSTREL_DAY_FIGURES").toStdString();
}

// Follows every page view the program makes and sums the render time of each load. The views
// are looked for once the event loop comes back after widgets were made (a view's load ends
// later than that), and every quarter second besides: a look goes through every widget, and
// looking every 20 ms took 60 ms of the day.
class PageRenderClock : public QObject {
public:
    PageRenderClock() {
        m_scan.setInterval(250);
        QObject::connect(&m_scan, &QTimer::timeout, this, [this] { Scan(); });
        m_scan.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PageRenderClock() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && !m_scanQueued && watched->isWidgetType()) {
            m_scanQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_scanQueued = false;
                Scan();
            });
        }
        return false;
    }
    double RenderMs() const { return *m_ms; }
    double FetchMs() const { return *m_fetchMs; }
    int Loads() const { return *m_loads; }

private:
    void Scan() {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* view = qobject_cast<QWebEngineView*>(w);
            if (!view || !view->page() || view->page()->property(kFollowed).isValid()) continue;
            QWebEnginePage* page = view->page();
            page->setProperty(kFollowed, true);
            std::shared_ptr<double> ms = m_ms;
            std::shared_ptr<int> loads = m_loads;
            std::shared_ptr<double> fetch = m_fetchMs;
            QPointer<QWebEnginePage> watched = page;
            QObject::connect(page, &QWebEnginePage::loadFinished, this, [watched, ms, fetch, loads](bool ok) {
                if (!ok || !watched) return;
                // From the navigation's start to the end of its answer (the engine's fetch), and
                // from there to the end of the load event (the page's own work).
                watched->runJavaScript(
                    QStringLiteral("(function(){var n=performance.getEntriesByType('navigation')[0];"
                                   "return n&&n.loadEventEnd>0?[n.responseEnd-n.startTime,"
                                   "n.loadEventEnd-n.responseEnd]:[];})()"),
                    [ms, fetch, loads](const QVariant& v) {
                        const QVariantList t = v.toList();
                        if (t.size() != 2) return;
                        *fetch += t[0].toDouble();
                        *ms += t[1].toDouble();
                        ++*loads;
                    });
            });
        }
    }

    static constexpr const char* kFollowed = "vostrelDayRenderClock";
    QTimer m_scan;
    bool m_scanQueued = false;
    std::shared_ptr<double> m_ms = std::make_shared<double>(0);
    std::shared_ptr<double> m_fetchMs = std::make_shared<double>(0);
    std::shared_ptr<int> m_loads = std::make_shared<int>(0);
};

}  // namespace Quillmead::Vostrel::Day
