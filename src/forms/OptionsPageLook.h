#pragma once
// The look the options window's pages share.

#include <QPalette>
#include <QWidget>

#include "ui/Palette.h"

// The page fills its background white, whatever the style gives a plain widget.
inline void FillPageWhite(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Palette::White);
    page->setPalette(palette);
}
