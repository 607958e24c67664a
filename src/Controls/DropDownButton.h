#pragma once
// What the enhanced speed button and the select button share: an owner-painted button that owns
// a drop-down list window and opens it under itself, with an optional picture and a drop-down
// arrow whose picture switches to "open" while the list is shown.

#include <QAbstractButton>

#include "Controls/ControlPictures.h"

class TZListBoxBase;

class TDropDownButton : public QAbstractButton {
    Q_OBJECT
public:
    void SetImages(const TImageList* images);
    void SetImageIndex(int index);
    int GetImageIndex() const { return ImageIndex; }
    // The list's fixed width, its shadow margins included.
    void SetDropDownWidth(int width);
    void SetDropDownOffset(int x, int y);
    // The screen point where the list's content starts: under the button's left edge, or with
    // its right edge under the button's right edge.
    QPoint DropDownPoint() const;

    int ContentStyle = 0;
    bool DropDownAlignRight = true;
    const TImageList* Images = nullptr;
    int ImageIndex = -1;
    const TImageList* ArrowImages = nullptr;
    const TImageList* ArrowHotImages = nullptr;
    int ArrowIndex = -1;
    int DropDownOffsetX = 0;
    int DropDownOffsetY = 0;

protected:
    explicit TDropDownButton(QWidget* owner);
    virtual TZListBoxBase* List() const = 0;
    // The arrow pictures for the mouse's place.
    const TImageList* ArrowList() const;
    // Picture 1 when both arrow lists hold two pictures; picture 0 again.
    void ShowOpenArrow();
    void ShowClosedArrow();
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool m_hover = false;
};
