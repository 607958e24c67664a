#pragma once
// A window moved (or resized) by a drag on a spot of its own: the press only arms the move, which
// starts once the pointer has gone the desktop's drag distance with the left button still held.
// A tap, a press and a release in place, moves nothing: a window manager's move begun on the
// press alone would go on following the pointer after the button is up, since the manager never
// sees that release.

#include <QPoint>
#include <Qt>

class PressThenDrag {
public:
    // A left press at a point of the screen arms the move.
    void Press(const QPoint& global);
    // A move of the pointer to a point of the screen with these buttons held: true once, when the
    // armed press has been dragged the drag distance with the left button alone (the caller
    // starts the move then); a move without the left button disarms.
    bool Dragged(const QPoint& global, Qt::MouseButtons buttons);
    // The release: disarms.
    void Release() { m_armed = false; }
    bool Armed() const { return m_armed; }
    // Where the armed press was, on the screen.
    QPoint PressedAt() const { return m_at; }

private:
    bool m_armed = false;
    QPoint m_at;
};
