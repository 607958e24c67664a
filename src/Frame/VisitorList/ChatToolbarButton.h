#pragma once
// One button of the chat toolbar: it draws its bound action's picture and hint itself, lightens
// under the mouse and, for the three closing actions, turns its text red there. A click runs the
// action bound when it was pressed through the toolbar, which is told the click came from a button.

#include <QAbstractButton>
#include <QPointer>
#include <functional>

class QAction;

class TChatToolbarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TChatToolbarButton(QWidget* owner, const QString& name);

    // Binds the action: the button shows its hint and runs it; a null action changes nothing.
    void Bind(QAction* action);
    QAction* Action() const { return m_action; }
    // The action bound when the button was last pressed: a rebinding between press and release
    // does not change what the click runs.
    QAction* PressedAction() const { return m_pressedAction ? m_pressedAction.data() : m_action.data(); }

    // The picture of the given name at the button's scale; null when the name is unknown.
    std::function<QPixmap(const QString& name)> PictureFor;
    double Scale = 1.0;
    // Red text and the "Hot" picture: set under the mouse for the closing actions.
    bool RedCaption = false;
    bool Hovered = false;
    // The "..." button draws only its three dots.
    bool DotsOnly = false;
    int MarginLeft = 3;
    int MarginRight = 3;

    // The picture name the button draws now: the action's name, with "Hot" or "Disable".
    QString PictureName() const;
    QColor TextColor() const;
    // The width that shows the picture and the whole hint, without an ellipsis.
    int FullCaptionWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    QPointer<QAction> m_action;
    QPointer<QAction> m_pressedAction;
    QMetaObject::Connection m_actionChanged;
    // The last measured full width and what it was measured for (hint, picture, scale, font):
    // the toolbar asks at every round of its counters.
    mutable QString m_measuredFor;
    mutable int m_measuredWidth = 0;
};
