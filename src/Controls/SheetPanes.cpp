/*
 * Keeps one maker function per tab sheet and runs it when the event filter sees the sheet's Show
 * event, or earlier through Make.
 */
#include "Controls/SheetPanes.h"

#include <QEvent>
#include <QLayout>

#include "Controls/TCTabSheet.h"

void TSheetPanes::Defer(TCTabSheet* sheet, std::function<void()> make) {
    m_make[sheet] = std::move(make);
    sheet->installEventFilter(this);
}

void TSheetPanes::Make(TCTabSheet* sheet) {
    const auto it = m_make.find(sheet);
    if (it == m_make.end()) return;
    // Moved out and erased before it runs, so a Show event caused by the maker finds no entry and
    // cannot run it again.
    const std::function<void()> make = std::move(it->second);
    m_make.erase(it);
    sheet->removeEventFilter(this);
    make();
}

void TSheetPanes::ShowMade(TCTabSheet* sheet, QWidget* pane) {
    if (sheet->isHidden()) return;
    pane->show();
    if (QLayout* layout = sheet->layout()) layout->activate();
}

bool TSheetPanes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* sheet = qobject_cast<TCTabSheet*>(watched)) Make(sheet);
    return QObject::eventFilter(watched, event);
}
