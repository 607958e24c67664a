#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/PageFrameWait.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using webtest::App;
using webtest::PageUrl;

// A window with a caption above a page view, as the panes hold their pages.
struct PageWindow {
    QWidget window;
    QLabel* caption = new QLabel(QStringLiteral("Records"), &window);
    QWebEngineView* view = new QWebEngineView(&window);

    PageWindow() {
        view->setPage(new QWebEnginePage(GetBrowserProfile(), view));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(caption);
        layout->addWidget(view, 1);
        window.resize(320, 240);
        window.show();
    }
    // Loads the page in `colour` and returns as soon as the page says it has loaded.
    bool Load(const char* colour) {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(QUrl(PageUrl("painted.html") + QStringLiteral("?c=") + QLatin1String(colour)));
        return loaded.wait(20000) && loaded.front().front().toBool();
    }
    // The colour the grab's PNG shows in the middle of the page view.
    QRgb GrabbedMiddle(const QString& state) {
        const QImage png(LayoutCheck::Grab(&window, state));
        const QPoint middle = view->mapTo(&window, view->rect().center());
        return png.isNull() ? 0 : png.pixel(middle * png.width() / window.width()) & 0xffffff;
    }
};

// The engine's set-up fills the grab's wait, and a grab taken the moment a page has loaded shows
// the page, again once the page loads anew in another colour.
TEST(PageFrameWait, AGrabShowsThePageItsWindowHasJustLoaded) {
    App();
    ASSERT_NE(LayoutCheck::CurrentGrabWait(), nullptr);
    PageWindow w;
    ASSERT_TRUE(w.Load("2a9d5c"));
    EXPECT_EQ(w.GrabbedMiddle("page-frame-green"), 0x2a9d5cu);
    ASSERT_TRUE(w.Load("1f6fb2"));
    EXPECT_EQ(w.GrabbedMiddle("page-frame-blue"), 0x1f6fb2u);
    EXPECT_EQ(WaitForPageFrames(&w.window, 5000), 0) << "a page seen drawn stays drawn";
}

// Where no loaded page is shown, the wait returns at once.
TEST(PageFrameWait, NoShownLoadedPageIsNotWaitedFor) {
    App();
    const struct {
        const char* name;
        std::function<void(PageWindow&)> arrange;
        bool grabView;
    } cases[] = {
        {"a window without page view",
         [](PageWindow& w) {
             delete w.view;
             w.view = nullptr;
         },
         false},
        {"a page view never loaded", [](PageWindow&) {}, false},
        {"a hidden page view",
         [](PageWindow& w) {
             ASSERT_TRUE(w.Load("2a9d5c"));
             w.view->hide();
         },
         false},
        {"a hidden window",
         [](PageWindow& w) {
             ASSERT_TRUE(w.Load("2a9d5c"));
             w.window.hide();
         },
         false},
        {"the caption beside a loaded page", [](PageWindow& w) { ASSERT_TRUE(w.Load("2a9d5c")); }, true},
    };
    for (const auto& c : cases) {
        PageWindow w;
        c.arrange(w);
        // A wait runs the event loop, and with it what was posted before it.
        bool posted = false;
        QTimer::singleShot(0, &w.window, [&] { posted = true; });
        EXPECT_EQ(WaitForPageFrames(c.grabView ? static_cast<QWidget*>(w.caption) : &w.window, 5000), 0)
            << c.name;
        EXPECT_FALSE(posted) << c.name << ": not waited for";
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
