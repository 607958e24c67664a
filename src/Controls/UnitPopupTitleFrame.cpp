/*
 * Gives borderless dialogs a draggable title bar and a bottom bar with two buttons. A left press
 * finds the top-level window and first asks the window system to move it; if that is refused, the
 * window and the grab offset are stored and the mouse moves that follow shift the window until a
 * release. SetUpDialog ties a title bar to a dialog and returns the layout to fill.
 */
#include "Controls/UnitPopupTitleFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/ControlsCommon.h"
#include "Controls/ImageButton.h"
#include "ui/ButtonStyle.h"
#include "ui/Palette.h"

// The window system's move unless set; the tests set it (tests/Controls/PopupTitleFrameTestAccess.h).
namespace PopupTitleFrameState {

// Returned by reference so that a caller can assign it; empty until then.
std::function<bool(QWidget*)>& SystemMoveHook() {
    static std::function<bool(QWidget*)> hook;
    return hook;
}

}  // namespace PopupTitleFrameState

namespace {

using PopupTitleFrameState::SystemMoveHook;

// A set hook decides alone. Otherwise false, also for a window with no native handle yet, tells
// the caller to drag by hand.
bool StartSystemMove(QWidget* window) {
    if (SystemMoveHook()) return SystemMoveHook()(window);
    QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->startSystemMove();
}

}  // namespace

QVBoxLayout* TPopupTitleFrame::SetUpDialog(QWidget* dialog, TPopupTitleFrame** title) {
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    dialog->setObjectName(name);
    // Changing window flags hides a widget that is already shown, so this belongs before the
    // dialog's first show.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The class name as selector keeps the white background off child widgets of other classes.
    dialog->setStyleSheet(name + QStringLiteral(" { background: white; }"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TPopupTitleFrame(dialog);
    bar->setFixedHeight(48);
    bar->DragTarget = dialog;
    layout->addWidget(bar);
    *title = bar;
    return layout;
}

TPopupTitleFrame::TPopupTitleFrame(QWidget* owner) : QFrame(owner) {
    resize(320, 48);
    SetBackgroundColor(this, Qt::white);
    LabelTitle = new QLabel(QStringLiteral("中文标题"), this);
    QFont f(GetControlFontName());
    f.setPixelSize(15);
    f.setBold(true);
    LabelTitle->setFont(f);
    LabelTitle->setStyleSheet(QStringLiteral("color: black;"));
    LabelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses on the title drag too
    ButtonClose = new TImageButton(this);
    ButtonClose->SetPictures(ControlPictures::Make(ControlPictures::Glyph::Cross, 16, Palette::TextSecondary),
                             ControlPictures::Make(ControlPictures::Glyph::Cross, 16, Palette::CloseRed));
}

QWidget* TPopupTitleFrame::Target() const {
    // DragTarget is a guarded pointer: once its widget is destroyed it reads null and the parent
    // is used.
    if (DragTarget) return DragTarget;
    return parentWidget();
}

void TPopupTitleFrame::resizeEvent(QResizeEvent*) {
    ButtonClose->setGeometry(width() - 48, 0, 48, 48);
    // At 320 x 48 the close button starts at 272 and the title is 252 x 23, ending right where the
    // button begins.
    LabelTitle->setGeometry(20, 15, qMax(0, width() - 48 - 20), qMax(0, height() - 25));
}

bool TPopupTitleFrame::FrameMouseDown(Qt::MouseButton button, bool doubleClick, const QPoint& globalPos) {
    if (button != Qt::LeftButton || doubleClick) return false;
    QWidget* target = Target();
    if (!target) return false;
    QWidget* window = target->window();
    // m_manualTarget stays unset when the system takes the move, so mouseMoveEvent does not move
    // the window as well.
    if (StartSystemMove(window)) return true;
    m_manualTarget = window;
    // Where in the window it was grabbed: pointer 510, 220 on a window at 500, 200 gives 10, 20; a
    // pointer at 560, 240 then puts the window at 550, 220.
    m_grabOffset = globalPos - window->frameGeometry().topLeft();
    return true;
}

void TPopupTitleFrame::mousePressEvent(QMouseEvent* event) {
    FrameMouseDown(event->button(), false, event->globalPosition().toPoint());
    QFrame::mousePressEvent(event);
}

void TPopupTitleFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not passed to the base class, whose default treats a double click as a press and would start
    // a drag.
    FrameMouseDown(event->button(), true, event->globalPosition().toPoint());
}

void TPopupTitleFrame::mouseMoveEvent(QMouseEvent* event) {
    // The guarded pointer ends the drag if the window is destroyed on the way.
    if (m_manualTarget && (event->buttons() & Qt::LeftButton))
        m_manualTarget->move(event->globalPosition().toPoint() - m_grabOffset);
    QFrame::mouseMoveEvent(event);
}

void TPopupTitleFrame::mouseReleaseEvent(QMouseEvent* event) {
    m_manualTarget = nullptr;
    QFrame::mouseReleaseEvent(event);
}

TPopupBottomFrame::TPopupBottomFrame(QWidget* owner) : QFrame(owner) {
    resize(320, 62);
    SetBackgroundColor(this, Qt::white);
    AppLanguage* lang = AppLanguage::GetInstance();
    QFont f(GetControlFontName());
    f.setPixelSize(13);
    ButtonConfirm = new QPushButton(ToQ(lang->GetText("TPopupBottomFrame", "10000", "确定")), this);
    ButtonCancel = new QPushButton(ToQ(lang->GetText("TPopupBottomFrame", "10001", "取消")), this);
    for (QPushButton* b : {ButtonConfirm, ButtonCancel}) {
        b->setFont(f);
        b->resize(90, 32);
    }
    ButtonCancel->setCursor(Qt::PointingHandCursor);
    // Enter in the dialog confirms, wherever the focus is; cancel is never pressed by it.
    ButtonCancel->setAutoDefault(false);
    ButtonConfirm->setDefault(true);
    ButtonStyle::SetButtonColor(ButtonCancel, 3);
    ButtonStyle::SetButtonColor(ButtonConfirm, 1);
}

void TPopupBottomFrame::resizeEvent(QResizeEvent*) {
    // Right-aligned with margins: cancel 20 from the right edge, confirm 15 left of it; top 10.
    ButtonCancel->move(width() - 20 - ButtonCancel->width(), 10);
    // Reckoned from the cancel button, which must be moved first: at width 320 cancel stands at
    // 210 and confirm at 210 - 15 - 90 = 105.
    ButtonConfirm->move(ButtonCancel->x() - 15 - ButtonConfirm->width(), 10);
}
