// For the day's benchmark only: the desk at the end of a busy day, 200 visitors on the site and 20
// of them chatting with the operator, and the memory the program holds then.

#include <unistd.h>

#include <QAbstractButton>
#include <QTableView>
#include <chrono>
#include <string>

#include "DayFigures.h"
#include "DayHands.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

void BusyDesk(Shift& s) {
    ASSERT_NE(s.grid, nullptr);
    testservice::VisitorRoom& room = s.service.GetWorld().Visitors();
    constexpr int kVisitors = 200, kChats = 20;
    for (int i = 0; i < kVisitors; ++i) {
        testservice::VisitorProfile p;
        p.id = "busy-" + std::to_string(i);
        p.name = "Busy Visitor " + std::to_string(i);
        p.ip = "127.0.1." + std::to_string(i + 1);
        p.country = "Germany";
        p.city = "Hamburg";
        p.language = "de";
        p.enterUrl = "http://127.0.0.1/shop/item-" + std::to_string(i) + ".html";
        ASSERT_TRUE(room.Arrive(p)) << p.id;
    }
    for (int i = 0; i < kChats; ++i)
        ASSERT_TRUE(room.StartChat("busy-" + std::to_string(i), "op-alice",
                                   "Hello, question " + std::to_string(i) + " about my order."))
            << i;
    ASSERT_TRUE(
        WaitForRound([&] { return s.grid->model()->rowCount() >= kVisitors; }, 60000, s.GridRoundMs()))
        << "the grid lists the visitors: " << s.grid->model()->rowCount() << " rows";
    // The chats are listed with their visitors' names.
    int listed = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QString rows = QString::fromStdString(s.ShownRows());
            listed = 0;
            for (int i = 0; i < kChats; ++i)
                listed += rows.contains("Busy Visitor " + QString::number(i) + " ");
            return listed == kChats;
        },
        10000))
        << listed << " of the " << kChats << " chats are listed";
    GrabWhenDrawn("7z-busy-desk");
    const auto reading = std::chrono::steady_clock::now();
    s.memoryKb = benchresident::TreePssKb(::getpid(), &s.memoryProcesses);
    s.memoryReadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - reading).count();
    std::printf(
        "[ day ]   busy desk: %d rows, %lld kB in %d processes (read in %.0f ms, left out of the day)\n",
        s.grid->model()->rowCount(), s.memoryKb, s.memoryProcesses, s.memoryReadMs);
}

}  // namespace Quillmead::Vostrel::Day
