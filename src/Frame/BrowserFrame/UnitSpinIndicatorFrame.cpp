#include "Frame/BrowserFrame/UnitSpinIndicatorFrame.h"

#include <QPainter>

#include "ui/Palette.h"

namespace Quillmead::Vostrel {

TSpinIndicatorFrame::TSpinIndicatorFrame(QWidget* owner) : QWidget(owner) {
    setFixedSize(60, 24);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
    hide();
}

void TSpinIndicatorFrame::Start() {
    m_timer.start();
    show();
    raise();
}

void TSpinIndicatorFrame::Stop() {
    m_timer.stop();
    hide();
}

void TSpinIndicatorFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        const int age = (m_step - i + 12) % 12;
        p.setPen(Qt::NoPen);
        QColor dot = Palette::Accent;
        dot.setAlpha(255 - age * 18);
        p.setBrush(dot);
        p.save();
        p.rotate(i * 30.0);
        p.drawEllipse(QPointF(0, -8), 1.8, 1.8);
        p.restore();
    }
}

}  // namespace Quillmead::Vostrel
