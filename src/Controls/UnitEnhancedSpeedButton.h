#pragma once
// A flat owner-painted button with a caption and/or a picture and a drop-down arrow; a click
// opens its own drop-down list under it. The arrow picture switches while the list is open.

#include "Controls/DropDownButton.h"
#include "Controls/UnitZCustomListBoxEx.h"

class TEnhancedSpeedButton : public TDropDownButton {
    Q_OBJECT
public:
    explicit TEnhancedSpeedButton(QWidget* owner = nullptr);

    // The x at which the caption of style 0 or 2 is drawn.
    int CaptionX() const;
    void DropDownClick();
    void DropDownCloseUp();

    TZCustomListBox* DropDownList = nullptr;
    int TextAlignRight = 1;  // 1 right-aligned caption (style 0), anything else left-aligned

protected:
    TZListBoxBase* List() const override { return DropDownList; }
    void paintEvent(QPaintEvent* event) override;
};
