/*
 * Keeps the pictures and arrow state of a button with a drop-down list and works out where the
 * list opens. Hovering picks the arrow list and ArrowIndex the picture in it, so the two change
 * independently.
 */
#include "Controls/DropDownButton.h"

#include "Controls/ZListBoxBase.h"

TDropDownButton::TDropDownButton(QWidget* owner) : QAbstractButton(owner) {}

void TDropDownButton::SetImages(const TImageList* images) {
    // Pointers are compared, so pictures added to the same list cause no repaint here.
    if (images == Images) return;
    Images = images;
    update();
}

void TDropDownButton::SetImageIndex(int index) {
    if (index == ImageIndex) return;
    ImageIndex = index;
    update();
}

void TDropDownButton::SetDropDownWidth(int width) {
    // DropDownPoint reads FixedWidth only while automatic sizing is off.
    List()->SetAutoSize(false);
    List()->SetFixedWidth(width);
}

void TDropDownButton::SetDropDownOffset(int x, int y) {
    DropDownOffsetX = x;
    DropDownOffsetY = y;
}

QPoint TDropDownButton::DropDownPoint() const {
    const TZListBoxBase* list = List();
    const int listWidth = list->AutoSize ? list->width() : list->FixedWidth;
    // With a button 100 wide, a list of 150 and a margin of 4, x is 100 + 8 - 150 = -42.
    const QPoint p = DropDownAlignRight ? QPoint(width() + 2 * list->ShadowMargin - listWidth, height() + 2)
                                        : QPoint(0, height() + 2);
    return mapToGlobal(p + QPoint(DropDownOffsetX, DropDownOffsetY));
}

const TImageList* TDropDownButton::ArrowList() const {
    return m_hover && ArrowHotImages ? ArrowHotImages : ArrowImages;
}

void TDropDownButton::ShowOpenArrow() {
    // Both lists need a second picture, because hovering can switch lists while the index stays 1.
    if (ArrowHotImages && ArrowImages && ArrowHotImages->Count() >= 2 && ArrowImages->Count() >= 2 &&
        ArrowIndex != 1) {
        ArrowIndex = 1;
        update();
    }
}

void TDropDownButton::ShowClosedArrow() {
    if (ArrowIndex != 0) {
        ArrowIndex = 0;
        update();
    }
}

void TDropDownButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TDropDownButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
