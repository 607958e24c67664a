/*
 * Draws one centred line made of three runs, the label, the operator's name and the state caption,
 * and takes the window away again by itself. ShowBalloon starts the display timer, whose first
 * tick hands over to the closing timer; that one lowers the opacity step by step until DoClose
 * hides the widget and raises OnClose. Captions are loaded and measured once in the constructor,
 * and the name is fitted to the room they leave for the state held in FState at that moment. The
 * pointer can hold a running fade, but it does not touch the display countdown.
 */
#include "Controls/TCBalloonOperator.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCControls.h"
#include "ui/Palette.h"
#include "ui/PopupWindow.h"

namespace TCControls {

namespace {

struct BalloonCaption {
    OpState state;
    int key;
    const char* text;
};
// Each state text opens with a blank of its own, which adds to the one FitOperatorName puts after
// the name.
constexpr BalloonCaption kBalloonCaptions[] = {
    {opsLabel, 10000, "客服"},   {opsOnline, 10001, " 上线了"}, {opsOffline, 10002, " 离线了"},
    {opsBusy, 10003, " 忙碌了"}, {opsAway, 10004, " 离开了"},   {opsInvisible, 10005, " 隐身了"},
};
constexpr int kBalloonFontPixels = 14;

}  // namespace

TCBalloonOperator::TCBalloonOperator(QWidget* owner, double scale) : QWidget(owner) {
    setObjectName(QStringLiteral("CBalloonOperator"));
    setWindowTitle(QStringLiteral("CBalloonOperator"));
    Popup::MakePopup(this, false);
    resize(220, 50);
    m_scale = scale > 1.0 ? scale : 1.0;  // NaN compares false and counts as 1.0
    // The texts are read only here, so a balloon that already exists keeps the language it was
    // built with.
    for (const BalloonCaption& c : kBalloonCaptions)
        m_captions[c.state] =
            QString::fromStdString(AppLanguage::GetInstance()->GetText("TCBalloonOperator", c.key, c.text));
    // Must come before MeasureCaptions, which builds its font from this name.
    m_fontName = GetControlFontName();
    m_timerShow.setSingleShot(false);
    connect(&m_timerShow, &QTimer::timeout, this, [this] { TimerShowTimer(); });
    connect(&m_timerClosing, &QTimer::timeout, this, [this] { TimerClosingTimer(); });
    MeasureCaptions();
}

TCBalloonOperator::~TCBalloonOperator() {
    m_timerShow.stop();
    m_timerClosing.stop();
}

QFont TCBalloonOperator::BalloonFont(bool bold) const {
    QFont f(m_fontName);
    f.setPixelSize(kBalloonFontPixels);
    f.setBold(bold);
    return f;
}

// Looks up with find, so an unknown state gives an empty text and adds no entry to the map.
QString TCBalloonOperator::Caption(OpState state) const {
    const auto it = m_captions.find(state);
    return it == m_captions.end() ? QString() : it->second;
}

// Measures in the regular weight because paintEvent draws the captions that way; the bold name is
// measured in FitOperatorName.
void TCBalloonOperator::MeasureCaptions() {
    const QFontMetrics fm(BalloonFont(false));
    for (const auto& [state, text] : m_captions)
        m_captionSizes[state] = QSize(fm.horizontalAdvance(text), fm.height());
}

void TCBalloonOperator::SetOperatorName(const QString& name) {
    if (name == m_operatorName) return;
    m_operatorName = name;
    FitOperatorName();
}

void TCBalloonOperator::FitOperatorName() {
    const QString padded = QLatin1Char(' ') + m_operatorName + QLatin1Char(' ');
    const auto extent = [this](int state) {
        const auto it = m_captionSizes.find(state);
        return it == m_captionSizes.end() ? QSize() : it->second;
    };
    // With a label 28 wide and a state caption 46 wide, the name gets 220 - 28 - 46 - 10 = 136
    // pixels.
    const int available = width() - extent(opsLabel).width() - extent(FState).width() - 10;
    const QFont bold = BalloonFont(true);
    QString fitted;
    if (!FitTextToWidth(&bold, padded, available, fitted, m_fitLength)) fitted = padded;
    m_displayName = fitted;
    m_fitLength = int(m_displayName.size());
    const QFontMetrics fm(bold);
    m_nameSize = QSize(fm.horizontalAdvance(m_displayName), fm.height());
    update();
}

void TCBalloonOperator::SetAlpha(int alpha) {
    m_alpha = alpha;
    // The divisor is a double on purpose: an integer division would give 0 for every alpha below
    // 255.
    setWindowOpacity(alpha / 255.0);
}

void TCBalloonOperator::ShowBalloon() {
    SetAlpha(255);
    // A second notice during the display does not prolong it; one that arrives during the fade
    // gets the whole display time again.
    if (!m_timerShow.isActive()) m_timerShow.start(Popup::Interval(4000));
    m_timerClosing.stop();
    Popup::ShowWithoutActivating(this);
    update();
}

void TCBalloonOperator::DoClose() {
    hide();
    if (OnClose) OnClose(this);
    m_timerShow.stop();
    m_timerClosing.stop();
}

void TCBalloonOperator::TimerShowTimer() {
    m_timerShow.stop();
    m_fadeStep = 10;
    m_timerClosing.start(Popup::Interval(200));
}

// The first tick drops the step from 10 to 9 and sets alpha 9 * 255 / 10 = 229, the next 204, and
// the tenth reaches 0. The eleventh tick finds the step at 0 and closes.
void TCBalloonOperator::TimerClosingTimer() {
    if (m_fadeStep > 0) {
        --m_fadeStep;
        SetAlpha(m_fadeStep * 255 / 10);
        emit faded(m_alpha);
        return;
    }
    DoClose();
}

// Stopping the fade leaves both timers idle while the balloon is visible, which is how leaveEvent
// recognises a held fade.
void TCBalloonOperator::enterEvent(QEnterEvent* event) {
    if (!m_timerShow.isActive() && m_timerClosing.isActive()) {
        m_timerClosing.stop();
        SetAlpha(255);
    }
    QWidget::enterEvent(event);
}

void TCBalloonOperator::leaveEvent(QEvent* event) {
    // Only a fade that the pointer held starts again; a hidden balloon stays hidden.
    if (!m_timerShow.isActive() && !m_timerClosing.isActive() && isVisible()) {
        // The fade starts over with all ten steps, wherever it was when the pointer came in.
        m_fadeStep = 10;
        m_timerClosing.start(Popup::Interval(200));
    }
    QWidget::leaveEvent(event);
}

void TCBalloonOperator::paintEvent(QPaintEvent*) {
    const auto extent = [this](int state) {
        const auto it = m_captionSizes.find(state);
        return it == m_captionSizes.end() ? QSize() : it->second;
    };
    const QString label = Caption(opsLabel);
    const QString state = Caption(FState);
    const QSize labelSize = extent(opsLabel);
    const QSize stateSize = extent(FState);
    const int W = width();
    const int H = height();
    const QRect labelBox((W - labelSize.width() - m_nameSize.width() - stateSize.width()) / 2,
                         (H - labelSize.height()) / 2, labelSize.width(), labelSize.height());
    // QRect::right() is the last column inside the box, so adding 1 makes the runs touch: a label
    // at 33 that is 28 wide puts the name at 61.
    const QRect nameBox(labelBox.right() + 1, (H - m_nameSize.height()) / 2, m_nameSize.width(),
                        m_nameSize.height());
    const QRect stateBox(nameBox.right() + 1, (H - stateSize.height()) / 2, stateSize.width(),
                         stateSize.height());
    QPainter p(this);
    p.fillRect(rect(), Palette::BalloonOperatorBack);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(BalloonFont(false));
    p.drawText(labelBox, Qt::AlignLeft | Qt::AlignTop, label);
    p.drawText(stateBox, Qt::AlignLeft | Qt::AlignTop, state);
    p.setFont(BalloonFont(true));
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignTop, m_displayName);
}

}  // namespace TCControls
