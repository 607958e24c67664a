/*
 * Drives the main window the way an operator's hand would and reads back what the stages check.
 * OpenMainWindow has to succeed first, since navigation and two of the timer lookups search below
 * the window it stores; the row methods also need the grid pointer, which is set elsewhere. Rows
 * are found by their text at the moment of use, because the grid refreshes on its own. A failed
 * ASSERT leaves only the method it stands in, so callers that depend on the result wrap the call
 * in ASSERT_NO_FATAL_FAILURE.
 */
#include "Shift.h"

#include <QListView>
#include <QStringList>
#include <QTimer>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "DayHands.h"
#include "Frame/BrowserFrame/Loader/PageEngine.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/PageEngineStart.h"
#include "runtime/MsgCenter.h"

namespace Quillmead::Vostrel::Day {

void Shift::OpenMainWindow() {
    AppSignIn session(agent);
    std::string why;
    // The operator's settings are read: the idle check runs every 50 ms instead of every 5 s
    // from the window's start (the away stage shortens the idle time itself).
    AppConfig::GetGeneralConfig()->AutoStatusCheckMs = 50;
    IPageEngine* engine = pages.Require(why);
    ASSERT_NE(engine, nullptr) << why;
    // The window is owned here and its callback keeps this Shift's address, so the Shift must stay
    // in place while the window can still call it. programEnd stays -1 until then.
    window.reset(engine->OpenMainWindow(AgentFacesOf(agent), [this](int code) { programEnd = code; }));
    ASSERT_NE(window, nullptr) << "the page module made no main window";
    // The session is a local that dies on return, so the message centre must not keep
    // registrations under its address.
    CMsgCenter::GetInstance()->UnRegAll(&session);
    ASSERT_TRUE(WaitExposed(window.get()));
}

void Shift::OpenPage(const QString& caption, const char* panel) {
    auto* nav = Find<QListView>(Find(window.get(), "TMainNavigationFrame1"));
    ASSERT_NE(nav, nullptr);
    for (int row = 0; row < nav->model()->rowCount(); ++row) {
        const QModelIndex index = nav->model()->index(row, 0);
        // Rows are matched by their accessible text, which must equal the caption exactly; a
        // hidden row is passed over even if it matches.
        if (nav->isRowHidden(row) || index.data(Qt::AccessibleTextRole).toString() != caption) continue;
        Click(nav->viewport(), nav->visualRect(index).center());
        if (!panel) {
            Settle(50);
            return;
        }
        auto* stack = Find<QStackedWidget>(window.get(), "PageStack");
        QWidget* shown = Find(window.get(), panel);
        ASSERT_TRUE(stack && shown);
        EXPECT_TRUE(WaitFor([&] { return stack->currentWidget() == shown && shown->isVisible(); }, 3000))
            << caption.toStdString() << " brings " << panel << " to the front";
        return;
    }
    FAIL() << "no navigation entry " << caption.toStdString();
}

namespace {

// The interval of the timer of that name that is a child of the object or of one of its parents.
double TimerAbove(const QObject* from, const char* name) {
    // The search starts at the object itself and climbs, looking at direct children only, so the
    // nearest timer of that name wins.
    for (const QObject* o = from; o; o = o->parent())
        if (auto* timer = o->findChild<QTimer*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            return timer->interval();
    // Also the result for a null start, so 0 can mean that no timer was found.
    return 0;
}

double TimerBelow(QObject* root, const char* name) {
    const QTimer* timer = Find<QTimer>(root, name);
    return timer ? timer->interval() : 0;
}

}  // namespace

double Shift::GridRoundMs() const {
    return TimerAbove(grid, "VisitorListFrameTimer");
}

double Shift::InputRoundMs() const {
    return TimerBelow(window.get(), "Timer_ChatInputToolBarEnabled");
}

double Shift::ToolbarRoundMs() const {
    return TimerBelow(window.get(), "Timer_ChatManageButtonEnabled");
}

double Shift::CaptureHidePauseMs() {
    return AppConfig::GetGeneralConfig()->CaptureHidePause();
}

double Shift::CaptureInsertPauseMs() {
    return AppConfig::GetGeneralConfig()->CaptureInsertPause();
}

// Takes the first row whose markup contains the text, so a text shared by two visitors gives the
// upper one. The number holds only until the next refresh.
int Shift::RowOf(const QString& text) const {
    const std::vector<QString> rows = GridRows(grid, kGridMarkupRole);
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].contains(text)) return static_cast<int>(r);
    return -1;
}

void Shift::ClickRow(const QString& text) {
    ASSERT_NE(grid, nullptr);
    // Looks the row up again on each call, so a visitor who moved from row 4 to row 2 is checked
    // at row 2.
    const auto selected = [&] {
        const int row = RowOf(text);
        return row >= 0 && grid->selectionModel()->isRowSelected(row);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The window's activation and the pointer's moves let the rows refresh: the row is looked
        // at once the pointer is over the grid, and the click (which runs no events before it
        // lands) goes where the row is then.
        ActivateOnClick(grid->viewport());
        const int near = RowOf(text);
        ASSERT_GE(near, 0) << text.toStdString() << " is listed; the grid shows:\n" << ShownRows();
        const QPoint over = grid->visualRect(grid->model()->index(near, 1)).center();
        // Two different points, so at least one of them is a real move even if the pointer already
        // rested on the row's centre.
        PointerTo(grid->viewport(), over + QPoint(2, 2));
        PointerTo(grid->viewport(), over);
        const int row = RowOf(text);
        ASSERT_GE(row, 0) << text.toStdString() << " is listed; the grid shows:\n" << ShownRows();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        if (selected() || WaitFor(selected, 500)) return;
        std::printf("[ day ]     the rows moved under the click; the hand clicks again\n");
    }
    FAIL() << "the click does not select " << text.toStdString() << "; the grid shows:\n" << ShownRows();
}

// Works on one copy of the request list, so its size and entries agree. With `from` taken as the
// request count beforehand, a 316 with status 3 and a later one with status 1 give "3,1"; other
// commands are skipped, and no match gives an empty string.
std::string Shift::StatusChanges(size_t from) const {
    std::string out;
    const auto all = service.Requests();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].cmd == 316) out += (out.empty() ? "" : ",") + all[i].Param("status");
    return out;
}

std::string Shift::ShownRows() const {
    QStringList out;
    for (const QString& r : GridRows(grid, kGridMarkupRole)) out << r;
    return out.join("\n").toStdString();
}

}  // namespace Quillmead::Vostrel::Day
