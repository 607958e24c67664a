// Visitors arrive on the site and two instant-messaging channels; the title bar counts the queue and the
// grid lists them once the operator filters them in.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "forms/NotifyManage.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

namespace {

// The desk has no audio device: the notice sounds are heard through a player that writes down
// what it was asked to play, installed the way the page module installs the real one.
class HeardSounds : public INotifySoundPlayer {
public:
    explicit HeardSounds(std::shared_ptr<std::vector<std::string>> heard) : m_heard(std::move(heard)) {}
    void PlayResource(const std::string& name) override { m_heard->push_back(name); }
    void PlayFile(const std::string& path) override { m_heard->push_back("file:" + path); }
    void Stop() override {}

private:
    std::shared_ptr<std::vector<std::string>> m_heard;
};

// The grid column whose header reads the caption, -1 when none does.
int VisitorColumnOf(QTableView* grid, const QString& caption) {
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && m->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

// The cells of one column, top to bottom, as the operator reads them.
std::vector<QString> VisitorColumnCells(QTableView* grid, int column) {
    std::vector<QString> cells;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QTextDocument shown;
        shown.setHtml(m->data(m->index(r, column), kGridMarkupRole).toString());
        cells.push_back(shown.toPlainText().trimmed());
    }
    return cells;
}

std::string JoinedCells(const std::vector<QString>& cells) {
    QStringList out;
    for (const QString& c : cells) out << c;
    return out.join(" / ").toStdString();
}

// Clicks the column's header, as the operator does to sort by it.
void ClickVisitorHeader(QTableView* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    Click(header->viewport(), QPoint(x, header->height() / 2));
}

// Sets the filter list's entry on or off with a click on it.
void SetVisitorFilter(Shift& s, const QString& entry, bool on) {
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    Click(Find(toolbar, "btnConfigVisitorList"));
    auto* filter = Find<TZCustomListBox>(toolbar, "FilterMenu");
    ASSERT_TRUE(filter && WaitFor([&] { return filter->isVisible(); }, 3000)) << "the filter list opens";
    int item = -1;
    for (int i = 0; i < filter->GetCount(); ++i)
        if (filter->GetItemText(i) == entry) item = i;
    ASSERT_GE(item, 0) << "the filter offers " << entry.toStdString();
    if (filter->GetItemChecked(item) != on)
        Click(filter, filter->ItemRegions.at(item).boundingRect().center().toPoint());
    EXPECT_EQ(filter->GetItemChecked(item), on) << entry.toStdString();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !filter->isVisible(); }, 3000)) << "the filter list closes";
}

// The grid sorts by the column whose header the operator clicks, and the other way round on a
// second click; a filter taken off removes its rows and put on again brings them back.
void SortAndFilterTheGrid(Shift& s) {
    const int name = VisitorColumnOf(s.grid, "姓名");
    ASSERT_GE(name, 0) << "the grid has a name column";
    // Names in Chinese sort after the Latin ones (the code page's order).
    const std::vector<QString> ascending{"Anna Day", "Line Lee", "Tom Day", "WeChat Wu", "李明"};
    std::vector<QString> cells = VisitorColumnCells(s.grid, name);
    ASSERT_NE(cells, ascending) << "the rows came in another order";
    ClickVisitorHeader(s.grid, name);
    ASSERT_TRUE(WaitFor([&] { return (cells = VisitorColumnCells(s.grid, name)) == ascending; }, 3000))
        << "a click on the name's header sorts the rows by name: " << JoinedCells(cells);
    GrabScreen("2b-sorted-by-name");
    ClickVisitorHeader(s.grid, name);
    const std::vector<QString> descending(ascending.rbegin(), ascending.rend());
    ASSERT_TRUE(WaitFor([&] { return (cells = VisitorColumnCells(s.grid, name)) == descending; }, 3000))
        << "a second click turns the order round: " << JoinedCells(cells);
    GrabScreen("2c-sorted-by-name-descending");

    ASSERT_NO_FATAL_FAILURE(SetVisitorFilter(s, "浏览网站访客", false));
    EXPECT_TRUE(WaitFor([&] { return s.RowOf("Tom Day") < 0; }, 5000))
        << "the browsing visitor's row goes with its filter; the grid shows:\n"
        << s.ShownRows();
    for (const char* stays : {"Anna Day", "李明", "WeChat Wu", "Line Lee"})
        EXPECT_GE(s.RowOf(QString::fromUtf8(stays)), 0) << stays << " waits and stays";
    GrabScreen("2d-browsing-filtered-out");
    ASSERT_NO_FATAL_FAILURE(SetVisitorFilter(s, "浏览网站访客", true));
    EXPECT_TRUE(WaitFor([&] { return s.RowOf("Tom Day") >= 0; }, 5000)) << "and comes back with it";
}

// The visible notification bubble, or null.
TCustomMessageBox* ShownBubble() {
    for (QWidget* w : NotifyManage::GetInstance()->ShownBubbles())
        if (auto* box = qobject_cast<TCustomMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// The operator's notice settings ask for a bubble and a sound when a visitor waits; the next
// one to wait rises a bubble with its sound, and a click on it opens her chat.
void TheBubbleOpensAWaitingVisitor(Shift& s) {
    auto heard = std::make_shared<std::vector<std::string>>();
    NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<HeardSounds>(heard));
    s.heardSounds = heard;
    TNotifyConfig* notices = AppConfig::GetNotifyConfig();
    notices->SetPopupOn(7, true);
    notices->SetSoundOn(7, true);
    const std::string waitSound = notices->GetSoundRes(7);
    const size_t picks = Count(s.service, 308);
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "wait", DayScript::kBubbleVisitor));
    TCustomMessageBox* bubble = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            bubble = ShownBubble();
            return bubble && bubble->Lines().join("").contains("Eva Day");
        },
        10000))
        << "a bubble rises for the waiting visitor";
    EXPECT_TRUE(bubble->isWindow()) << "the bubble is a window of its own";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(bubble->frameGeometry()))
        << "the bubble stands on the screen: " << bubble->frameGeometry().x() << ","
        << bubble->frameGeometry().y() << " " << bubble->width() << "x" << bubble->height();
    EXPECT_TRUE(WaitExposed(bubble)) << "the bubble is on the screen";
    WaitDrawn();
    // The bubble as it draws itself, beside the screen's grab; the screen shows it above the main
    // window the operator works in.
    bubble->grab().save(OutputFolder() + "/2e-waiting-bubble-itself.png");
    EXPECT_TRUE(ScreenShows(bubble, bubble->TextRect().center()))
        << "the bubble stands above the main window";
    EXPECT_NE(std::find(heard->begin(), heard->end(), waitSound), heard->end())
        << "the waiting visitor's sound (" << waitSound << ") plays";
    GrabScreen("2e-waiting-bubble");
    Click(bubble, bubble->TextRect().center());
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 308) > picks; }, 5000))
        << "the click on the bubble accepts her chat";
    EXPECT_EQ(Count(s.service, 308,
                    [](const auto& r) { return r.Param("visitorID") == DayScript::kBubbleVisitor; }),
              1u);
    auto* stack = Find<QStackedWidget>(s.window.get(), "PageStack");
    EXPECT_EQ(stack->currentWidget(), Find(s.window.get(), "PanelVisitor")) << "the online chat is in front";
    ASSERT_TRUE(WaitForRound([&] { return s.RowOf("Eva Day") >= 0; }, 5000, s.GridRoundMs()))
        << "the grid shows her chat; it shows:\n"
        << s.ShownRows();
    EXPECT_TRUE(WaitFor([&] { return s.grid->selectionModel()->isRowSelected(s.RowOf("Eva Day")); }, 3000))
        << "her row is the selected one";
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    auto* close = Find<QAction>(toolbar, "ActionCloseChat");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(WaitForRound([&] { return close->isEnabled(); }, 5000, s.ToolbarRoundMs()))
        << "her chat can be ended";
    GrabScreen("2f-bubble-opened-the-visitor");
    notices->SetPopupOn(7, false);
    notices->SetSoundOn(7, false);
}

}  // namespace

void VisitorsArrive(Shift& s) {
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("在线对话", "PanelVisitor"));
    auto* stack = Find<QStackedWidget>(s.window.get(), "PageStack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget(), Find(s.window.get(), "PanelVisitor")) << "the online chat is in front";
    s.grid = Find<QTableView>(Find(s.window.get(), "VisitorListFrame1"), "Grid");
    ASSERT_NE(s.grid, nullptr);
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "wait", DayScript::kSecondVisitor));
    // The title bar counts the queue; the s.grid lists only chats until the operator
    // filters the waiting and browsing visitors in.
    auto* queue = Find<QAbstractButton>(Find(s.window.get(), "TMainTitlebarFrame1"), "Button_WaitForChat");
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(WaitFor([&] { return (queue->text() + queue->toolTip()).contains("在线排队(4)"); }, 10000))
        << "the title bar counts four waiting visitors: " << queue->text().toStdString() << " / "
        << queue->toolTip().toStdString();
    QWidget* toolbar = Find(s.window.get(), "TVisitorChatToolbarFrame1");
    Click(Find(toolbar, "btnConfigVisitorList"));
    auto* filter = Find<TZCustomListBox>(toolbar, "FilterMenu");
    ASSERT_TRUE(filter && WaitFor([&] { return filter->isVisible(); }, 3000)) << "the filter list opens";
    for (const char* wanted : {"排队访客", "浏览网站访客"}) {
        int item = -1;
        for (int i = 0; i < filter->GetCount(); ++i)
            if (filter->GetItemText(i) == QString::fromUtf8(wanted)) item = i;
        ASSERT_GE(item, 0) << "the filter offers " << wanted;
        if (!filter->GetItemChecked(item))
            Click(filter, filter->ItemRegions.at(item).boundingRect().center().toPoint());
        EXPECT_TRUE(filter->GetItemChecked(item)) << wanted;
    }
    GrabScreen("2a-filter");
    // The operator closes the list with Escape.
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !filter->isVisible(); }, 3000)) << "the filter list closes";
    for (const char* name : {"Anna Day", "Tom Day", "李明", "WeChat Wu", "Line Lee"})
        ASSERT_TRUE(
            WaitForRound([&] { return s.RowOf(QString::fromUtf8(name)) >= 0; }, 15000, s.GridRoundMs()))
            << "the grid shows " << name << "; it shows:\n"
            << s.ShownRows();
    ASSERT_NO_FATAL_FAILURE(SortAndFilterTheGrid(s));
    ASSERT_NO_FATAL_FAILURE(TheBubbleOpensAWaitingVisitor(s));
}

}  // namespace Quillmead::Vostrel::Day
