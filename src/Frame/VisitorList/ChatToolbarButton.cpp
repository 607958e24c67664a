/*
 * Draws a toolbar button from its bound action: rounded background, picture, then the action's
 * hint cut to the space left. Bind follows the action's changes, and the mouse events set Hovered
 * and RedCaption, from which PictureName, TextColor and paintEvent choose the look. CaptionFont
 * and CaptionLeft serve both the painting and FullCaptionWidth, so a button of the measured width
 * shows its hint uncut. The caller supplies pictures through PictureFor; without one only the
 * background appears, unless DotsOnly is set.
 */
#include "Frame/VisitorList/ChatToolbarButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

const QColor& kFillRest = Palette::PanelGrey;
const QColor& kFillHover = Palette::ButtonHoverPale;
const QColor& kTextDisabled = Palette::GreyCool;

}  // namespace

TChatToolbarButton::TChatToolbarButton(QWidget* owner, const QString& name) : QAbstractButton(owner) {
    setObjectName(name);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(86, 35);
    // Remembers the action at press time, which PressedAction prefers over one bound before the
    // release.
    connect(this, &QAbstractButton::pressed, this, [this] { m_pressedAction = m_action; });
}

void TChatToolbarButton::Bind(QAction* action) {
    if (!action) return;
    if (m_action == action) return;
    // The pointer is a QPointer and reads null once the old action is destroyed; Qt has then
    // removed that action and its connection itself. A living one must be taken off here, or it
    // would stay first in the list and go on changing this button's hint.
    if (m_action) {
        removeAction(m_action);
        disconnect(m_actionChanged);
    }
    m_action = action;
    // The popup of hidden buttons reads the bound action as the button's first.
    addAction(action);
    setToolTip(action->toolTip());
    // The button draws the action's hint (a counter's hint carries its count): it is drawn again
    // when the hint changes, and only then.
    m_actionChanged = connect(action, &QAction::changed, this, [this] {
        // changed() is emitted for any property of the action. The button's own tool tip serves as
        // the record of the hint last drawn.
        if (!m_action || m_action->toolTip() == toolTip()) return;
        setToolTip(m_action->toolTip());
        update();
    });
    update();
}

QString TChatToolbarButton::PictureName() const {
    if (!m_action) return {};
    const QString name = m_action->objectName();
    // Disabled wins over red, here as in TextColor, so a button disabled under the mouse loses
    // both the "Hot" picture and the red text.
    if (!isEnabled()) return name + QStringLiteral("Disable");
    return RedCaption ? name + QStringLiteral("Hot") : name;
}

QColor TChatToolbarButton::TextColor() const {
    if (!isEnabled()) return kTextDisabled;
    return RedCaption ? Palette::Warning : Palette::Black;
}

namespace {

// The caption's font and where it starts, as the button draws them.
QFont CaptionFont(double scale) {
    QFont font(GetControlFontName());
    // At least 1, since QFont accepts only pixel sizes above zero. A scale of 1.5 gives 21.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(14 * scale))));
    return font;
}

int CaptionLeft(const QPixmap& picture, double scale) {
    // The 5 is the picture's left offset in paintEvent and must change with it; the gap behind the
    // picture grows with the scale. A picture 20 wide at scale 1.5 puts the text at 31.
    return static_cast<int>(std::lround(picture.deviceIndependentSize().width() + 5 + 4 * scale));
}

}  // namespace

int TChatToolbarButton::FullCaptionWidth() const {
    if (!m_action || DotsOnly) return width();
    const QString name = PictureName();
    const QString hint = m_action->toolTip();
    // Everything that affects the width goes into the key, parted by a control character so that
    // neighbouring values cannot run together. The "|p" makes a width measured before PictureFor
    // was set count as stale.
    const QString key = hint + QChar(0x1f) + name + QChar(0x1f) + QString::number(Scale) + QChar(0x1f) +
                        GetControlFontName() + (PictureFor ? QStringLiteral("|p") : QString());
    if (key == m_measuredFor) return m_measuredWidth;
    const QPixmap picture = PictureFor ? PictureFor(name) : QPixmap();
    m_measuredWidth = CaptionLeft(picture, Scale) + QFontMetrics(CaptionFont(Scale)).horizontalAdvance(hint);
    m_measuredFor = key;
    return m_measuredWidth;
}

QSize TChatToolbarButton::sizeHint() const {
    return size();
}

void TChatToolbarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(shape, Hovered ? kFillHover : kFillRest);
    QFont font(GetControlFontName());
    // Comes before the action test, so the dots need neither an action nor a picture.
    if (DotsOnly) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(22 * Scale))));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("..."));
        return;
    }
    if (!m_action) return;
    const QString name = PictureName();
    const QPixmap picture = PictureFor ? PictureFor(name) : QPixmap();
    if (picture.isNull()) {
        LOG_WARN("btnDrawSmoothPanel", "The picture is not found : " + name.toStdString());
        return;
    }
    const QSizeF pictureSize = picture.deviceIndependentSize();
    const int y = static_cast<int>((height() - pictureSize.height()) / 2);
    p.drawPixmap(QPointF(5, y), picture);
    font = CaptionFont(Scale);
    p.setFont(font);
    p.setPen(TextColor());
    const int left = CaptionLeft(picture, Scale);
    // A button narrower than its picture gets an empty text area instead of a negative width.
    const QRect textRect(left, 0, std::max(0, width() - left), height());
    const QString text = QFontMetrics(font).elidedText(m_action->toolTip(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TChatToolbarButton::enterEvent(QEnterEvent* event) {
    Hovered = true;
    const QString name = m_action ? m_action->objectName() : QString();
    if (isEnabled() &&
        (name == QLatin1String("ActionCloseChat") || name == QLatin1String("ActionEvaluateChat") ||
         name == QLatin1String("ActionUnCreatedWorkOrder")))
        RedCaption = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TChatToolbarButton::leaveEvent(QEvent* event) {
    Hovered = false;
    // Cleared without looking at the name, because another action may have been bound since the
    // mouse entered.
    RedCaption = false;
    update();
    QAbstractButton::leaveEvent(event);
}
