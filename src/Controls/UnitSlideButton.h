#pragma once
// A two-option switch drawn as a pill-shaped track with a knob that slides from one end to the
// other ("气泡" and "文本" by default). The whole control follows the display scale, so the knob
// always fits its track.

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include "Controls/ControlsCommon.h"
#include "ui/Palette.h"

enum BUTTONSTATE { bsLeft = 0, bsRight = 1 };

class TSlideButton : public QWidget {
    Q_OBJECT
public:
    explicit TSlideButton(QWidget* owner = nullptr);

    // Slides to the state without raising OnStateChange.
    void SetState(const BUTTONSTATE& state);
    BUTTONSTATE GetState() const { return m_state; }
    // Toggles and raises OnStateChange, only while the mouse is over the uncovered track.
    void Click();
    void DoMouseMove(int x, int y);
    void DoMouseLeave();
    void DoTimer();

    uint32_t BackgroundColor = Palette::White.rgba();
    uint32_t HoverTrackColor = Palette::SlideHoverTrack.rgba();
    uint32_t KnobColor = Palette::SlideKnob.rgba();
    uint32_t TrackBorderColor = Palette::SlideTrackBorder.rgba();
    uint32_t DarkTextColor = Palette::SlideTextDark.rgba();
    uint32_t LightTextColor = Palette::White.rgba();
    double SystemScale;
    int EndRadius;
    int KnobWidth;
    bool Hover = false;
    QString LeftText;
    QString RightText;
    QPainterPath HitRegion;
    QTimer SlideTimer;
    int KnobPos = 0;
    bool Animating = false;
    TNotifyEvent OnStateChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPainterPath Pill(int left, int right) const;
    BUTTONSTATE m_state = bsLeft;
};
