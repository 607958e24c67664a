#pragma once
// The program's pictures: line icons and status pictures drawn as SVG files in the resource
// file (ui/pictures/<name>.svg), rendered with QtSvg at the size and device pixel ratio asked
// for, so they stay sharp at every screen scale. Line icons draw in "currentColor", which is
// replaced by the ink the caller gives; the status pictures (information, warning, error,
// question, success) keep their own colours. User-interface thread only.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include "ui/Palette.h"

namespace Pictures {

// The ink of line icons on light backgrounds.
inline const QColor kInk = Palette::PictureInk;

// The inks of an icon by state: at rest, under the mouse (QIcon::Active), checked (QIcon::On),
// and disabled (the resting ink at 40 % when left invalid).
struct Inks {
    QColor normal = kInk;
    QColor active;    // invalid: as normal
    QColor checked;   // invalid: as active, else normal
    QColor disabled;  // invalid: normal at 40 % opacity
};

// Every picture's name (the file name without ".svg"), sorted.
QStringList Names();
bool Exists(const QString& name);

// The picture at size (in device-independent pixels) for a screen of the given device pixel
// ratio: a pixmap of size * ratio pixels carrying that ratio, the picture centred in it with its
// aspect kept. An unknown name gives a null pixmap and one Warn line.
QPixmap Pixmap(const QString& name, const QSize& size, qreal devicePixelRatio, const QColor& ink = kInk);
// The same at the ratio of the screen the widget is on (the primary screen without one).
QPixmap Pixmap(const QString& name, const QSize& size, const class QWidget* widget, const QColor& ink = kInk);

// An icon that renders the picture afresh at every size and ratio the widget asks for.
QIcon Icon(const QString& name, const QColor& ink = kInk);
QIcon Icon(const QString& name, const Inks& inks);

// Frame `frame` of `frames` of the loading spinner: the spinner picture turned by
// frame * 360 / frames degrees.
QPixmap SpinnerFrame(int frame, int frames, const QSize& size, qreal devicePixelRatio,
                     const QColor& ink = kInk);

}  // namespace Pictures
