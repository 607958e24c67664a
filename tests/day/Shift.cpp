#include "Shift.h"

#include <QListView>
#include <QStringList>

#include "DayHands.h"

namespace Quillmead::Vostrel::Day {

void Shift::OpenPage(const QString& caption) {
    auto* nav = Find<QListView>(Find(window.get(), "TMainNavigationFrame1"));
    ASSERT_NE(nav, nullptr);
    for (int row = 0; row < nav->model()->rowCount(); ++row) {
        const QModelIndex index = nav->model()->index(row, 0);
        if (nav->isRowHidden(row) || index.data(Qt::AccessibleTextRole).toString() != caption) continue;
        Click(nav->viewport(), nav->visualRect(index).center());
        QTest::qWait(50);
        return;
    }
    FAIL() << "no navigation entry " << caption.toStdString();
}

int Shift::RowOf(const QString& text) const {
    const std::vector<QString> rows = GridRows(grid, kGridMarkupRole);
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].contains(text)) return static_cast<int>(r);
    return -1;
}

std::string Shift::ShownRows() const {
    QStringList out;
    for (const QString& r : GridRows(grid, kGridMarkupRole)) out << r;
    return out.join("\n").toStdString();
}

}  // namespace Quillmead::Vostrel::Day
