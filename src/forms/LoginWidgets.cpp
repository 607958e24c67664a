/*
 * Paints the login window's small parts and loads their pictures, in the ink and size a caller
 * asks for. A widget's enter, leave, focus and enabled events set a flag or ask for a repaint, and
 * the paint methods then work out the colours from the current state, so nothing drawn is kept
 * between paints. The three picture functions pass on to Pictures, and the title button draws its
 * picture through one of them. The two helpers at the end change a line edit or push button that
 * the caller owns.
 */
#include "forms/LoginWidgets.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>

#include "ui/Palette.h"
#include "ui/Pictures.h"

// Fills two ink slots, normal and active. With the default hoverInk the active slot holds an
// invalid QColor.
QIcon LoginIcon(const QString& name, const QColor& ink, const QColor& hoverInk) {
    Pictures::Inks inks;
    inks.normal = ink;
    inks.active = hoverInk;
    return Pictures::Icon(name, inks);
}

QPixmap LoginPixmap(const QString& name, int size, const QWidget* widget, const QColor& ink) {
    return Pictures::Pixmap(name, QSize(size, size), widget, ink);
}

// The spinner takes a scale instead of a widget, so it can be drawn before a widget exists: a null
// widget gives scale 1.0.
QPixmap LoginSpinnerFrame(int frame, int frames, int size, const QWidget* widget, const QColor& ink) {
    return Pictures::SpinnerFrame(frame, frames, QSize(size, size),
                                  widget ? widget->devicePixelRatioF() : 1.0, ink);
}

// ---- TTitleButton ------------------------------------------------------------------------------

TTitleButton::TTitleButton(const QString& picture, const QColor& ink, const QColor& veil, QWidget* parent)
    : QPushButton(parent), m_picture(picture), m_ink(ink), m_veil(veil) {
    // Without this a click would pull the focus out of the input the user is typing in.
    setFocusPolicy(Qt::NoFocus);
    NeverDefault(this);
    setFlat(true);
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(picture);
}

void TTitleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The veil goes under the picture, so it is filled first. A press keeps it even when the mouse
    // has slid off the button, and a disabled button shows none.
    if ((m_hover || isDown()) && isEnabled()) p.fillRect(rect(), m_veil);
    QColor ink = m_ink;
    // Replaces the ink's own alpha rather than multiplying it; m_ink stays as it was, so enabling
    // the button brings the full colour back.
    if (!isEnabled()) ink.setAlphaF(0.45f);
    const QPixmap picture = LoginPixmap(m_picture, 14, this, ink);
    // Centres the 14-pixel picture: in the fixed 30-pixel button it starts at (30 - 14) / 2 = 8 on
    // both axes.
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
    // Focus can move between widgets deep inside the panel, which send the panel no event of their
    // own, so the application's signal is used. Testing both ends repaints when focus enters and
    // when it leaves. With the panel as context object the connection ends when the panel is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if ((from && isAncestorOf(from)) || (to && isAncestorOf(to))) update();
    });
}

void TBorderPanel::Watch(QWidget* input) {
    // The old input is let go first, so one input at a time is filtered; null just stops watching.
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
    // The order is the priority: disabled beats focus, and focus beats hover, so a focused box
    // under the mouse stays Accent.
    if (!isEnabled()) return Palette::BorderLight;
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) return Palette::Accent;
    if (m_hover) return Palette::SignInBoxHover;
    return Palette::Border;
}

void TBorderPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), isEnabled() ? m_fill : Palette::DisabledBack);
    const QColor border = BorderColor();
    const qreal w = width(), h = height();
    // Four filled strips, top, bottom, left and right, lie inside the widget's edge; the children
    // have to leave that one pixel free.
    p.fillRect(QRectF(0, 0, w, 1), border);
    p.fillRect(QRectF(0, h - 1, w, 1), border);
    p.fillRect(QRectF(0, 0, 1, h), border);
    p.fillRect(QRectF(w - 1, 0, 1, h), border);
}

bool TBorderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                               event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        update();
    // The event is only observed. The base class returns false, so the input still handles it.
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
    // Fill and border both depend on the enabled state, which also changes when a parent is
    // disabled.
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

// ---- TPicture -----------------------------------------------------------------------------------

void TPicture::paintEvent(QPaintEvent*) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    // The size in logical pixels: a 200-pixel picture with ratio 2 counts as 100, so it is centred
    // properly on a scaled screen.
    const QSizeF size = picture.deviceIndependentSize();
    QPainter(this).drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
}

// ---- TLoginHeader ------------------------------------------------------------------------------

TLoginHeader::TLoginHeader(QWidget* parent) : QWidget(parent) {}

void TLoginHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Runs from the top left corner to the bottom right one, and is built at each paint because it
    // depends on the current size.
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, Palette::Accent);
    gradient.setColorAt(1, Palette::AccentDeep);
    p.fillRect(rect(), gradient);
    // The program's name is a picture: drawn as text it would load a bold face of its own before
    // the window's first paint.
    const QSize mark(103, 44);
    // The 44-pixel mark is centred in a 50-pixel band that starts at 60, so its top lies at 60 + 3
    // = 63.
    p.drawPixmap(QPointF((width() - mark.width()) / 2.0, 60 + (50 - mark.height()) / 2.0),
                 Pictures::Pixmap("login-wordmark", mark, this, Qt::white));
}

// ---- inputs ------------------------------------------------------------------------------------

void MakeBareInput(QLineEdit* edit) {
    edit->setFrame(false);
    // A sheet of its own outranks the program's style sheet, which frames every line edit.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; }"));
}

void NeverDefault(QPushButton* button) {
    // Both flags matter: an auto-default button can become the dialog's default again just by
    // taking the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
}
