#pragma once
// The one-line strip between the visitor transcript and the input box that shows what the
// current visitor is typing: an animated typing picture, the text (read-only, cut to the width
// by the main window), and a copy button. The main window owns the behaviour; this holds the
// controls under their form names and paints them.

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <functional>

class TTypingPicture;
class TCopyButton;

class TInstantTypingStrip : public QFrame {
    Q_OBJECT
public:
    explicit TInstantTypingStrip(QWidget* parent);

    // The strip's height at scale 1.
    static constexpr int kHeight = 30;

    QFrame* AdvPanel2 = nullptr;  // the line across the top
    TTypingPicture* VirtualImageInstantInputPic = nullptr;
    QLineEdit* Tmemo_InstantTypingMsg = nullptr;  // plain text only
    TCopyButton* VirtualImageCopy = nullptr;
    QMenu* PopupMenuInstantTyping = nullptr;
    QAction* PopupInstantTypingCopy = nullptr;
};

// Hands a watched object's events to a function (true: the event is taken).
class TEventHook : public QObject {
public:
    TEventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_handler && m_handler(event); }

private:
    std::function<bool(QEvent*)> m_handler;
};

// The typing picture: frame 2..18 of the animation, drawn as the program's typing picture with
// an opacity that rises through the cycle.
class TTypingPicture : public QWidget {
    Q_OBJECT
public:
    explicit TTypingPicture(QWidget* parent);
    void SetImageIndex(int index);
    int ImageIndex() const { return m_index; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index = 2;
};

// The copy button: image index 0 at rest, 1 under the mouse; clicks, enters and leaves are
// reported to the main window.
class TCopyButton : public QWidget {
    Q_OBJECT
public:
    explicit TCopyButton(QWidget* parent);
    void SetImageIndex(int index);
    int ImageIndex() const { return m_index; }
    QSize sizeHint() const override { return {30, 30}; }

signals:
    void clicked();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_index = 0;
};
