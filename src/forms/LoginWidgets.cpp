#include "forms/LoginWidgets.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {

qreal RatioOf(const QWidget* widget) {
    return widget ? widget->devicePixelRatioF() : 1.0;
}

// Draws picture `name` into a square of side s.
void DrawPicture(QPainter& p, const QString& name, qreal s, const QColor& ink, qreal turn = 0) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, qMax<qreal>(1.2, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal m = s * 0.2;
    if (name == "close" || name == "delete") {
        p.drawLine(QPointF(m, m), QPointF(s - m, s - m));
        p.drawLine(QPointF(s - m, m), QPointF(m, s - m));
    } else if (name == "arrow-down" || name == "arrow-up") {
        const qreal y0 = name == "arrow-down" ? s * 0.38 : s * 0.62,
                    y1 = name == "arrow-down" ? s * 0.62 : s * 0.38;
        p.drawLine(QPointF(s * 0.3, y0), QPointF(s / 2, y1));
        p.drawLine(QPointF(s / 2, y1), QPointF(s * 0.7, y0));
    } else if (name == "minimise") {
        p.drawLine(QPointF(m, s / 2), QPointF(s - m, s / 2));
    } else if (name == "settings") {
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.28, s * 0.28);
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.1, s * 0.1);
    } else if (name == "eye-open" || name == "eye-closed") {
        QPainterPath eye;
        eye.moveTo(m * 0.5, s / 2);
        eye.quadTo(s / 2, s * 0.1, s - m * 0.5, s / 2);
        eye.quadTo(s / 2, s * 0.9, m * 0.5, s / 2);
        p.drawPath(eye);
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.12, s * 0.12);
        if (name == "eye-closed") p.drawLine(QPointF(m, s - m), QPointF(s - m, m));
    } else if (name == "warning") {
        QPainterPath t;
        t.moveTo(s / 2, m * 0.5);
        t.lineTo(s - m * 0.5, s - m * 0.5);
        t.lineTo(m * 0.5, s - m * 0.5);
        t.closeSubpath();
        p.fillPath(t, QColor(0xFF, 0x99, 0x02));
        p.setPen(QPen(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s / 2, s * 0.4), QPointF(s / 2, s * 0.65));
        p.drawPoint(QPointF(s / 2, s * 0.8));
    } else if (name == "information") {
        p.setBrush(QColor(0x2D, 0x8C, 0xF0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(m * 0.5, m * 0.5, s - m, s - m));
        p.setPen(QPen(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s / 2, s * 0.45), QPointF(s / 2, s * 0.72));
        p.drawPoint(QPointF(s / 2, s * 0.3));
    } else if (name == "spinner") {
        p.translate(s / 2, s / 2);
        p.rotate(turn);
        p.drawArc(QRectF(-s / 2 + m * 0.5, -s / 2 + m * 0.5, s - m, s - m), 0, 270 * 16);
    }
}

QPixmap Render(const QString& name, int size, qreal ratio, const QColor& ink, qreal turn = 0) {
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    DrawPicture(p, name, size, ink, turn);
    return pixmap;
}

class PictureEngine : public QIconEngine {
public:
    PictureEngine(QString name, QColor ink, QColor hover)
        : m_name(std::move(name)), m_ink(ink), m_hover(hover) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->translate(rect.topLeft());
        QColor ink = mode == QIcon::Active && m_hover.isValid() ? m_hover : m_ink;
        if (mode == QIcon::Disabled) ink.setAlphaF(0.4f);
        DrawPicture(*p, m_name, qMin(rect.width(), rect.height()), ink);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QColor ink = mode == QIcon::Active && m_hover.isValid() ? m_hover : m_ink;
        if (mode == QIcon::Disabled) ink.setAlphaF(0.4f);
        return Render(m_name, qMin(size.width(), size.height()), scale, ink);
    }
    QIconEngine* clone() const override { return new PictureEngine(m_name, m_ink, m_hover); }

private:
    QString m_name;
    QColor m_ink;
    QColor m_hover;
};

}  // namespace

QIcon LoginIcon(const QString& name, const QColor& ink, const QColor& hoverInk) {
    return QIcon(new PictureEngine(name, ink, hoverInk));
}

QPixmap LoginPixmap(const QString& name, int size, const QWidget* widget, const QColor& ink) {
    return Render(name, size, RatioOf(widget), ink);
}

QPixmap LoginSpinnerFrame(int frame, int frames, int size, const QWidget* widget, const QColor& ink) {
    return Render("spinner", size, RatioOf(widget), ink, frames > 0 ? frame * 360.0 / frames : 0);
}

// ---- TTitleButton ------------------------------------------------------------------------------

TTitleButton::TTitleButton(const QString& picture, const QColor& ink, const QColor& veil, QWidget* parent)
    : QPushButton(parent), m_picture(picture), m_ink(ink), m_veil(veil) {
    setFocusPolicy(Qt::NoFocus);
    NeverDefault(this);
    setFlat(true);
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(picture);
}

void TTitleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if ((m_hover || isDown()) && isEnabled()) p.fillRect(rect(), m_veil);
    QColor ink = m_ink;
    if (!isEnabled()) ink.setAlphaF(0.45f);
    const QPixmap picture = LoginPixmap(m_picture, 14, this, ink);
    p.drawPixmap((width() - 14) / 2, (height() - 14) / 2, picture);
}

void TTitleButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void TTitleButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

// ---- TBorderPanel ------------------------------------------------------------------------------

TBorderPanel::TBorderPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if ((from && isAncestorOf(from)) || (to && isAncestorOf(to))) update();
    });
}

void TBorderPanel::Watch(QWidget* input) {
    if (m_input) m_input->removeEventFilter(this);
    m_input = input;
    if (m_input) m_input->installEventFilter(this);
    update();
}

void TBorderPanel::SetFill(const QColor& fill) {
    m_fill = fill;
    update();
}

QColor TBorderPanel::BorderColor() const {
    if (!isEnabled()) return QColor(0xEA, 0xEA, 0xEA);
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) return QColor(0xFF, 0x99, 0x02);
    if (m_hover) return QColor(0xA2, 0xA2, 0xA2);
    return QColor(0xC4, 0xC4, 0xC4);
}

void TBorderPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? m_fill : QColor(0xF5, 0xF5, 0xF5));
    const QColor border = BorderColor();
    const qreal w = width(), h = height();
    p.fillRect(QRectF(0, 0, w, 1), border);
    p.fillRect(QRectF(0, h - 1, w, 1), border);
    p.fillRect(QRectF(0, 0, 1, h), border);
    p.fillRect(QRectF(w - 1, 0, 1, h), border);
}

bool TBorderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                               event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        update();
    return QWidget::eventFilter(watched, event);
}

void TBorderPanel::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void TBorderPanel::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void TBorderPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

// ---- TFilledPanel ------------------------------------------------------------------------------

TFilledPanel::TFilledPanel(const QColor& fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void TFilledPanel::SetFill(const QColor& fill) {
    m_fill = fill;
    update();
}

void TFilledPanel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), m_fill);
}

// ---- TLoginHeader ------------------------------------------------------------------------------

TLoginHeader::TLoginHeader(QWidget* parent) : QWidget(parent) {}

void TLoginHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(0xFF, 0x99, 0x02));
    gradient.setColorAt(1, QColor(0xF6, 0x6E, 0x00));
    p.fillRect(rect(), gradient);
    QFont f = font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 60, width(), 50), Qt::AlignCenter, QStringLiteral("Vostrel"));
}

// ---- inputs ------------------------------------------------------------------------------------

void MakeBareInput(QLineEdit* edit) {
    edit->setFrame(false);
    // A sheet of its own outranks the program's style sheet, which frames every line edit.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; }"));
}

void NeverDefault(QPushButton* button) {
    button->setAutoDefault(false);
    button->setDefault(false);
}
