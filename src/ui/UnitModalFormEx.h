#pragma once
// Base of the program's dialog windows. Instead of a modal loop the dialog shows as an ordinary
// window and disables one control of its opener (the main form or a frame), so the rest of the
// program keeps running; whichever way the dialog goes away, the control gets its own enabled
// state back.

#include <QDialog>
#include <QPointer>

class QHideEvent;

class TModalFormEx : public QDialog {
    Q_OBJECT
public:
    explicit TModalFormEx(QWidget* owner = nullptr);
    ~TModalFormEx() override;

    // Remembers `control` (may be null), saves its enabled state, disables it and shows the
    // dialog without a modal loop.
    virtual void ShowModalEx(QWidget* control);
    // Gives the remembered control its saved state back and forgets it; nothing without one.
    void RestoreOwner();
    // Closes the dialog and restores the control; a dialog marked free-on-close is deleted once
    // the current event has been handled.
    void CloseModalEx();
    void SetFreeOnClose(bool freeOnClose = true) { m_freeOnClose = freeOnClose; }
    // The name openers use for marking a one-shot dialog.
    void MarkModal() { SetFreeOnClose(true); }
    // A dialog made without a parent is kept above `window` while it shows (may be null). Unlike a
    // child dialog of the window it needs no move out of it to stay enabled: under the
    // application's style sheet each move polishes the dialog's whole tree again.
    void KeepAbove(QWidget* window) { m_keptAbove = window; }
    QWidget* KeptAbove() const { return m_keptAbove; }
    // Modal; a dialog kept above a window is placed over it, as a child dialog of it would be.
    int exec() override;
    bool GetFreeOnClose() const { return m_freeOnClose; }
    // Shown inside the work area of its screen: shrunk to it before it maps where it is larger,
    // and moved into it once it shows where it sticks out (also after a showing that resized it).
    void setVisible(bool visible) override;
    QWidget* GetOwnerControl() const { return m_ownerControl; }

protected:
    // Every way out (CloseModalEx, the window's close button, Esc, accept/reject) hides the
    // dialog; minimising it (a spontaneous hide) does not count.
    void hideEvent(QHideEvent* event) override;

private:
    void RestoreOwnerImpl(bool reparent);

    QPointer<QWidget> m_ownerControl;  // not owned; may be destroyed while the dialog shows
    // A disabled widget disables its child windows too: a dialog whose parent lies inside the
    // control is moved out of it while shown and given back afterwards.
    QPointer<QWidget> m_movedFromParent;
    QMetaObject::Connection m_parentGone;
    QPointer<QWidget> m_keptAbove;
    bool m_savedEnabled = true;
    bool m_freeOnClose = false;
};

// Raises the open dialogs that keep `window` waiting (modal ones, and those that disabled a
// control) above it, and activates the last of them: whatever brings the window to the front
// leaves its dialog in front of it, with the keys. Returns that dialog, or null without one.
QDialog* RaiseDialogsAbove(QWidget* window);
