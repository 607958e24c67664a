#pragma once
// The ringing card: the popup that announces a telephone call, drawn whole by the program on a
// translucent surface with a soft shadow, shown above the others without taking the focus and
// without a taskbar button. The call-center pane owns one card and drives it: it fills in the
// call's texts, shows the card (which slides in from above the screen), keeps the ring or talk
// duration ticking, hears the operator's buttons through OnRingBtnClick, and closes the card
// with a fade.
// Ring mode 0, a customer call: status and duration, the caller's name or number, number and
// region, the hotline, IVR and call-group rows, VIP and repeat-call marks, and the buttons
// "查看信息" and "接听". Ring mode 1, an inner call: the other operator's head picture, name and
// department, and the buttons "接听" and "挂断" (only "挂断", centred, when this operator called).

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/PopupWindow.h"

class QPainter;

class TRingForm : public QWidget {
    Q_OBJECT
public:
    enum Button : int { Answer = 0, Detail = 1, HangUp = 2 };

    // reference: the window whose screen decides the card's place (the main window).
    TRingForm(QWidget* owner = nullptr, double scale = 1.0, QWidget* reference = nullptr);

    int RingMode = 0;          // 0 customer call, 1 inner call
    bool IsInitiator = false;  // inner call this operator placed: no answer button

    // A path to the other operator's picture (empty: the default picture).
    void SetHeadImage(const QString& path);
    // The shadow's size, the card's size and its place: centred at the top of the work area, its
    // top edge left to the slide from above; or in its own slot of the lower right corner (clear
    // of the AI button, the assistant window and the popups there), where it rises from below.
    void PlaceRingForm(bool centred);
    // The ring starts now: the duration counts from here and the next show slides in.
    void ResetRingDuration();
    void UpdateCallInfo(const QString& status, const QString& name, const QString& number,
                        const QString& region, const QString& hotline, const QString& ivr,
                        const QString& callGroup, bool vip, bool repeatCall);
    void SetCallText(const QString& name, const QString& callGroup);
    void ShowRingForm();
    void UpdateRingDuration();
    void StartClosing();
    // The call rang out unanswered: the card names it missed, stops its duration and fades
    // after a moment.
    void ShowMissed(const QString& status);
    void HideRingForm();
    // Repaints the card at the opacity in percent (outside 0..100 counts as 100).
    void DrawRingForm(int opacity);

    std::function<void(TRingForm*, int code)> OnRingBtnClick;
    std::function<void(TRingForm*)> OnClose;

    // What the operator sees, for the owner and the tests.
    static int ClampOpacity(int opacity) { return opacity < 0 || opacity > 100 ? 100 : opacity; }
    static const int kSlideOffsets[31];
    int Margin() const { return m_margin; }
    QRect ButtonRect(Button button) const;
    QString Duration() const { return m_duration; }
    QString Status() const { return m_status; }
    double Scale() const { return m_scale; }
    QString MainLine() const;
    bool ShowsNumberLine() const;
    bool HasIvrRow() const { return !m_ivr.isEmpty(); }
    bool Sliding() const { return m_timerPos.isActive(); }
    // The period of a step of the slides or the fade of `ms` design milliseconds: divided by
    // the general setting (1 unless shortened), in popup time.
    static int StepMs(int ms);
    // Of an animation of steps of `stepMs` begun `elapsedMs` ago, whose step `next` is the next
    // to show: the step to show now, at most `last`. The steps follow the clock, at most one a
    // frame (the timer's period, kFrameMs at the least): a step shorter than a frame is never
    // seen, so a shortened slide goes to the step due instead of through every step between.
    static int StepDue(qint64 elapsedMs, int stepMs, int next, int last);
    // Starts an animation of steps of 10 design ms: its clock, and its timer at a step's period,
    // a frame at the least.
    static void StartSteps(QElapsedTimer& clock, QTimer& timer);
    static constexpr int kFrameMs = 10;
    bool Fading() const { return m_timerClose.isActive(); }
    bool AnswerSliding() const { return m_answerSlide; }
    int HangUpOffset() const { return m_hangOffset; }
    bool IsShownFlag() const { return m_shown; }
    // Where a card in the corner comes to rest; the screen's top otherwise.
    QPoint RestPlace() const;

signals:
    void faded(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    // The steps of painting the card.
    void PaintCard(QPainter& p);
    void PaintStatusLine(QPainter& p);
    void PaintColleague(QPainter& p);
    void PaintCaller(QPainter& p);
    void PaintDetailRows(QPainter& p);
    void PaintButtons(QPainter& p);
    void LayoutButtons();
    int HitButton(const QPoint& pos) const;
    void TimerPosTimer();
    void TimerCloseTimer();
    void TimerHangOffTimer();
    QPoint CornerSlot() const;
    QFont PointFont(double points, bool bold = false) const;

    QString m_status, m_name, m_number, m_region, m_duration, m_hotline, m_ivr, m_callGroup;
    bool m_vip = false;
    bool m_repeatCall = false;
    QImage m_head;
    double m_scale = 1.0;
    int m_margin = 20;
    int m_radius = 10;
    QColor m_shadowColour{62, 62, 62, 40};
    QString m_fontName;
    int m_states[3] = {0, 0, 0};
    QRect m_rects[3];
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    int m_fadeOpacity = 100;
    int m_slideStep = 0;
    bool m_slidePending = true;
    int m_slideBase = 20;
    bool m_shown = false;
    bool m_answerSlide = false;
    int m_answerStep = 0;
    QElapsedTimer m_slideClock;   // since the slide began
    QElapsedTimer m_answerClock;  // since the answer slide began
    int m_hangOffset = 0;
    bool m_corner = false;      // placed in the lower right corner
    QPoint m_rest;              // the corner's slot; a card moved from there (a drag) stays where it was put
    QElapsedTimer m_ringClock;  // monotonic: a change of the wall clock never shows in a duration
    QPointer<QWidget> m_reference;
    QTimer m_timerClose;
    QTimer m_timerPos;
    QTimer m_timerHangOff;
    QTimer m_timerDuration;
    QTimer m_timerMissed;
    Popup::Shadow m_shadow;
};
