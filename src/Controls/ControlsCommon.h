#pragma once
// Shared vocabulary of the program's own controls: colours in the two forms the controls are
// specified with, event closures, and the size arithmetic every control follows.
//
// Colours: a TColor is 0x00BBGGRR (blue in the high byte), with system colours marked by the
// top byte 0xFF and resolved through the application palette; an ARGB value is 0xAARRGGBB.
// Sizes: a design size at 96 pixels per inch times the scale factor, truncated toward zero.

#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
// System colours (resolved through the palette).
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;

// An RGB triple written as the TColor the controls store.
constexpr TColor RgbColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Resolves system colours; the result is opaque.
QColor ToQColor(TColor color);
// The TColor's bytes as opaque ARGB, system colours resolved first (the owner-drawn lists).
uint32_t TColorToArgb(TColor color);
// The TColor's bytes as opaque ARGB without resolving system colours (the text services).
constexpr uint32_t TColorBytesToArgb(TColor color) {
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
QColor ArgbToQColor(uint32_t argb);
uint32_t QColorToArgb(const QColor& color);

// Design size times scale, truncated toward zero.
inline int Scaled(double size, double scale) {
    return static_cast<int>(size * scale);
}
// The factor controls that correct theirs use: 1.0 for any value of 1.0 or less.
inline double CorrectedScale(double scale) {
    return scale > 1.0 ? scale : 1.0;
}

class QWidget;
// Fills the widget's background with the colour (its window role).
void SetBackgroundColor(QWidget* widget, const QColor& color);

// A closure raised only when assigned; Sender is the control.
using TNotifyEvent = std::function<void(QObject* sender)>;

inline QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FromQ(const QString& text) {
    return text.toStdString();
}

// A signed 16-bit wheel delta as the controls read it: above 0 scrolls up.
inline bool WheelScrollsUp(int delta) {
    return delta > 0;
}

// True on the two old desktop versions whose mouse capture the lists worked around; never
// the case on this platform.
bool IsVistaOrWin7();
