#pragma once
// The small painted parts the login window and its pages are built from: a title-bar button
// that shows a picture and never takes the focus, a box with a one-pixel border whose colour
// follows hover, focus and enabled state, a plain filled panel, and the header with its
// gradient. Each paints itself, so no style sheet reaches its children.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QLineEdit;

// A picture of the program's set for a widget, at the widget's screen scale.
QIcon LoginIcon(const QString& name, const QColor& ink, const QColor& hoverInk = QColor());
QPixmap LoginPixmap(const QString& name, int size, const QWidget* widget, const QColor& ink);
// Frame `frame` of `frames` of the loading spinner.
QPixmap LoginSpinnerFrame(int frame, int frames, int size, const QWidget* widget, const QColor& ink);

// A flat square button showing only a picture, with a light veil under the mouse; it takes no
// focus and is never a dialog's default button.
class TTitleButton : public QPushButton {
    Q_OBJECT
public:
    TTitleButton(const QString& picture, const QColor& ink, const QColor& veil, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_picture;
    QColor m_ink;
    QColor m_veil;
    bool m_hover = false;
};

// A white box with a one-pixel border: Accent while a widget inside has the focus, SignInBoxHover
// under the mouse, BorderLight disabled, else Border (Palette). The border is filled as whole device pixels,
// so it stays visible at fractional scales.
class TBorderPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBorderPanel(QWidget* parent);
    // The input whose focus the border shows.
    void Watch(QWidget* input);
    void SetFill(const QColor& fill);
    QColor BorderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_input = nullptr;
    QColor m_fill = Qt::white;
    bool m_hover = false;
};

// A panel filled with one colour; its children keep their own look.
class TFilledPanel : public QWidget {
    Q_OBJECT
public:
    TFilledPanel(const QColor& fill, QWidget* parent);
    void SetFill(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

// A picture that keeps its colours when its parent is disabled (a plain label greys it).
class TPicture : public QLabel {
    Q_OBJECT
public:
    explicit TPicture(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The login panel's header: an orange gradient over the whole header with the program's name.
class TLoginHeader : public QWidget {
    Q_OBJECT
public:
    explicit TLoginHeader(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Draws a line of an input borderless and transparent, so the box around it is its only frame.
void MakeBareInput(QLineEdit* edit);
// Puts the rest of the wrapped inputs' style aside: a push button that Enter never presses.
void NeverDefault(QPushButton* button);
