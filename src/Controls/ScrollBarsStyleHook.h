#pragma once
// Slim flat scroll bars: a white or light-grey track with a grey rounded thumb and no arrow
// buttons, which can be hidden until the mouse comes over the control. Every scrolling control
// gets a hook object that follows the mouse and the two messages windows post to it: 4024 to
// repaint the bars after the content changed, 4025 to switch the permanent thumb on or off
// (lParam 1 or 0). The control's "Tag" property, read when the hook is made, picks a variant:
// 1000 a narrower vertical thumb (the chat input), 3000 a grey track while disabled, 4000 a
// grey track.

#include <QPointer>
#include <QProxyStyle>

class QAbstractScrollArea;
class QScrollBar;

// The screen's pixels per inch / 96; 0 until the language service measured it (1 is used then).
extern double g_curSacle;

class TVclStyleScrollBarsHookObject;

class TVclStyleScrollBarsHook : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr unsigned kRedrawScrollMessage = 4024;
    static constexpr unsigned kScrollVisibleMessage = 4025;
    static constexpr int kExtent = 17;

    explicit TVclStyleScrollBarsHook(QStyle* base = nullptr);

    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // The rounded thumb inside a bar's slider rectangle for the variant.
    static QRect ThumbShape(const QRect& slider, bool vertical, int tag, double scale);
    // The hook of a control or of one of its scroll bars; null when none.
    static TVclStyleScrollBarsHookObject* HookOf(const QWidget* widget);
};

// The state the style reads when it paints a hooked control's bars.
class TVclStyleScrollBarsHookObject : public QObject {
    Q_OBJECT
public:
    explicit TVclStyleScrollBarsHookObject(QWidget* control);

    int FTag = 0;
    bool FVisible = true;
    bool FMouseEnter = false;
    bool FLButtonDown = false;
    // The thumb and coloured track show only while one of the three holds.
    bool Shown() const { return FVisible || FMouseEnter || FLButtonDown; }
    int Repaints() const { return m_repaints; }
    void PaintScrollBars();
    // Message 4025: a change of the permanent display.
    void SetAlwaysVisible(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* w);
    QPointer<QWidget> m_control;
    int m_repaints = 0;
};

// Registers the style hooks of the check boxes, radio buttons and scroll bars with the
// application's style (before the first window), and takes them off again.
void RegisterStyleHooks();
void UnregisterStyleHooks();
