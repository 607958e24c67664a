#include "Frame/BrowserFrame/PageFrameWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>
#include <string>
#include <vector>

#include "runtime/Loger.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {

namespace {

// In the application world, which the pages' own scripts do not see: the probe of the current
// document asks for two animation frames, so that the frame after the request (which holds what
// the document shows now) has been committed once the second one runs. Answers the request's
// number, or -1 when the document was already seen drawn.
const char* const kAsk = R"((function () {
  var p = window.__vostrelFrameProbe;
  if (!p) p = window.__vostrelFrameProbe = {asked: 0, framed: 0, seen: false};
  if (p.seen) return -1;
  var k = ++p.asked;
  requestAnimationFrame(function () {
    requestAnimationFrame(function () { if (p.framed < k) p.framed = k; });
  });
  return k;
})())";
const char* const kPoll = "window.__vostrelFrameProbe ? window.__vostrelFrameProbe.framed : 0";
const char* const kSeen = "if (window.__vostrelFrameProbe) window.__vostrelFrameProbe.seen = true;";

constexpr int kPollMs = 4;
// How long a view stays unpainted before what it shows counts as its last frame: after the
// requested frames ran (it was drawn before the request), and after a paint while the page runs
// no animation frames at all (the engine draws some pages without them; a busy renderer only
// runs them late, so this one is longer).
constexpr int kSettleMs = 120;
constexpr int kStallMs = 400;
// A paint after the requested frames ran may still show the frame before them (a loaded machine
// delivers the new one a paint later): the view counts as drawn once no paint followed for this
// long.
constexpr int kQuietMs = 30;
// A grab's wait ends as soon as its pages are seen drawn; the limit is for a renderer that a
// loaded machine holds back.
constexpr int kGrabLimitMs = 5000;

struct Probe {
    QPointer<QWebEnginePage> page;
    QPointer<QWidget> surface;
    int asked = 0;  // the request's number once answered
    bool framed = false;
    int paints = 0;  // of the surface since the answer, and again since the frames ran
    bool done = false;
};

class FrameWait : public QObject {
public:
    std::vector<Probe> probes;
    QEventLoop loop;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        for (size_t i = 0; i < probes.size(); ++i) {
            Probe& p = probes[i];
            if (p.surface != watched || p.done || p.asked <= 0) continue;
            if (p.framed) {
                const int after = ++p.paints;
                QTimer::singleShot(kQuietMs, this, [this, i, after] {
                    if (probes[i].paints == after) Finish(i);
                });
                continue;
            }
            const int paints = ++p.paints;
            QTimer::singleShot(kStallMs, this, [this, i, paints] {
                if (!probes[i].framed && probes[i].paints == paints) Finish(i);
            });
        }
        return false;
    }

    void Ask(size_t i) {
        QPointer<FrameWait> self(this);
        probes[i].page->runJavaScript(QString::fromLatin1(kAsk), QWebEngineScript::ApplicationWorld,
                                      [self, i](const QVariant& answer) {
                                          if (self) self->Asked(i, answer.isValid() ? answer.toInt() : 0);
                                      });
    }

    void Asked(size_t i, int number) {
        if (number <= 0) {
            // Seen drawn before, or no document answered.
            probes[i].done = true;
            Quit();
            return;
        }
        probes[i].asked = number;
        Poll(i);
    }

    void Poll(size_t i) {
        Probe& p = probes[i];
        if (p.done) return;
        if (!p.page) return Finish(i);
        QPointer<FrameWait> self(this);
        p.page->runJavaScript(QString::fromLatin1(kPoll), QWebEngineScript::ApplicationWorld,
                              [self, i](const QVariant& answer) {
                                  if (self) self->Polled(i, answer.toInt());
                              });
    }

    void Polled(size_t i, int framed) {
        Probe& p = probes[i];
        if (p.done) return;
        if (framed < p.asked) {
            QTimer::singleShot(kPollMs, this, [this, i] { Poll(i); });
            return;
        }
        p.framed = true;
        p.paints = 0;
        QTimer::singleShot(kSettleMs, this, [this, i] { Finish(i); });
    }

    // Drawn: the document is not asked again while it stays (a loading one is).
    void Finish(size_t i) {
        Probe& p = probes[i];
        if (p.done) return;
        p.done = true;
        if (p.page && !p.page->isLoading())
            p.page->runJavaScript(QString::fromLatin1(kSeen), QWebEngineScript::ApplicationWorld);
        Quit();
    }

    void Quit() {
        for (const Probe& p : probes)
            if (!p.done) return;
        loop.quit();
    }
};

// The widget a view draws its page into.
QWidget* Surface(QWebEngineView* view) {
    QWidget* proxy = view->focusProxy();
    if (proxy && proxy->parentWidget() == view) return proxy;
    const auto children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.front();
}

void GrabWait(QWidget* widget) {
    WaitForPageFrames(widget, kGrabLimitMs);
}

}  // namespace

int WaitForPageFrames(QWidget* widget, int limitMs) {
    if (!widget || !widget->isVisible()) return 0;
    QList<QWebEngineView*> views = widget->findChildren<QWebEngineView*>();
    if (auto* self = qobject_cast<QWebEngineView*>(widget)) views.prepend(self);
    FrameWait wait;
    for (QWebEngineView* view : views) {
        QWebEnginePage* page = view->page();
        // A page still loading shows what it has committed so far, and is waited for too.
        if (!view->isVisible() || !page || page->url().isEmpty()) continue;
        QWidget* surface = Surface(view);
        if (!surface || !surface->isVisible()) continue;
        Probe probe;
        probe.page = page;
        probe.surface = surface;
        wait.probes.push_back(probe);
    }
    if (wait.probes.empty()) return 0;
    for (const Probe& p : wait.probes) p.surface->installEventFilter(&wait);
    for (size_t i = 0; i < wait.probes.size(); ++i) wait.Ask(i);
    QTimer::singleShot(limitMs, &wait.loop, &QEventLoop::quit);
    wait.loop.exec();
    int left = 0;
    for (const Probe& p : wait.probes) left += p.done ? 0 : 1;
    if (left > 0)
        LOG_INFO(VPOS,
                 std::to_string(left) + " page view(s) not seen drawn in " + std::to_string(limitMs) + " ms");
    return left;
}

void InstallPageFrameWait() {
    LayoutCheck::SetGrabWait(&GrabWait);
}

}  // namespace Quillmead::Vostrel
