#pragma once
// The floating AI button over the lower right of the main window, when the service offers the
// assistant: an animated picture painted with alpha over what lies beneath (each picture of a play
// is drawn over the beneath as the window last drew it, so a tick repaints the button alone; out
// of sight, its window minimised or hidden, it draws none, and after a while without the
// operator's input it rests on its first picture until the next input), a
// greeting card while the mouse rests on it, dragging anywhere inside the main window, and a click that opens
// or closes the assistant window (the service is told once each time); an assistant that the main
// window covers comes to the front with the click instead. The attention hints of the current
// visitor's chat show as bubbles beside it.
//
// Everything here runs on the user-interface thread.

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/idle/IdleTime.h"
#include "runtime/MsgCenter.h"

class TAiForm;
class TAiTooltipForm;

namespace Quillmead::Vostrel {
// The greetings of a language text: split at "|" only (blanks do not split); empty: none.
QStringList SplitAiGreetings(const QString& text);
// Entry r mod count; empty without entries.
QString PickAiGreeting(const QStringList& greetings, uint32_t r);
// The button's place for a proposed top-left, kept inside the client area (the lower bounds
// first, so a client narrower than the button puts it at client - size).
QPoint ClampAiButton(QPoint proposed, QSize button, QSize client);
// An operator tip as a bubble shows it: "<br/>" (exact case) becomes a line break.
QString AiAttentionText(const QString& tip);
}  // namespace Quillmead::Vostrel

class TAiButton : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    static constexpr int kFrames = 60;

    // `owner` is the main window: the button is its child.
    explicit TAiButton(QWidget* owner = nullptr);
    ~TAiButton() override;

    // The title bar's refresh: the assistant page loads again.
    void RefreshAiForm();
    void Notify(const std::shared_ptr<CData>& data) override;

    void ShowGreeting();
    QString PickGreeting();
    void ShowAttentionBubble(const std::string& tip);

    TAiForm* AiForm() const { return m_aiForm; }
    TAiTooltipForm* Tooltip() const { return m_tooltip; }
    const QStringList& Greetings() const { return m_greetings; }
    int CurrentFrame() const { return m_frame; }
    bool Animating() const { return tmrForAi.isActive(); }

    QTimer tmrForAi;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Seen for the whole program: the operator's input, the window coming into sight, the main
    // window's resizes (the button keeps its distance from the right and bottom edges), and the
    // clicks in the main window, after which the manager is asked whether it covers the assistant.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct AiButtonTestAccess;
    void FormCreate();
    void tmrForAiTimer();
    // Plays the animation unless it is playing or resting between two plays.
    void PlayAnimation();
    // Its window shows it: neither hidden nor minimised, and exposed.
    bool OnScreen() const;
    // Stopped out of sight: plays on once it can be seen.
    void ResumeIfSeen();
    // No input for the idle rest's time.
    bool OperatorIdle();
    // The three seconds on the first picture are over: the next play, unless nobody is there.
    void EndRest();
    QPixmap RenderFrame(int frame) const;
    // Puts the current picture on screen: over the beneath it keeps when it has one, else with
    // the window drawing what lies beneath first.
    void ShowFrame();
    // The window's picture when it is an image the button can read and write, else null.
    QImage* WindowPicture() const;
    // A widget of the window shows over part of the button.
    bool Covered() const;
    // A click opens the assistant unless the operator sees it: then it closes it.
    void ToggleAssistant();
    // The assistant shows and is not behind the main window.
    bool AssistantInView() const;
    QPoint BubbleAnchor() const;
    // The cards beside the button (greeting card and attention bubbles).
    int BubbleCount() const;
    void MoveBubbles(QPoint anchor);
    void AddBubble(QPoint anchor, const QString& text);
    void ShowGreetingCard(const QString& text, QPoint above);
    void HideGreetingCard();

    double m_scale = 1.0;
    TAiTooltipForm* m_tooltip = nullptr;
    TAiForm* m_aiForm = nullptr;
    int m_leftAtPress = 0;
    QPoint m_pressGlobal;
    QPoint m_posAtPress;
    bool m_dragging = false;
    // After the operator's last click in the main window the manager stacked the main window
    // over the assistant (where it tells its order), and the assistant has not been in front since.
    bool m_assistantBehind = false;
    quint64 m_pressAsked = 0;  // the time of the press the manager was last asked after
    QStringList m_greetings;
    int m_frame = 0;
    std::function<uint32_t()> m_random;
    std::vector<QPixmap> m_frameCache;
    bool m_resting = false;
    bool m_unseen = false;    // stopped out of sight
    bool m_idleRest = false;  // resting for want of input
    QTimer m_rest;
    Quillmead::Platform::DesktopIdle m_idle;  // the server's count opened at the first question
    bool m_idleOpened = false;
    QSize m_frameSize;
    qreal m_frameRatio = 0;
    // What lay beneath the button, in the window picture's pixels at m_beneathBox, as the window
    // drew it before the button's last picture over it; null when unknown (moved, resized, or
    // only partly drawn since).
    QImage m_beneath;
    QRect m_beneathBox;
};
