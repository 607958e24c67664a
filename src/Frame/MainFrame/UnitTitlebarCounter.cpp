#include "Frame/MainFrame/UnitTitlebarCounter.h"

#include <QPainter>
#include <QPainterPath>

#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/Pictures.h"

namespace {
constexpr int kPictureBox = 20;  // the pictures' box, 20 wide
constexpr int kPictureSize = 16;
}  // namespace

TTitlebarCounter::TTitlebarCounter(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(24);
}

void TTitlebarCounter::SetHintText(const QString& text) {
    if (text == m_hint) return;
    m_hint = text;
    // The text may hold a visitor's or the service's words: escaped, so it shows as typed.
    setToolTip(text.isEmpty() ? QString() : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>");
    setAccessibleName(text);
    update();
}

void TTitlebarCounter::SetPicture(const QString& name) {
    m_picture = name;
    update();
}

void TTitlebarCounter::SetTextColors(const QColor& enabled, const QColor& disabled, const QColor& hot) {
    m_text = enabled;
    m_disabledText = disabled;
    m_hotText = hot;
    update();
}

void TTitlebarCounter::SetFill(const QColor& fill, const QColor& hotFill) {
    m_fill = fill;
    m_hotFill = hotFill;
    update();
}

QSize TTitlebarCounter::sizeHint() const {
    return QSize(97, 24);
}

void TTitlebarCounter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(pill, m_hot && isEnabled() ? m_hotFill : m_fill);
    if (m_picture.isEmpty()) return;
    if (!Pictures::Exists(m_picture)) {
        LOG_WARN("btnDrawSmoothPanel", "The picture is not found : " + m_picture.toStdString());
        return;
    }
    const QColor ink = !isEnabled() ? m_disabledText : (m_hot && m_hotText.isValid() ? m_hotText : m_text);
    const QPixmap picture = Pictures::Pixmap(m_picture, QSize(kPictureSize, kPictureSize), this, ink);
    const int left = 4;
    p.drawPixmap(left + (kPictureBox - kPictureSize) / 2, (height() - kPictureSize) / 2, picture);
    QFont f(GetControlFontName());
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(ink);
    const QRect text(left + kPictureBox + 3, 0, width() - (left + kPictureBox + 3) - 2, height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(m_hint, Qt::ElideRight, text.width()));
}

void TTitlebarCounter::enterEvent(QEnterEvent* event) {
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TTitlebarCounter::leaveEvent(QEvent* event) {
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}
