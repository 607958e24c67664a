/*
 * Lists hidden toolbar operations in a pop-up made of six reusable buttons. SetActions picks the
 * entries, binds their actions and adds up the height; showing the form then sets the width,
 * stretches the buttons and places the separate shadow window around the result. A click hides the
 * form and triggers the bound action. The shadow is hidden and moved along with the form.
 */
#include "Controls/UnitPopupBtnForm.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitShadow.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

TPopupActionButton::TPopupActionButton(QWidget* owner) : QWidget(owner) {
    resize(owner ? owner->width() : 165, 32);
    setAttribute(Qt::WA_Hover);
}

void TPopupActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before the action test, so a button whose action is unset or destroyed still paints
    // its background.
    p.fillRect(rect(), Fill);
    if (!Action) return;
    const QColor color = isEnabled() ? CaptionColor : Palette::GreyCool;
    QFont f(kInterfaceFace);
    // Scaled and cut to whole pixels, 13 * 1.25 = 16.25 giving 16; the lower limit keeps the size
    // valid for QFont.
    f.setPixelSize(qMax(1, static_cast<int>(13 * Scale)));
    p.setFont(f);
    p.setPen(color);
    const QRect r = rect().adjusted(static_cast<int>(10 * Scale), 0, 0, 0);
    const QString caption = QFontMetrics(f).elidedText(Action->text(), Qt::ElideRight, r.width());
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    LOG_DEBUG("TPopupBtnForm::btnDrawSmoothPanel", "btnDrawSmoothPanel:" + Action->text().toStdString());
}

void TPopupActionButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the button cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !isEnabled())
        return;
    // A guarded copy of its own: it turns null if the action is destroyed while the form hides.
    // The form goes first, so the pop-up no longer holds the mouse when the action runs.
    QPointer<QAction> action = Action;
    if (m_form) m_form->hide();
    if (action) action->trigger();
}

void TPopupActionButton::enterEvent(QEnterEvent* event) {
    Fill = Palette::PanelGrey;
    // Disabled closing buttons keep their grey caption.
    if (isEnabled() && m_form && m_form->IsClosingAction(Action)) CaptionColor = Qt::red;
    update();
    QWidget::enterEvent(event);
}

void TPopupActionButton::leaveEvent(QEvent* event) {
    Fill = Qt::white;
    if (isEnabled() && m_form && m_form->IsClosingAction(Action)) CaptionColor = Qt::black;
    update();
    QWidget::leaveEvent(event);
}

TPopupBtnForm::TPopupBtnForm(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      Scale(AppLanguage::GetInstance()->GetSystemScale()) {
    SetBackgroundColor(this, Qt::white);
    resize(165, 203);
    // Made once and hidden; SetActions hands them out again at each call.
    for (int i = 0; i < 6; ++i) {
        auto* b = new TPopupActionButton(this);
        b->m_form = this;
        b->Scale = Scale;
        b->hide();
        Buttons.push_back(b);
    }
    Shadow = new TShadowForm(this);
}

TPopupBtnForm::~TPopupBtnForm() {
    // Runs before the QWidget destructor deletes the child widgets.
    delete Shadow;
}

// Null when there is no button or it carries no action.
QAction* TPopupBtnForm::ActionOf(QWidget* toolbarButton) {
    if (!toolbarButton) return nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(toolbarButton))
        if (tool->defaultAction()) return tool->defaultAction();
    const auto actions = toolbarButton->actions();
    return actions.isEmpty() ? nullptr : actions.front();
}

// The null test matters: a null action would otherwise equal a closing action that was never set.
bool TPopupBtnForm::IsClosingAction(const QAction* action) const {
    return action && (action == CloseChatAction || action == EvaluateChatAction || action == WorkOrderAction);
}

void TPopupBtnForm::SetButtonEnabled(TPopupActionButton* button, bool enabled) {
    button->setEnabled(enabled);
    button->CaptionColor = enabled ? QColor(Qt::black) : Palette::GreyCool;
    button->update();
}

void TPopupBtnForm::AssignAction(TPopupActionButton* button, QWidget* toolbarButton) {
    // Without a toolbar button, the menu button keeps its action and state.
    if (!toolbarButton) return;
    button->Action = ActionOf(toolbarButton);
    SetButtonEnabled(button, toolbarButton->isEnabled());
}

void TPopupBtnForm::SetActions(const std::vector<TPopupToolbarEntry>* entries) {
    // Everything is reset first, so buttons left over from a longer list neither show nor keep an
    // old action.
    for (TPopupActionButton* b : Buttons) {
        b->hide();
        b->Action = nullptr;
    }
    m_height = 0;
    size_t next = 0;
    if (entries) {
        for (auto it = entries->rbegin(); it != entries->rend() && next < Buttons.size(); ++it) {
            // isHidden tells a button hidden by itself from one that is merely inside a toolbar
            // not on screen; the latter is skipped.
            if (!it->Button || !it->Button->isHidden() || !it->InUse) continue;
            TPopupActionButton* b = Buttons[next++];
            AssignAction(b, it->Button);
            b->show();
            // Heights add up to the 32-pixel steps of LayoutButtons: three entries give 96.
            m_height += b->height();
        }
    }
    LayoutButtons();
}

void TPopupBtnForm::LayoutButtons() {
    int y = 0;
    for (TPopupActionButton* b : Buttons) {
        // Tested with isHidden because the form itself may not be on screen yet, when isVisible
        // would be false for every button.
        if (b->isHidden()) continue;
        b->setGeometry(0, y, width(), 32);
        y += 32;
    }
    resize(width(), m_height);
}

void TPopupBtnForm::ShowAt(int x, int y) {
    // With a margin of 16, ShowAt(200, 100) puts the form at 184, 84.
    move(x - ShadowMargin, y - ShadowMargin);
    show();
}

void TPopupBtnForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!Shadow) Shadow = new TShadowForm(this);
    // Scaled in every language, so that captions are not cut at high resolutions.
    const int base = AppLanguage::GetInstance()->GetLanguage() == "en" ? 165 : 115;
    // Cut to whole pixels: at scale 1.5, English gets 247 and other languages 172. The new width
    // must be set before the buttons are laid out and the shadow is placed.
    resize(static_cast<int>(Scale * base), m_height);
    LayoutButtons();
    Shadow->SetShadowStyle(1);
    Shadow->PlaceAround(frameGeometry());
    Shadow->ShowBelowOwner();
}

void TPopupBtnForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (Shadow) Shadow->hide();
}

void TPopupBtnForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The shadow overlaps the form's edge by one pixel: a ShadowWidth of 10 puts it 9 pixels up
    // and left.
    if (Shadow && Shadow->isVisible())
        Shadow->move(frameGeometry().topLeft() - QPoint(Shadow->ShadowWidth - 1, Shadow->ShadowWidth - 1));
}
