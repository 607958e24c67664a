#include "ui/UnitModalFormEx.h"

#include <QApplication>
#include <QHideEvent>
#include <QWindow>

#include "ui/WorkArea.h"

TModalFormEx::TModalFormEx(QWidget* owner) : QDialog(owner) {}

TModalFormEx::~TModalFormEx() {
    // A dialog deleted while it shows must not leave its opener disabled for good.
    RestoreOwnerImpl(false);
    m_freeOnClose = false;
}

void TModalFormEx::ShowModalEx(QWidget* control) {
    RestoreOwner();  // shown again while still open: the earlier control gets its state back first
    m_ownerControl = control;
    if (control) {
        bool insideControl = false;
        for (QWidget* w = parentWidget(); w && !insideControl; w = w->parentWidget())
            insideControl = w == control;
        if (insideControl) {
            m_movedFromParent = parentWidget();
            // Owned as before: the dialog goes when its real parent goes.
            m_parentGone = connect(m_movedFromParent, &QObject::destroyed, this, &QObject::deleteLater);
            setParent(control->parentWidget(), windowFlags());
        }
        // The control's own flag, not the effective state inherited from its parents.
        m_savedEnabled = !control->testAttribute(Qt::WA_ForceDisabled);
        control->setEnabled(false);
    }
    setWindowModality(Qt::NonModal);
    // A dialog without a parent belongs to the window it is kept above, else to its opener's
    // window. The window manager learns that before the dialog maps, so that no raise of the
    // window (a click on it, a notice, a call) buries the dialog under it.
    QWidget* above = control && m_movedFromParent ? control->window()
                     : parentWidget()             ? nullptr
                     : m_keptAbove                ? m_keptAbove->window()
                     : control                    ? control->window()
                                                  : nullptr;
    if (above == this) above = nullptr;
    if (above) {
        winId();
        if (windowHandle() && above->windowHandle())
            windowHandle()->setTransientParent(above->windowHandle());
    }
    show();
    if (above && windowHandle() && above->windowHandle())
        windowHandle()->setTransientParent(above->windowHandle());
    raise();
    activateWindow();
}

int TModalFormEx::exec() {
    if (m_keptAbove && !parentWidget()) {
        winId();  // the native window, given its transient parent before it is placed
        if (windowHandle() && m_keptAbove->window()->windowHandle())
            windowHandle()->setTransientParent(m_keptAbove->window()->windowHandle());
    }
    return QDialog::exec();
}

void TModalFormEx::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    if (showing) WorkArea::FitSize(this);
    QDialog::setVisible(visible);
    if (showing && isVisible()) WorkArea::KeepInside(this);
}

void TModalFormEx::RestoreOwner() {
    RestoreOwnerImpl(true);
}

void TModalFormEx::RestoreOwnerImpl(bool reparent) {
    if (QWidget* control = m_ownerControl.data()) control->setEnabled(m_savedEnabled);
    m_ownerControl.clear();
    if (m_parentGone) disconnect(m_parentGone);
    m_parentGone = {};
    if (QWidget* parent = m_movedFromParent.data(); parent && reparent) {
        const bool visible = isVisible();
        setParent(parent, windowFlags());
        if (visible) show();
    }
    m_movedFromParent.clear();
}

void TModalFormEx::CloseModalEx() {
    close();
    RestoreOwner();
    if (m_freeOnClose) deleteLater();
}

void TModalFormEx::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return;
    RestoreOwner();
    if (m_freeOnClose) deleteLater();
}

namespace {

// The dialog belongs to the window: it is its child or is kept above it by the window manager.
bool BelongsTo(const QWidget* dialog, const QWidget* window) {
    if (dialog->parentWidget()) return dialog->parentWidget()->window() == window;
    const QWindow* handle = dialog->windowHandle();
    return handle && window->windowHandle() && handle->transientParent() == window->windowHandle();
}

bool KeepsWaiting(const QDialog* dialog) {
    if (dialog->isModal() || dialog->windowModality() != Qt::NonModal) return true;
    const auto* form = qobject_cast<const TModalFormEx*>(dialog);
    return form && form->GetOwnerControl();
}

}  // namespace

QDialog* RaiseDialogsAbove(QWidget* window) {
    if (!window) return nullptr;
    window = window->window();
    QDialog* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || dialog == window || !dialog->isVisible() || dialog->isMinimized()) continue;
        if (!BelongsTo(dialog, window) || !KeepsWaiting(dialog)) continue;
        dialog->raise();
        last = dialog;
    }
    if (last) last->activateWindow();
    return last;
}
