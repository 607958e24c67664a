#pragma once
// The mask over the chat input while an AI polishing request runs: a slightly translucent panel
// with a soft vertical gradient, a spinning loading picture in the middle and "内容生成中..."
// below it, cut with an ellipsis on one line when the language pack's text is too long.
//
// User-interface thread only.

#include <QRect>
#include <QTimer>
#include <QWidget>

class TAiBeautifyMaskForm : public QWidget {
public:
    static constexpr int kFrames = 48;
    static constexpr int kFrameMs = 41;
    static constexpr int kAlpha = 242;

    explicit TAiBeautifyMaskForm(QWidget* owner);
    ~TAiBeautifyMaskForm() override;

    // Goes on from the frame where it stands (0 after a stop).
    void StartAnimation();
    void StopAnimation();
    bool Animating() const { return m_timer.isActive(); }
    int CurrentFrame() const { return m_frame; }
    QString Caption() const;

    // Geometry for a mask of that size at scale s.
    static QPoint ImagePos(const QSize& size, double s);
    static QRect TextRect(const QSize& size, double s);
    static QSize ImageSize() { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTimer();

    QTimer m_timer;
    int m_frame = 0;
    double m_scale = 1;
};
