#pragma once
// The call balloon: the small popup above the others that shows the operator's current call:
// its state and running time in the header, a round badge with the caller's initial, the name
// (or number) and the number and location. The notification manager owns the one balloon and
// fills it at each report of the call-center pane. While a call rings, runs or is wrapped up
// (states 0, 1, 2) it stays and its top-right image folds it; once the call has ended (state 4)
// it fades after 3 s, in other states after 6 s; the countdown pauses under the pointer. It can
// be dragged; a drag that moved it is not a click.

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/Palette.h"
#include "ui/PopupWindow.h"

class QPainter;

class TBalloonForCall : public QWidget {
    Q_OBJECT
public:
    enum State : int {
        Ringing = 0,
        Talking = 1,
        WrapUp = 2,
        WrapUpEnded = 3,
        Ended = 4,
        Created = 11,
        KeepState = 16
    };

    explicit TBalloonForCall(QWidget* owner = nullptr, double scale = 1.0);

    void SetFontName(const QString& family) { m_fontName = family; }
    void SetTextColor(const QColor& colour) { m_textColor = colour; }
    void SetKind(int state);
    int Kind() const { return m_kind; }
    // Stores the texts and flags (state 16 keeps the state) and lays the balloon out; the new
    // texts appear with the next paint.
    void SetCallInfo(const QString& stateText, const QString& duration, const QString& name,
                     const QString& number, const QString& location, int state, bool repeatedCall,
                     bool hasRingType);
    // Shows the balloon above the others without activating it, at full opacity; it counts
    // down unless the call rings, runs or is wrapped up.
    void ShowCallBalloon();
    // Hides it and raises OnClose.
    void HideCallBalloon();
    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    // The rectangle of the desktop the balloon keeps clear of (the main window's floating AI
    // button while it shows; an empty rectangle: none), asked each time the balloon is shown:
    // placed over it, the balloon goes up until it is clear, unless the operator dragged it there.
    static void SetKeepClearArea(std::function<QRect()> area);
    // The area moved: every shown balloon that the operator did not drag keeps clear of it again.
    static void KeepClearAreaChanged();
    // Where a balloon placed at `placed` goes to keep clear of `keep`: straight up until its
    // bottom is above it, not above `topmost`.
    static QPoint ClearOf(const QRect& placed, const QRect& keep, int topmost);

    std::function<void(TBalloonForCall*)> OnBalloonClick;
    std::function<void(TBalloonForCall*)> OnFoldClick;
    std::function<void(TBalloonForCall*)> OnClose;

    // What the operator sees, for the tests and the manager.
    QRect CloseRect() const;
    bool ShowsFold() const { return m_kind == Ringing || m_kind == Talking || m_kind == WrapUp; }
    QString BadgeText() const;
    QColor BadgeFill() const;
    QString FirstLine() const { return m_name.isEmpty() ? m_number : m_name; }
    bool CountingDown() const { return m_timer.isActive(); }
    int Ticks() const { return m_fade.Ticks(); }

signals:
    void faded(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LayoutCallBalloon();
    void KeepClear();
    void PaintHeader(QPainter& p);
    void PaintCaller(QPainter& p);
    void Timer1Timer();
    QFont PointFont(double points, bool bold) const;

    int m_kind = 0;
    QString m_title;
    QString m_duration;
    QString m_name;
    QString m_number;
    QString m_location;
    bool m_repeatedCall = false;
    bool m_hasRingType = false;
    double m_scale = 1.0;
    QString m_fontName;
    QColor m_textColor = Palette::TextStrong;
    bool m_shown = false;
    Popup::Fade m_fade;  // this balloon's own countdown
    int m_closeState = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_placedByOperator = false;  // dragged since it was shown: it stays where it was put
    QPoint m_stackPlace;              // where the manager put it
    QPoint m_clearPlace{-1, -1};      // where it went to keep clear of the area
    QPoint m_pressPos;
    QTimer m_timer;
    Popup::Shadow m_shadow;
};
