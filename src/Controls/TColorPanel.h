#pragma once
// A panel painted in one colour (the page control's tab bar, the settings view's panels).

#include <QWidget>

#include "Controls/ControlsCommon.h"

class TColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* owner = nullptr);
    // Repaints only when the colour changes.
    void SetPanelColor(const TColor& color);
    TColor PanelColor() const { return m_color; }
    TNotifyEvent OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TColor m_color = 0xEEEEEE;
};
