#pragma once
// The AI auto-fill controls of the evaluation panes: the auto-fill button (a painted pill whose
// click the owner handles) and the progress strips, child widgets the owner places near its
// bottom: a status strip (filled, filling with its animation and Cancel, AI error, too little
// conversation) and a confirmation strip ("got it").
//
// Everything here runs on the user-interface thread.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "Controls/ControlFonts.h"

class QFontMetrics;
class QPainter;
class TTooltipForm;

namespace Quillmead::Vostrel {

// Where the parts of a strip lie, in client coordinates; an empty rectangle is no hit area.
struct AiStripLayout {
    QRect confirmRect, cancelRect, closeRect;
    QPoint textAt;   // left end of the state text's top
    QRect textRect;  // the confirmation's text, wrapped into it
    bool dot = false, animation = false, closeButton = false;
};
// The layout of a strip of the size and state at a scale, with the measured widths of the
// "got it" and Cancel texts and the close picture's width.
AiStripLayout LayoutAiStrip(QSize size, double scale, int state, bool confirmMode, int confirmTextWidth,
                            int cancelTextWidth, int closeWidth);

}  // namespace Quillmead::Vostrel

class TAiAutoInputBtn : public QWidget {
    Q_OBJECT
public:
    explicit TAiAutoInputBtn(QWidget* owner = nullptr);
    ~TAiAutoInputBtn() override;

    bool IsActive() const { return active; }
    void SetActive(bool on);
    void SetManualFilled(bool on) { manualFilled = on; }
    bool IsManualFilled() const { return manualFilled; }
    bool Hovered() const { return hovered; }
    TTooltipForm* HintWindow() const { return hintWindow; }
    QString Caption() const;

signals:
    // A left click; what it does is the owner's business.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool active = false;
    double scale = 1.0;
    QString fontName = kInterfaceFace;
    bool hovered = false;
    TTooltipForm* hintWindow = nullptr;
    bool manualFilled = false;
};

class TAIAutoInputToolTip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrames = 48;

    TAIAutoInputToolTip(QWidget* owner, double scale);
    ~TAIAutoInputToolTip() override;

    // 1 filled, 2 filling, 3 AI error, 4 too little conversation; others hide the strip.
    void SetState(int state);
    int State() const { return autoFillState; }
    void ShowTip();
    void HideTip();
    // Lays out and repaints; false when the strip has no size.
    bool UpdateLayered();
    // The width that shows the whole confirmation on one line, its "got it" included.
    int ConfirmWidth() const;
    // The height the confirmation needs at that width: one line's, or more where its text wraps.
    int ConfirmHeightFor(int width) const;

    int FrameIndex() const { return frameIndex; }
    bool Animating() const { return TimerGif.isActive(); }
    const Quillmead::Vostrel::AiStripLayout& Layout() const { return m_layout; }
    QString StateText() const;
    // The font of the strip's texts.
    QFont TextFont() const;

    bool confirmMode = false;
    bool childWindow = true;
    std::function<void(TAIAutoInputToolTip*)> OnClose;
    std::function<void(TAIAutoInputToolTip*)> OnCancel;
    QTimer TimerGif;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    void UpdateCursor(QPoint at);
    // The strip's layers: its rounded frame (a multicoloured edge while working), then either the
    // confirmation's text and button or the state's dot or spinner, text and close button.
    void PaintFrame(QPainter& painter);
    void PaintConfirmLayer(QPainter& painter, const QFontMetrics& metrics);
    void PaintStateLayer(QPainter& painter, const QFontMetrics& metrics);

    double scale = 1.0;
    QString fontName = kInterfaceFace;
    int autoFillState = 1;
    int frameIndex = 0;
    bool closeHot = false;
    Quillmead::Vostrel::AiStripLayout m_layout;
};

namespace Quillmead::Vostrel {
class Visitor;
}

// What an evaluation pane does with its two strips: made once as its hidden children, placed
// near its bottom on every resize, shown by the AI result of the chat on show (status 5 hides
// them; a successful fill adds the confirmation until the operator dismisses it), Cancel cancels
// the running request.
class TAiAutoInputStrips {
public:
    // `cancel` cancels the owner's running request at the service when Cancel is clicked; the
    // strips stand above `bottomControls` (the owner's buttons along its bottom edge) when given.
    TAiAutoInputStrips(QWidget* owner, std::function<void()> cancel, QWidget* bottomControls = nullptr);
    // Cancels the running request of the visitor's chat on show.
    static std::function<void()> CancelChatOf(std::function<Quillmead::Vostrel::Visitor*()> visitor);

    void Place();
    // The height the owner gives the strips that show: the status strip over the confirmation
    // (as high as its text needs at the owner's width), 6 apart, 4 above and 10 below.
    int RoomNeeded() const;
    void ShowResult(int status);
    // The status strip alone in that state (a state shown before, put back); 5 hides both.
    void ShowStatus(int status);
    void HideAll();

    TAIAutoInputToolTip* Status() const { return m_status; }
    TAIAutoInputToolTip* Confirm() const { return m_confirm; }
    // Whether the operator dismissed the confirmation in this run of the program.
    static bool ConfirmDismissed();

    // Run after the strips went away by the status strip's close or its Cancel; may be unset.
    std::function<void()> OnStatusClosed;
    std::function<void()> OnCancelled;

private:
    // The confirmation's width in the owner: as wide as its text on one line where there is room.
    int ConfirmWidthInOwner() const;

    QWidget* m_owner;
    QPointer<QWidget> m_bottomControls;
    double m_scale = 1.0;
    TAIAutoInputToolTip* m_status = nullptr;
    TAIAutoInputToolTip* m_confirm = nullptr;
    std::function<void()> m_cancel;
};
