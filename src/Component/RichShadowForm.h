#pragma once
// A soft shadow around a borderless window: a click-through, translucent window that lies just
// below it and is drawn as a rounded band whose alpha falls off towards its outer edge.

#include <QColor>
#include <QWidget>

#include "ui/Palette.h"

namespace Quillmead::Component {

class TRichShadowForm : public QWidget {
    Q_OBJECT

public:
    explicit TRichShadowForm(QWidget* owner = nullptr);

    // 1: margin 20, ARGB(41, 62, 62, 62), radius 10; 0: margin 26, ARGB(66, 62, 62, 62), radius 13.
    void SetShadowMode(int mode);
    int ShadowMode() const { return m_mode; }
    int Margin() const { return m_margin; }
    int Radius() const { return m_radius; }
    QColor ShadowColor() const { return m_color; }
    // Redraws the shadow; false when it cannot be drawn.
    bool UpdateShadow();
    // Places the shadow around the window's frame.
    void FollowWindow(const QRect& frame);
    // The band's alpha factor at a relative depth (0 at the outer edge, 1 at the inner edge).
    static double BlendFactor(double depth);
    // Shown only where a compositing manager draws it: elsewhere its band would show black.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_mode = 0;
    int m_margin = 12;
    int m_radius = 12;
    QColor m_color = Palette::ShadowMid;
};

}  // namespace Quillmead::Component
