#pragma once
// A flat owner-painted button with a caption and/or a picture and a drop-down arrow; a click
// opens its own drop-down list under it. The arrow picture switches while the list is open.

#include <QAbstractButton>

#include "Controls/UnitZCustomListBoxEx.h"

class TEnhancedSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TEnhancedSpeedButton(QWidget* owner = nullptr);

    void SetImages(const TImageList* images);
    void SetImageIndex(int index);
    int GetImageIndex() const { return ImageIndex; }
    // The list's fixed width, its shadow margins included.
    void SetDropDownWidth(int width);
    void SetDropDownOffset(int x, int y);
    // The screen point where the list's content starts.
    QPoint DropDownPoint() const;
    // The x at which the caption of style 0 or 2 is drawn.
    int CaptionX() const;

    void DropDownClick();
    void DropDownCloseUp();

    TZCustomListBox* DropDownList = nullptr;
    int ContentStyle = 0;  // 0 caption, 1 picture, 2 picture and caption
    bool DropDownAlignRight = true;
    int TextAlignRight = 1;
    const TImageList* Images = nullptr;
    int ImageIndex = -1;
    const TImageList* ArrowImages = nullptr;
    const TImageList* ArrowHotImages = nullptr;
    int ArrowIndex = -1;
    int DropDownOffsetX = 0;
    int DropDownOffsetY = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const TImageList* ArrowList() const;
    bool m_hover = false;
};
