#pragma once
// The title bar of the borderless pop-up dialogs: a bold title on the left, a close button on
// the right; pressing the bar drags the dialog.

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWindow;
class TImageButton;

class TPopupTitleFrame : public QFrame {
    Q_OBJECT
public:
    explicit TPopupTitleFrame(QWidget* owner = nullptr);

    // A single left press starts moving the window of DragTarget, else of the frame's parent;
    // other buttons and double clicks do nothing. True when a move started.
    bool FrameMouseDown(Qt::MouseButton button, bool doubleClick, const QPoint& globalPos);

    QLabel* LabelTitle = nullptr;
    TImageButton* ButtonClose = nullptr;
    // The window moved by a drag; hosts that put the frame into a panel set it to the dialog.
    QPointer<QWidget> DragTarget;

    // Makes `dialog` a borderless white pop-up named by its class, its column starting with a
    // 48-px title bar that drags it; returns the column for the dialog's content.
    static QVBoxLayout* SetUpDialog(QWidget* dialog, TPopupTitleFrame** title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* Target() const;
    // Where the window system does not move windows itself, the frame moves it by hand.
    QPointer<QWidget> m_manualTarget;
    QPoint m_grabOffset;
};

// The bar of confirm and cancel buttons at the bottom of the pop-up dialogs.
class QPushButton;
class TPopupBottomFrame : public QFrame {
    Q_OBJECT
public:
    explicit TPopupBottomFrame(QWidget* owner = nullptr);
    QPushButton* ButtonConfirm = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
