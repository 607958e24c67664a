/*
 * Paints a push button wholly by itself, from a set of colours or a set of pictures for its
 * states. The state is not stored: every paint derives it from the enabled, down and hover flags,
 * and the mode flag then chooses between face and picture. Entering and leaving set the hover flag
 * and repaint at once, and each paint records what it drew.
 */
#include "Component/ColorButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "ui/CommonUi.h"
#include "ui/Palette.h"

namespace Quillmead::Component {

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFlat(true);
}

void TColorButton::SetImageBtn(bool on) {
    if (m_pictureMode == on) return;
    m_pictureMode = on;
    update();
}

void TColorButton::SetButtonStyle(bool isDefault) {
    if (m_default == isDefault) return;
    m_default = isDefault;
    update();
}

// The output is overwritten on every path: on an index out of range, an empty slot or an exception
// it becomes a null pixmap and the result is false.
bool TColorButton::GetBtnBitmap(int index, QPixmap& bitmap) const {
    try {
        if (m_imageList.isEmpty() || index < 0 || index >= m_imageList.size()) {
            bitmap = QPixmap();
            return false;
        }
        bitmap = m_imageList[index];
        if (!bitmap.isNull()) return true;
    } catch (const std::exception& e) {
        WriteComponentLog("TColorButton::GetBtnBitmap", e.what());
    } catch (...) {
        WriteComponentLog("TColorButton::GetBtnBitmap", "Unknown Exception!");
    }
    bitmap = QPixmap();
    return false;
}

void TColorButton::SetImageList(const QList<QPixmap>& images) {
    m_imageList = images;
    // The result can be ignored because a failure stores a null pixmap. With a list of two
    // pictures, slots 2 and 3 are cleared of what an earlier list left there.
    for (int i = 0; i < 4; ++i) GetBtnBitmap(i, m_bitmaps[static_cast<size_t>(i)]);
    update();
}

// The order of the tests is the priority. A button held down under the pointer is both down and
// hovered, and gives 2, pressed.
int TColorButton::CurrentPictureIndex() const {
    if (!isEnabled()) return EMBTNIMG_DISABLED;
    if (isDown()) return EMBTNIMG_PRESSED;
    if (m_hover) return EMBTNIMG_HOT;
    return EMBTNIMG_NORMAL;
}

TColorButton::FaceColors TColorButton::CurrentColors() const {
    switch (CurrentPictureIndex()) {
        case EMBTNIMG_DISABLED:
            return Disabled;
        case EMBTNIMG_PRESSED:
            return Pressed;
        case EMBTNIMG_HOT:
            return Hot;
        default:
            return Normal;
    }
}

void TColorButton::DoDrawButtonText(QPainter& painter) {
    // Without a caption not even the coloured face is drawn, and LastDrawn stays Nothing.
    if (text().isEmpty()) return;
    const FaceColors colors = CurrentColors();
    painter.setFont(font());
    painter.setPen(colors.edge);
    painter.setBrush(colors.fill);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget: an 80 by 24 button gets
    // edges at 0.5 and 79.5 across, 0.5 and 23.5 down.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    m_lastDrawn = Drawn::Face;
}

void TColorButton::DoDrawButtonFace(QPainter& painter) {
    const QPixmap& bitmap = m_bitmaps[static_cast<size_t>(CurrentPictureIndex())];
    if (bitmap.isNull()) return;
    painter.drawPixmap(0, 0, bitmap);
    m_lastDrawn = Drawn::Picture;
}

void TColorButton::paintEvent(QPaintEvent*) {
    // Reset first, so a paint that finds no picture or caption does not report the result of the
    // one before.
    m_lastDrawn = Drawn::Nothing;
    try {
        QPainter painter(this);
        if (m_pictureMode)
            DoDrawButtonFace(painter);
        else
            DoDrawButtonText(painter);
    } catch (const std::exception& e) {
        WriteComponentLog("TColorButton::CNDrawItem", e.what());
    }
}

void TColorButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    repaint();
    QPushButton::enterEvent(event);
}

void TColorButton::leaveEvent(QEvent* event) {
    m_hover = false;
    repaint();
    QPushButton::leaveEvent(event);
}

void TColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press of its own.
    mousePressEvent(event);
}

}  // namespace Quillmead::Component
