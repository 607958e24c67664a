// Visitors arrive on the site and two instant-messaging channels; the title bar counts the queue and the
// grid lists them once the operator filters them in.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <string>

#include "Controls/UnitZCustomListBoxEx.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;
using testservice::FaultKind;
using testservice::FaultRule;

void VisitorsArrive(Shift& s) {
    ASSERT_NO_FATAL_FAILURE(s.OpenPage("在线对话"));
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
        ASSERT_TRUE(WaitFor([&] { return s.RowOf(QString::fromUtf8(name)) >= 0; }, 15000))
            << "the grid shows " << name << "; it shows:\n"
            << s.ShownRows();
}

}  // namespace Quillmead::Vostrel::Day
