#pragma once
// The program's look of check boxes and radio buttons: as the base style paints them, without
// the dotted focus rectangle, with the box on the right for right-to-left controls and for
// controls marked with the "rightButton" property.

#include <QProxyStyle>
#include <QRect>

class TMyCheckBoxStyleHook : public QProxyStyle {
    Q_OBJECT
public:
    explicit TMyCheckBoxStyleHook(QStyle* base = nullptr);

    static bool IsRightAligned(const QWidget* control);
    // The rectangle moved to the bounds' left and top, then down by half the free height.
    static QRect CenterRectVertically(const QRect& rect, const QRect& bounds);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
};

class TMyRadioButtonStyleHook : public TMyCheckBoxStyleHook {
    Q_OBJECT
public:
    // Themed radio-button elements: 8-11 unchecked normal, hot, pressed, disabled; 12-15 the
    // same checked; 0 for the grayed state.
    enum DrawState {
        DontCare = 0,
        UncheckedNormal = 8,
        UncheckedHot = 9,
        UncheckedPressed = 10,
        UncheckedDisabled = 11,
        CheckedNormal = 12,
        CheckedHot = 13,
        CheckedPressed = 14,
        CheckedDisabled = 15,
    };

    explicit TMyRadioButtonStyleHook(QStyle* base = nullptr);
    static DrawState GetDrawState(Qt::CheckState state, bool enabled, bool pressedInside, bool mouseInside);
};
