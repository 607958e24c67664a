#include "Component/RichShadowForm.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/Compositing.h"
#include "ui/Palette.h"

namespace Quillmead::Component {

TRichShadowForm::TRichShadowForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("RichShadowForm"));
}

void TRichShadowForm::SetShadowMode(int mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    if (mode == 1) {
        m_margin = 20;
        m_color = Palette::ShadowLight;
        m_radius = 10;
    } else if (mode == 0) {
        m_margin = 26;
        m_color = Palette::ShadowDeep;
        m_radius = 13;
    }
}

void TRichShadowForm::setVisible(bool visible) {
    QWidget::setVisible(visible && Compositing::Composited());
}

bool TRichShadowForm::UpdateShadow() {
    if (width() <= 2 * m_margin || height() <= 2 * m_margin) return false;
    update();
    return true;
}

void TRichShadowForm::FollowWindow(const QRect& frame) {
    setGeometry(frame.adjusted(-m_margin, -m_margin, m_margin, m_margin));
    UpdateShadow();
}

double TRichShadowForm::BlendFactor(double depth) {
    // The blend of factors 0, 0.1, 0.3, 1.0 at the positions 0, 0.3, 0.6, 1.0.
    static const double positions[] = {0.0, 0.3, 0.6, 1.0};
    static const double factors[] = {0.0, 0.1, 0.3, 1.0};
    if (depth <= 0) return 0;
    if (depth >= 1) return 1;
    for (int i = 1; i < 4; ++i) {
        if (depth <= positions[i]) {
            const double t = (depth - positions[i - 1]) / (positions[i] - positions[i - 1]);
            return factors[i - 1] + t * (factors[i] - factors[i - 1]);
        }
    }
    return 1;
}

void TRichShadowForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Stepped rings from the outer edge inwards, each a little darker.
    for (int d = 0; d < m_margin; ++d) {
        QColor c = m_color;
        c.setAlphaF(m_color.alphaF() * BlendFactor(static_cast<double>(d + 1) / m_margin));
        painter.setPen(QPen(c, 1.0));
        painter.setBrush(Qt::NoBrush);
        const QRectF ring = QRectF(rect()).adjusted(d + 0.5, d + 0.5, -d - 0.5, -d - 0.5);
        const double radius = std::max(0.0, static_cast<double>(m_radius) - d * 0.5);
        painter.drawRoundedRect(ring, radius, radius);
    }
}

}  // namespace Quillmead::Component
