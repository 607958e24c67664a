#pragma once
// One of the two scroll arrows at the right end of the page control's tab bar: a triangle (or a
// picture of an image list) on a background that follows hover, press and the enabled state.

#include <QRect>
#include <QWidget>

#include "Controls/ControlsCommon.h"

class TImageList;

class TCPageTabArrow : public QWidget {
    Q_OBJECT
public:
    TCPageTabArrow(QWidget* owner, const TImageList* images);
    // 0 points left, 1 points right.
    void SetDirection(int direction);
    int Direction() const { return m_direction; }
    void SetPressed(bool pressed);
    bool Pressed() const { return m_pressed; }
    // The triangle's box for a control of that size: x from (W - 5) / 2 to (W + 5) / 2, y from
    // (H - 8) / 2 to (H + 8) / 2.
    static QRect TriangleBox(int width, int height);
    // The background the next paint uses.
    uint32_t BackgroundColor() const;
    // The picture index drawn from the image list: 1 disabled, 2 pressed or hot, else 0.
    int ImageIndex() const;

    uint32_t NormalColor = Argb(255, 226, 226, 226);
    uint32_t HotColor = Argb(255, 247, 247, 248);
    uint32_t DownColor = Argb(255, 215, 215, 215);
    uint32_t DisabledColor = Argb(255, 234, 234, 234);
    uint32_t ArrowColor = Argb(255, 99, 99, 99);
    uint32_t DisabledArrowColor = Argb(255, 215, 215, 215);
    uint32_t ArrowBorderColor = Argb(255, 94, 94, 94);
    const TImageList* Images;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_direction = 0;
    bool m_pressed = false;
    bool m_hot = false;
};
