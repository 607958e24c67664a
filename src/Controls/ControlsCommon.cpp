/*
 * Converts between TColor, ARGB and QColor, and fills widget backgrounds. System colours are read
 * from the palette at each call, so a stored result does not follow a later palette change.
 */
#include "Controls/ControlsCommon.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor ToQColor(TColor color) {
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        // The low byte picks the role: clBtnFace ends in 0x0F, which is 15, the button colour.
        // Unlisted numbers get the window colour.
        switch (color & 0xFF) {
            case 5:
                return pal.color(QPalette::Base);
            case 8:
                return pal.color(QPalette::Text);
            case 15:
                return pal.color(QPalette::Button);
            default:
                return pal.color(QPalette::Window);
        }
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

uint32_t TColorToArgb(TColor color) {
    return QColorToArgb(ToQColor(color)) | 0xFF000000u;
}

QColor ArgbToQColor(uint32_t argb) {
    return QColor::fromRgba(argb);
}

uint32_t QColorToArgb(const QColor& color) {
    return color.rgba();
}

void SetBackgroundColor(QWidget* widget, const QColor& color) {
    if (!widget) return;
    // Without this, a plain child widget would not paint its window colour.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

bool IsVistaOrWin7() {
    return false;
}
