#pragma once
// Panes of a page control made on their tab sheet's first show instead of with the window: the
// style and layout of a hidden tab's content cost nothing until the operator opens it.

#include <QObject>
#include <functional>
#include <map>

class QWidget;
class TCTabSheet;

class TSheetPanes : public QObject {
public:
    explicit TSheetPanes(QObject* owner) : QObject(owner) {}

    // `make` runs once: before the sheet's first paint, or at Make.
    void Defer(TCTabSheet* sheet, std::function<void()> make);
    // Runs the sheet's `make` now, if it has not run yet.
    void Make(TCTabSheet* sheet);
    bool AnyLeft() const { return !m_make.empty(); }

    // A pane just put into its sheet's layout: on a shown sheet it is shown and laid out now,
    // before the sheet's first paint.
    static void ShowMade(TCTabSheet* sheet, QWidget* pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<TCTabSheet*, std::function<void()>> m_make;
};
