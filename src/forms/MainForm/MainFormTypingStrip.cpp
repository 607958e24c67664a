/*
 * Builds the strip that shows a visitor's typing and draws its two small pictures. The strip only
 * lays out and paints: text, animation frame and hover look are set from outside through its
 * public controls, and the copy button reports the mouse as signals without acting on it. A
 * changed image index asks for a repaint, and paintEvent derives the opacity or the colour from
 * that index. The controls are children of the strip and are freed with it.
 */
#include "forms/MainForm/MainFormTypingStrip.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

const QColor kStripBack = Palette::TypingStrip;
const QColor kStripLine = Palette::BorderLight;
const QColor kTextColor = Palette::TextStrong;
const QColor kCopyHover = Palette::TypingCopyHover;

// The line of the typed text: read-only, 13 px, with the strip's colours.
QLineEdit* TypingLine(QWidget* parent, const QPalette& pal) {
    auto* line = new QLineEdit(parent);
    line->setObjectName("Tmemo_InstantTypingMsg");
    line->setReadOnly(true);
    line->setFrame(false);
    // Qt's own edit menu is off; a right click gives the customContextMenuRequested signal
    // instead, so the owner can open the strip's copy menu.
    line->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click gives focus, so text can be selected, but Tab passes the line by.
    line->setFocusPolicy(Qt::ClickFocus);
    QFont font(GetControlFontName());
    font.setPixelSize(13);
    line->setFont(font);
    line->setPalette(pal);
    // A line of text on the strip, not an input field: no frame, no field background.
    line->setStyleSheet(
        QStringLiteral("QLineEdit#Tmemo_InstantTypingMsg { border: none; padding: 0; background: "
                       "transparent; color: %1; }")
            .arg(Palette::Css(Palette::TextStrong)));
    line->setAttribute(Qt::WA_Hover);
    return line;
}

}  // namespace

TInstantTypingStrip::TInstantTypingStrip(QWidget* parent) : QFrame(parent) {
    setObjectName("Panel_InstantMsg");
    setFixedHeight(kHeight);
    // Without this the window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kStripBack);
    pal.setColor(QPalette::Base, kStripBack);
    pal.setColor(QPalette::Text, kTextColor);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AdvPanel2 = new QFrame(this);
    AdvPanel2->setObjectName("AdvPanel2");
    AdvPanel2->setFixedHeight(1);
    AdvPanel2->setAutoFillBackground(true);
    QPalette linePal = AdvPanel2->palette();
    linePal.setColor(QPalette::Window, kStripLine);
    AdvPanel2->setPalette(linePal);
    column->addWidget(AdvPanel2);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);

    VirtualImageInstantInputPic = new TTypingPicture(this);
    VirtualImageInstantInputPic->setObjectName("VirtualImageInstantInputPic");
    VirtualImageInstantInputPic->setFixedSize(14, 14);
    // The text starts at 10 + 14 + 6 = 30 pixels and ends 30 before the right edge, where the copy
    // button stands: 340 pixels in a strip of 400.
    row->addSpacing(10);
    row->addWidget(VirtualImageInstantInputPic, 0, Qt::AlignVCenter);
    row->addSpacing(6);

    Tmemo_InstantTypingMsg = TypingLine(this, pal);
    row->addWidget(Tmemo_InstantTypingMsg, 1, Qt::AlignVCenter);

    VirtualImageCopy = new TCopyButton(this);
    VirtualImageCopy->setObjectName("VirtualImageCopy");
    // One less than the strip, 29, as the line on top takes a pixel.
    VirtualImageCopy->setFixedSize(30, kHeight - 1);
    row->addWidget(VirtualImageCopy);

    PopupMenuInstantTyping = new QMenu(this);
    PopupMenuInstantTyping->setObjectName("PopupMenuInstantTyping");
    PopupInstantTypingCopy = PopupMenuInstantTyping->addAction(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TMainForm", 10175, "复制(C)")));
    PopupInstantTypingCopy->setObjectName("PopupInstantTypingCopy");
    // An explicitly hidden child does not appear with its parent: the owner has to show the strip.
    hide();
}

TTypingPicture::TTypingPicture(QWidget* parent) : QWidget(parent) {}

void TTypingPicture::SetImageIndex(int index) {
    if (index == m_index) return;
    m_index = index;
    update();
}

void TTypingPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Frames 2..18: the picture fades in over the cycle and holds on its last frames.
    const double phase = std::clamp((m_index - 2) / 16.0, 0.0, 1.0);
    // Frame 2 gives 0.35, frame 10 gives 0.675 and frame 18 gives 1.0; the clamp holds a number
    // outside this range at the nearer end.
    p.setOpacity(0.35 + 0.65 * phase);
    p.drawPixmap(rect(), Pictures::Pixmap("typing", size(), this, kTextColor));
}

TCopyButton::TCopyButton(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TCopyButton::SetImageIndex(int index) {
    if (index == m_index) return;
    m_index = index;
    update();
}

void TCopyButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize icon(16, 16);
    // In 30 by 29 pixels the icon lands at 7, 6, the half pixel being cut off.
    const QRect at(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon);
    p.drawPixmap(at, Pictures::Pixmap("copy", icon, this, m_index == 1 ? kCopyHover : Pictures::kInk));
}

void TCopyButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the mouse has left it, so
    // sliding off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TCopyButton::enterEvent(QEnterEvent*) {
    // The colour does not change here but when the owner answers with SetImageIndex(1).
    emit entered();
}

void TCopyButton::leaveEvent(QEvent*) {
    emit left();
}
