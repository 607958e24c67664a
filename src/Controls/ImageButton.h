#pragma once
// A flat picture button: one picture at rest, another while the mouse is over it, on a plain
// background; the hand cursor. The frames' close, clear, expand and step buttons.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class TImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TImageButton(QWidget* parent = nullptr);
    void SetPictures(const QPixmap& normal, const QPixmap& hot);
    void SetBackground(const QColor& color);
    bool IsHot() const { return m_hotState; }
    const QPixmap& NormalPicture() const { return m_normal; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hot;
    QColor m_background = Qt::white;
    bool m_hotState = false;
};
