#include "Frame/MainFrame/UnitTitlebarCounter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/Pictures.h"

namespace {
constexpr int kPictureBox = 20;                 // the pictures' box, 20 wide
constexpr int kTextLeft = 4 + kPictureBox + 3;  // the text's room: right of the picture
constexpr int kTextRight = 2;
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
    FitMinimumWidth();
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

void TTitlebarCounter::SetWidth(int width) {
    if (width == m_width && maximumWidth() == width) return;
    m_width = width;
    setMaximumWidth(width);
    FitMinimumWidth();
}

// Narrower than its width where the bar is short, never narrower than its whole text.
void TTitlebarCounter::FitMinimumWidth() {
    QFont f(GetControlFontName());
    f.setPixelSize(12);
    const int whole = kTextLeft + QFontMetrics(f).horizontalAdvance(m_hint) + kTextRight + 1;
    setMinimumWidth(std::min(m_width, whole));
    updateGeometry();
}

QSize TTitlebarCounter::sizeHint() const {
    return QSize(m_width, 24);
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
    const QRect text(kTextLeft, 0, width() - kTextLeft - kTextRight, height());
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
