#include "forms/MainForm/MainFormFloatPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace {

// An icon file that reads as a picture; a missing or broken file gives a null icon.
QIcon FileIcon(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TFloatButtonPanel::TFloatButtonPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FloatSmoothPanel"));
    setAttribute(Qt::WA_StyledBackground, false);
    setFixedHeight(kPanelHeight);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, (kPanelHeight - kButtonSize) / 2, 0, (kPanelHeight - kButtonSize) / 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    hide();
}

int TFloatButtonPanel::AddButton(const QString& hint, const QString& iconFile,
                                 const QString& selectedIconFile) {
    const int tag = ButtonCount();
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("AdvGlowButton_%1").arg(tag));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(kButtonSize - 6, kButtonSize - 6));
    // Outside text: Qt shows a tooltip with markup as rich text unless it is escaped.
    button->setToolTip(hint.toHtmlEscaped());
    button->setAccessibleName(hint);
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:4px}"
                                         "QToolButton:hover,QToolButton:pressed{background:%2}")
                              .arg(Palette::Css(Palette::White), Palette::Css(Palette::FloatButtonHover)));
    QIcon icon = FileIcon(iconFile);
    if (icon.isNull()) {
        icon = Pictures::Icon(QStringLiteral("web-page"));
    } else {
        const QIcon hot = FileIcon(selectedIconFile);
        if (!hot.isNull())
            for (const QSize& size : hot.availableSizes()) icon.addPixmap(hot.pixmap(size), QIcon::Active);
    }
    button->setIcon(icon);
    m_layout->insertSpacing(m_layout->count() - 1, kButtonGap);
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_buttons.push_back(button);
    connect(button, &QToolButton::clicked, this, [this, tag] {
        if (onButtonClick) onButtonClick(tag);
    });
    return tag;
}

QToolButton* TFloatButtonPanel::Button(int tag) const {
    return tag >= 0 && tag < ButtonCount() ? m_buttons[static_cast<size_t>(tag)] : nullptr;
}

int TFloatButtonPanel::PanelWidth() const {
    return ButtonCount() * (kButtonSize + kButtonGap) + 24;
}

void TFloatButtonPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = mapTo(m_moveTarget, event->position().toPoint());
    }
    QFrame::mousePressEvent(event);
}

void TFloatButtonPanel::mouseMoveEvent(QMouseEvent* event) {
    QWidget* room = m_moveTarget->parentWidget();
    if (m_dragging && room) {
        QPoint to = room->mapFromGlobal(event->globalPosition().toPoint()) - m_dragOffset;
        to.setX(std::clamp(to.x(), 0, std::max(0, room->width() - m_moveTarget->width())));
        to.setY(std::clamp(to.y(), 0, std::max(0, room->height() - m_moveTarget->height())));
        m_moveTarget->move(to);
    }
    QFrame::mouseMoveEvent(event);
}

void TFloatButtonPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        if (onMoved) onMoved(m_moveTarget->x(), m_moveTarget->y());
    }
    QFrame::mouseReleaseEvent(event);
}

void TFloatButtonPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(path, Qt::white);
    painter.setPen(Palette::MainDivider);
    painter.drawPath(path);
}

}  // namespace Quillmead::Vostrel
