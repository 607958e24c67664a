/*
 * Runs LayoutCheck over small windows built by hand and compares the fault strings it returns with
 * the ones expected. The table test and the work-area test take the same path: build a window,
 * show it, let pending events run, then call Check, which reports a window that was never shown as
 * a fault of its own. Object names matter here because the faults name a widget by its path of
 * class and name. Marks that excuse a widget are set before Check runs. The grab tests read the
 * written PNG back, and the last one also changes a process-wide hook that it must put back to
 * null.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

#include "tests/forms/TestApp.h"
#include "ui/LayoutCheck.h"

namespace {

// Puts one fault on each line, so a failed expectation shows the whole list and not just a wrong
// count.
QString Joined(const QStringList& faults) {
    return faults.join(QLatin1Char('\n'));
}

// A 200 x 120 window; the case places its widgets by hand.
struct Fixture {
    const char* name;
    // Runs before the window is shown, so the children made here appear with it; a child added to
    // a visible window would stay hidden until shown itself.
    std::function<void(QWidget&)> build;
    // Part of the one fault expected; null for a window without fault.
    const char* fault;
};

// A row may cause one fault at most, so its widgets must be sound in every respect but the one
// under test. Expected texts stop before sizes that depend on the font, as in "caption is". The
// quoted caption is shortened: the long label's text appears as its first 24 characters and "...".
const Fixture kFixtures[] = {
    {"laid-out form",
     [](QWidget& w) {
         auto* layout = new QVBoxLayout(&w);
         layout->addWidget(new QLabel("Company", &w));
         layout->addWidget(new QCheckBox("Remember", &w));
         layout->addWidget(new QPushButton("Sign in", &w));
     },
     nullptr},
    {"zero height",
     [](QWidget& w) {
         auto* b = new QPushButton("Status", &w);
         b->setObjectName("AdvPanelStatus");
         b->setGeometry(10, 10, 120, 0);
     },
     "QWidget#window/QPushButton#AdvPanelStatus \"Status\": size 120x0"},
    {"outside the parent",
     [](QWidget& w) {
         auto* panel = new QWidget(&w);
         panel->setObjectName("panel");
         panel->setGeometry(0, 0, 100, 60);
         auto* b = new QPushButton("Go", panel);
         b->setObjectName("eye");
         // The button spans 80 to 110 across in a panel 100 wide, so it sticks out by 10 px, yet
         // it is well inside the 200 px window. The direct parent is what counts.
         b->setGeometry(80, 10, 30, 24);
     },
     "QWidget#window/QWidget#panel/QPushButton#eye \"Go\": 80,10 30x24 lies outside its parent (100x60)"},
    {"siblings overlap",
     [](QWidget& w) {
         auto* a = new QLabel("A", &w);
         a->setObjectName("a");
         a->setGeometry(10, 10, 60, 20);
         auto* b = new QLabel("B", &w);
         b->setObjectName("b");
         // The first label covers 10 to 70 across and 10 to 30 down, this one 50 to 110 and 20 to
         // 40. They share 50 to 70 by 20 to 30, hence 20x10. The pair is reported once, under the
         // label made first.
         b->setGeometry(50, 20, 60, 20);
     },
     "QWidget#window/QLabel#a \"A\": overlaps QWidget#window/QLabel#b \"B\" by 20x10"},
    {"a panel holding a sibling wholly",
     [](QWidget& w) {
         (new QWidget(&w))->setGeometry(0, 0, 200, 60);
         (new QLabel("over", &w))->setGeometry(10, 10, 60, 20);
     },
     nullptr},
    {"an overlap the window means",
     [](QWidget& w) {
         (new QPushButton("Login", &w))->setGeometry(10, 10, 100, 30);
         auto* badge = new QLabel(&w);
         badge->setGeometry(100, 5, 16, 16);
         // The badge and the button share 10 x 11 px and neither holds the other, so the rule for
         // a wholly held sibling does not excuse them; this mark does.
         LayoutCheck::AllowOverlap(badge);
     },
     nullptr},
    {"push button cuts its caption",
     [](QWidget& w) { (new QPushButton("Test the proxy now", &w))->setGeometry(10, 10, 40, 18); },
     "QPushButton \"Test the proxy now\": caption is"},
    {"check box cuts its caption",
     [](QWidget& w) { (new QCheckBox("Remember the password", &w))->setGeometry(10, 10, 60, 20); },
     "QCheckBox \"Remember the password\": caption is"},
    {"label cuts its text",
     [](QWidget& w) { (new QLabel("A notice far wider than this", &w))->setGeometry(10, 10, 50, 20); },
     "QLabel \"A notice far wider than ...\": text is"},
    {"label too low for its line", [](QWidget& w) { (new QLabel("Low", &w))->setGeometry(10, 10, 80, 5); },
     "QLabel \"Low\": text needs"},
    {"wrapped label too low for its lines",
     [](QWidget& w) {
         auto* l = new QLabel("one two three four five six seven eight nine ten", &w);
         l->setWordWrap(true);
         // With word wrap on, the text breaks at its spaces to suit 60 px, so the height is what
         // falls short.
         l->setGeometry(10, 10, 60, 20);
     },
     "wrapped text needs"},
    {"a label that elides itself",
     [](QWidget& w) {
         auto* l = new QLabel("A notice far wider than this", &w);
         l->setGeometry(10, 10, 50, 20);
         // Text and size are those of the "label cuts its text" case, so the mark alone makes the
         // difference.
         LayoutCheck::MarkElides(l);
     },
     nullptr},
    {"group box title cut",
     [](QWidget& w) { (new QGroupBox("Proxy server settings", &w))->setGeometry(10, 10, 40, 60); },
     "QGroupBox \"Proxy server settings\": title is"},
    {"tab cut without eliding",
     [](QWidget& w) {
         auto* t = new QTabBar(&w);
         // Eliding and scroll buttons are a tab bar's own ways to cope with tight room. Both are
         // off, so the 40 px from the style sheet simply cut the caption, while the tab stays
         // inside the 200 px bar.
         t->setElideMode(Qt::ElideNone);
         t->setUsesScrollButtons(false);
         t->setExpanding(false);
         t->addTab("Conversations of today");
         t->setGeometry(0, 0, 200, 30);
         t->setStyleSheet("QTabBar::tab { width: 40px; }");
     },
     "tab 0 \"Conversations of today\" is"},
    {"hidden widgets say nothing",
     [](QWidget& w) {
         auto* b = new QPushButton("Hidden", &w);
         b->setGeometry(150, 100, 0, 0);
         // Showing a window also shows its children, except those hidden explicitly. Without this
         // call the 0x0 button would be visible and reported for its size.
         b->hide();
     },
     nullptr},
    {"a view lower than its content needs",
     [](QWidget& w) {
         auto* transcript = new QWidget(&w);
         transcript->setObjectName("transcript");
         transcript->setGeometry(0, 0, 200, 52);
         // One pixel short of the need; the next case gives exactly 53 and passes, which pins the
         // limit.
         LayoutCheck::NeedsHeight(transcript, 53);
     },
     "QWidget#window/QWidget#transcript: 52 px high, its content needs 53"},
    {"a view as high as its content needs",
     [](QWidget& w) {
         auto* transcript = new QWidget(&w);
         transcript->setGeometry(0, 0, 200, 53);
         LayoutCheck::NeedsHeight(transcript, 53);
     },
     nullptr},
    {"scrolled content larger than its area",
     [](QWidget& w) {
         auto* area = new QScrollArea(&w);
         area->setGeometry(0, 0, 200, 120);
         auto* content = new QWidget;
         content->setFixedSize(180, 600);
         // The scroll area takes ownership and puts the content under its viewport, so the content
         // is made without a parent. At 600 px high it reaches far past the 120 px area, which for
         // an ordinary child would be a fault.
         area->setWidget(content);
     },
     nullptr},
};

}  // namespace

TEST(LayoutCheck, FindsEachFaultAndPassesSoundWindows) {
    TestApp();
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        // A new window for each case keeps the children and marks of one case out of the next.
        QWidget window;
        window.setObjectName("window");
        window.resize(200, 120);
        f.build(window);
        window.show();
        QApplication::processEvents();
        const QStringList faults = LayoutCheck::Check(&window);
        if (!f.fault) {
            EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
        } else {
            // Asserts because faults[0] is read next; a wrong count therefore ends the whole test,
            // and later cases do not run.
            ASSERT_EQ(faults.size(), 1) << Joined(faults).toStdString();
            EXPECT_TRUE(faults[0].contains(QString::fromUtf8(f.fault))) << faults[0].toStdString();
        }
    }
}

// A window opens inside the work area of its screen: one larger than it, or sticking out of it,
// is a fault; a part of a window that a test shows by itself says nothing of the work area.
TEST(LayoutCheck, AWindowLargerThanItsWorkAreaOrOutsideItIsAFault) {
    TestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The rows keep "larger" and "outside" apart by using windows that would fit for the latter.
    // QRect::right() is left + width - 1, so a start at right - 99 leaves 100 of the 300 px on the
    // screen and 200 beyond it.
    const struct {
        const char* what;
        QRect place;
        bool partShownAlone;
        const char* fault;  // null: none
    } cases[] = {
        {"inside", QRect(area.topLeft() + QPoint(10, 10), QSize(300, 200)), false, nullptr},
        {"as large as the work area", area, false, nullptr},
        {"one pixel higher", QRect(area.topLeft(), area.size() + QSize(0, 1)), false,
         "is larger than the work area of its screen"},
        {"wider", QRect(area.topLeft(), QSize(area.width() + 40, 200)), false,
         "is larger than the work area of its screen"},
        {"over the right edge", QRect(area.right() - 99, area.top() + 10, 300, 200), false,
         "lies outside the work area of its screen"},
        {"above the top", QRect(area.left() + 10, area.top() - 20, 300, 200), false,
         "lies outside the work area of its screen"},
        {"a part shown alone", QRect(area.topLeft(), area.size() + QSize(200, 200)), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a frame the outer rectangle equals the one set below, so sizes can be compared
        // to the pixel.
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setObjectName("window");
        (new QLabel("Saved", &window))->setGeometry(10, 10, 80, 24);
        if (c.partShownAlone) LayoutCheck::PartShownAlone(&window);
        window.setGeometry(c.place);
        window.show();
        QApplication::processEvents();
        // The platform may move or shrink a window as it shows it; the expected fault would then
        // belong to another place than the row's.
        ASSERT_EQ(window.frameGeometry(), c.place);
        const QStringList faults = LayoutCheck::Check(&window);
        if (!c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << Joined(faults).toStdString();
        } else {
            ASSERT_EQ(faults.size(), 1) << Joined(faults).toStdString();
            // The path ends at the window itself, so the fault is not one of the label inside it.
            EXPECT_TRUE(faults[0].startsWith("QWidget#window: ")) << faults[0].toStdString();
            EXPECT_TRUE(faults[0].contains(QString::fromUtf8(c.fault))) << faults[0].toStdString();
        }
    }
}

TEST(LayoutCheck, AWindowNotShownIsAFault) {
    TestApp();
    QWidget window;
    window.setObjectName("never");
    window.resize(50, 50);
    EXPECT_EQ(LayoutCheck::Check(&window), QStringList{"QWidget#never: not shown"});
}

TEST(LayoutCheck, GrabWritesThePngOfTheScaleTheProcessRunsAt) {
    TestApp();
    QWidget window;
    window.resize(120, 40);
    window.setStyleSheet("background: #FF8000;");
    window.show();
    QApplication::processEvents();
    const QString path = LayoutCheck::Grab(&window, "layout-check-grab");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(),
              QStringLiteral("layout-check-grab@%1x.png").arg(QString::number(LayoutCheck::Scale())));
    EXPECT_TRUE(path.startsWith(LayoutCheck::OutputFolder()));
    const QImage image(path);
    const double scale = LayoutCheck::Scale();
    // The PNG is in device pixels: at scale 1.5 the 120 x 40 window gives 180 x 60, and the file
    // name ends in "@1.5x.png".
    EXPECT_EQ(image.width(), qRound(120 * scale));
    EXPECT_EQ(image.height(), qRound(40 * scale));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor("#FF8000"));
}

// No wait is set where no layer sets one; one that is set runs on the grabbed widget before the
// grab, and what it brings about is in the PNG.
TEST(LayoutCheck, GrabRunsTheGrabWaitFirst) {
    TestApp();
    // The hook outlives a test, so one left set elsewhere shows up here.
    ASSERT_EQ(LayoutCheck::CurrentGrabWait(), nullptr);
    QWidget window;
    window.resize(60, 30);
    window.setStyleSheet("background: #FF8000;");
    window.show();
    // A static can be used by a lambda that captures nothing, and so carries the widget out to the
    // check below.
    static QWidget* waitedFor = nullptr;
    LayoutCheck::SetGrabWait([](QWidget* widget) {
        waitedFor = widget;
        // The colour changes from orange to blue only here, so a blue pixel proves that the wait
        // ran before the picture was taken.
        widget->setStyleSheet("background: #0080FF;");
    });
    const QImage image(LayoutCheck::Grab(&window, "layout-check-grab-wait"));
    // Reset before the assertion below, which could leave the test early with the hook still set.
    LayoutCheck::SetGrabWait(nullptr);
    EXPECT_EQ(waitedFor, &window);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor("#0080FF"));
}
