#pragma once
// The round close button of a tab header: at rest a grey cross on the tab's colour, under the
// mouse a red disc with a white cross (or two pictures of an image list).

#include <QPointF>
#include <QWidget>
#include <utility>

#include "Controls/ControlsCommon.h"
#include "ui/Palette.h"

class TImageList;

class TCCloseButton : public QWidget {
    Q_OBJECT
public:
    TCCloseButton(QWidget* owner, const TImageList* images);
    void SetDown(bool down);
    bool Down() const { return m_down; }
    bool Hot() const { return m_hot; }
    // Repaints only when the colour changes.
    void SetBGColor(const TColor& color);
    TColor BGColor() const { return m_bgColor; }
    // The cross for a button of that width: from (a, a) to (b, b) and from (b, a) to (a, b),
    // a = W / 4, b = W - a.
    static std::pair<QPointF, QPointF> CrossEnds(int width);
    int Repaints() const { return m_repaints; }

    uint32_t NormalColor = Palette::NoFill.rgba();
    uint32_t HotColor = Palette::CloseRed.rgba();
    uint32_t DownColor = Palette::CloseRed.rgba();
    uint32_t HotCrossColor = Palette::White.rgba();
    uint32_t CrossColor = Palette::CloseCross.rgba();
    const TImageList* Images;
    // Raised on a click; an exception it lets escape is logged and dropped.
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Repaint();
    TColor m_bgColor = clWhite;
    bool m_down = false;
    bool m_hot = false;
    int m_repaints = 0;
};
