#pragma once
// The polishing menu of the chat input, drawn by the frame itself: two group headings with
// their picture and caption in the menu's blue, the four modes in black, a thin grey separator,
// and a pale row under the pointer (Palette::AiViolet, LinePale, BackgroundPale). The menu's own
// handling (keys, clicks, closing) is QMenu's.

#include <QMenu>

class TAiBeautifyPopMenu : public QMenu {
public:
    explicit TAiBeautifyPopMenu(QWidget* parent);

    // A heading row: not selectable, with the named picture of the program.
    QAction* AddHeading(const QString& caption, const QString& picture);
    // A mode row; the mode is the action's data.
    QAction* AddMode(const QString& caption, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
};
