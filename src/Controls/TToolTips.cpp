#include "Controls/TToolTips.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "Controls/ControlFonts.h"
#include "ui/Palette.h"

QPoint KeepOnScreen(const QRect& window) {
    QScreen* screen = QGuiApplication::screenAt(window.topLeft());
    if (!screen) screen = QGuiApplication::screenAt(window.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return window.topLeft();
    const QRect area = screen->availableGeometry();
    QPoint p = window.topLeft();
    if (p.x() + window.width() > area.right() + 1) p.setX(area.right() + 1 - window.width());
    if (p.x() < area.left()) p.setX(area.left());
    if (p.y() + window.height() > area.bottom() + 1) p.setY(area.bottom() + 1 - window.height());
    if (p.y() < area.top()) p.setY(area.top());
    return p;
}

TToolTips::TToolTips(QWidget* owner, const QString& title, const QString& text, int icon)
    : Text(text), Title(title), Icon(icon), m_owner(owner) {
    if (!owner) return;
    m_tip = new QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_tip->setAttribute(Qt::WA_ShowWithoutActivating);
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid %2; }"
                                        "QLabel { border: none; background: transparent; color: black; }")
                             .arg(Palette::Css(Palette::Tooltip), Palette::Css(Palette::MutedInk)));
    auto* layout = new QVBoxLayout(m_tip);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    QFont font(GetControlFontName());
    font.setPixelSize(12);
    // The title row: the icon (only with a title) and the bold title.
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    if (!title.isEmpty() && icon >= 1 && icon <= 3) {
        const QStyle::StandardPixmap kind = icon == 1   ? QStyle::SP_MessageBoxInformation
                                            : icon == 2 ? QStyle::SP_MessageBoxWarning
                                                        : QStyle::SP_MessageBoxCritical;
        auto* iconLabel = new QLabel(m_tip);
        iconLabel->setPixmap(QApplication::style()->standardIcon(kind).pixmap(16, 16));
        head->addWidget(iconLabel);
    }
    m_title = new QLabel(m_tip);
    QFont bold = font;
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    head->addWidget(m_title, 1);
    layout->addLayout(head);
    m_text = new QLabel(m_tip);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(font);
    m_text->setText(text);
    layout->addWidget(m_text);
    m_track = owner->mapToGlobal(QPoint(owner->width(), owner->height()));
}

TToolTips::~TToolTips() {
    delete m_tip;
}

void TToolTips::SetText(const QString& text) {
    if (!m_tip) return;
    m_text->setText(text);
    m_tip->adjustSize();
}

QString TToolTips::ShownText() const {
    return m_text ? m_text->text() : QString();
}

void TToolTips::ShowAt(int x, int y) {
    if (!m_tip) return;
    if (x != 0 || y != 0) m_track = QPoint(x, y);
    m_tip->adjustSize();
    m_tip->move(KeepOnScreen(QRect(m_track, m_tip->size())));
    m_tip->show();
    Active = true;
}

void TToolTips::Hide() {
    if (!m_tip) return;
    m_tip->hide();
    Active = false;
}
