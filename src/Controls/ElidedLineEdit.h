#pragma once
// A read-only line of text whose value stays whole (what is selected and copied) while, as long
// as the user is not working in it, a value longer than its room is drawn cut with an ellipsis.
// A click gives it the focus and the whole text to select from.

#include <QLineEdit>
#include <QRect>

class TElidedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // The room for the text: the contents box less the text margins and the 2 px the edit keeps
    // on either side of its text.
    QRect TextRect() const;
    // Whether the value is drawn cut now.
    bool Elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
