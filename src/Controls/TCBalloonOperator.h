#pragma once
// The operator notice balloon: a small grey toast telling that another operator of the company
// went on line or off line ("客服 <name> 上线了"). The notification manager owns the one balloon,
// gives it the name and state of each notice, places it and shows it; it stays opaque for 4 s,
// fades out in ten steps of 200 ms and hides itself. The pointer entering it during the fade
// holds it opaque until the pointer leaves. No buttons, no click action, no taskbar button, and
// it never takes the focus.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

namespace TCControls {

// The state an operator notice names; opsLabel is the label drawn before the name.
enum OpState : int {
    opsLabel = 0,
    opsOnline = 1,
    opsOffline = 2,
    opsBusy = 3,
    opsAway = 4,
    opsInvisible = 5
};

class TCBalloonOperator : public QWidget {
    Q_OBJECT
public:
    // scale: the system scale factor (kept; Qt already scales the 220 x 50 design size).
    explicit TCBalloonOperator(QWidget* owner = nullptr, double scale = 1.0);
    ~TCBalloonOperator() override;

    // A new name is padded with a blank on each side and cut with "..." to the room the label
    // and the current state's caption leave; the same name again changes nothing.
    void SetOperatorName(const QString& name);
    // The state shown; set after the name and before ShowBalloon (measures nothing).
    OpState FState = opsOnline;

    // Opaque, shown above the others without activation; a display countdown already running
    // goes on, a fade is stopped and a new 4 s countdown starts.
    void ShowBalloon();
    // Hides the balloon, raises OnClose and stops both timers (the manager's close, the end of
    // the fade).
    void DoClose();
    std::function<void(TCBalloonOperator*)> OnClose;

    QString Caption(OpState state) const;
    QString DisplayName() const { return m_displayName; }
    bool Showing() const { return m_timerShow.isActive(); }
    bool Fading() const { return m_timerClosing.isActive(); }
    // The opacity of the last fade step, 0..255.
    int Alpha() const { return m_alpha; }

signals:
    void faded(int alpha);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void MeasureCaptions();
    void FitOperatorName();
    void TimerShowTimer();
    void TimerClosingTimer();
    QFont BalloonFont(bool bold) const;
    void SetAlpha(int alpha);

    QTimer m_timerShow;
    QTimer m_timerClosing;
    QString m_operatorName;
    QString m_displayName;
    std::map<int, QSize> m_captionSizes;
    std::map<int, QString> m_captions;
    int m_fitLength = 2;
    int m_fadeStep = 10;
    QSize m_nameSize;
    double m_scale = 1.0;
    int m_alpha = 255;
    QString m_fontName;
};

}  // namespace TCControls
