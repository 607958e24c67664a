#pragma once
// The small loading indicator shown over a page while it loads: twelve dots turning on a
// transparent background, 60 x 24 pixels. Start shows and animates it, Stop hides it.

#include <QTimer>
#include <QWidget>

namespace Quillmead::Vostrel {

class TSpinIndicatorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TSpinIndicatorFrame(QWidget* owner = nullptr);
    void Start();
    void Stop();
    bool IsAnimating() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

}  // namespace Quillmead::Vostrel
