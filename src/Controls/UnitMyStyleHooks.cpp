/*
 * Wraps a base style and changes three things on the way to it: the focus rectangle is dropped,
 * the focus state is removed from check boxes and radio buttons, and the box and text rectangles
 * are swapped for left-to-right controls marked "rightButton". Whatever is not caught goes to the
 * base style unchanged. The radio-button class adds a pure mapping from control state to element
 * number.
 */
#include "Controls/UnitMyStyleHooks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOption>

namespace {

// A null widget gives false, since qobject_cast passes null through.
bool IsHookedButton(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

}  // namespace

TMyCheckBoxStyleHook::TMyCheckBoxStyleHook(QStyle* base) : QProxyStyle(base) {}

// An unset property reads as false, so unmarked left-to-right controls are not right-aligned.
bool TMyCheckBoxStyleHook::IsRightAligned(const QWidget* control) {
    return control &&
           (control->layoutDirection() == Qt::RightToLeft || control->property("rightButton").toBool());
}

// The size is kept. A box 13 high in bounds 30 high moves down (30 - 13) / 2 = 8; one taller than
// the bounds sticks out above them.
QRect TMyCheckBoxStyleHook::CenterRectVertically(const QRect& rect, const QRect& bounds) {
    QRect r = rect;
    r.moveTo(bounds.left(), bounds.top());
    r.translate(0, (bounds.height() - rect.height()) / 2);
    return r;
}

void TMyCheckBoxStyleHook::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect && IsHookedButton(widget)) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TMyCheckBoxStyleHook::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    if ((element == CE_CheckBox || element == CE_RadioButton) && option) {
        QStyleOptionButton copy(*qstyleoption_cast<const QStyleOptionButton*>(option));
        // The option is const and belongs to the caller, so the focus flag is cleared in a copy.
        copy.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect TMyCheckBoxStyleHook::subElementRect(SubElement element, const QStyleOption* option,
                                           const QWidget* widget) const {
    const bool box = element == SE_CheckBoxIndicator || element == SE_RadioButtonIndicator;
    const bool text = element == SE_CheckBoxContents || element == SE_RadioButtonContents;
    // Right-to-left controls are mirrored by the base style; a left-to-right control marked for
    // a right-hand box gets it here.
    if ((box || text) && option && widget && widget->layoutDirection() == Qt::LeftToRight &&
        widget->property("rightButton").toBool()) {
        const QRect bounds = option->rect;
        // The base style is asked for the indicator even when the text is wanted; just its size is
        // used, its left-hand place is ignored.
        const QRect indicator = QProxyStyle::subElementRect(
            element == SE_CheckBoxContents || element == SE_CheckBoxIndicator ? SE_CheckBoxIndicator
                                                                              : SE_RadioButtonIndicator,
            option, widget);
        const int bw = indicator.width();
        if (box) {
            // For bounds 100 wide from 0 and a box 13 wide, right() is 99, so the column starts at
            // 86. The text below starts at 3 and is 100 - 13 - 6 = 81 wide, ending two pixels
            // short of the box.
            const QRect column(bounds.right() - bw, bounds.top(), bw + 1, bounds.height());
            return CenterRectVertically(QRect(0, 0, bw, indicator.height()), column);
        }
        return QRect(bounds.left() + 3, bounds.top(), bounds.width() - bw - 6, bounds.height());
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

TMyRadioButtonStyleHook::TMyRadioButtonStyleHook(QStyle* base) : TMyCheckBoxStyleHook(base) {}

// The order of the tests sets the priority: disabled beats pressed, and pressed beats hot. A
// checked, enabled button pressed with the mouse inside gives CheckedPressed, 14.
TMyRadioButtonStyleHook::DrawState TMyRadioButtonStyleHook::GetDrawState(Qt::CheckState state, bool enabled,
                                                                         bool pressedInside,
                                                                         bool mouseInside) {
    if (state == Qt::PartiallyChecked) return DontCare;
    const bool checked = state == Qt::Checked;
    if (!enabled) return checked ? CheckedDisabled : UncheckedDisabled;
    if (pressedInside) return checked ? CheckedPressed : UncheckedPressed;
    if (mouseInside) return checked ? CheckedHot : UncheckedHot;
    return checked ? CheckedNormal : UncheckedNormal;
}
