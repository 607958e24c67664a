#pragma once
// What the program's popups share: the notice bubbles, the call balloon, the operator balloon
// and the ringing card are frameless tool windows above the others that never take the focus,
// paint themselves on a translucent surface around a soft pre-rendered shadow, fade by the
// window's opacity, and count their time in ticks of their own timers.

#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>

class QPainterPath;
class QWidget;

namespace Popup {

// Appends a rounded rectangle to the path: four quarter arcs of radius r joined by straight
// edges whose end points are whole pixels; the figure is left open (a fill closes it).
void AddRoundRectPath(QPainterPath* path, int radius, double x, double y, double width, double height);

// Frameless tool window, stays on top, takes no focus, translucent, shown without activating.
void MakePopup(QWidget* window, bool translucent = true);
// Shows the popup above the others without activating it.
void ShowWithoutActivating(QWidget* window);
// Hands a drag of the window to the window system; false when it cannot take it and the caller
// follows the pointer itself (also for popups outside the window manager, which ignores them).
bool StartSystemMove(QWidget* window);

// The interval of a popup timer of `ms` design milliseconds (tests shorten every popup's time
// by one factor, so schedules keep their proportions).
int Interval(int ms);

// A popup's fade-out, counted in ticks of its own timer: it waits `hold` ticks, then each tick
// sets the window's opacity a fifth lower, from full to nothing.
class Fade {
public:
    // Full opacity again; the ticks already waited stay counted.
    void Restart() { m_alpha = 100; }
    // One tick; `stepped` hears each opacity set (percent). True on the tick the window has faded
    // out: the fade then starts over.
    bool Tick(QWidget* window, int hold, const std::function<void(int)>& stepped);
    int Ticks() const { return m_ticks; }

private:
    int m_alpha = 100;
    int m_ticks = 0;
};

// The soft shadow around a popup's body: the rounded rectangle (0, 0, size) of the radius,
// shading from the colour at the body's edge (margin pixels in) to nothing at the outside on the
// ramp 0, 0.1, 0.3, 1.0 at 0, 0.3, 0.6, 1.0 of the way in. Rendered once per size and look.
class Shadow {
public:
    const QImage& Image(const QSize& size, int margin, int radius, const QColor& colour);

private:
    QImage m_image;
    QSize m_size;
    int m_margin = -1;
    int m_radius = -1;
    QColor m_colour;
};

}  // namespace Popup
