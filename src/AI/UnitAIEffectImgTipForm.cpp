/*
 * Shows one sample picture on a card with an arrow, the card's measures coming from static
 * functions of size and scale. The owner resizes and places the window first; ShowTip then moves
 * it into the work area, shapes it and shows it, and paintEvent derives the same look again from
 * the current size.
 */
#include "AI/UnitAIEffectImgTipForm.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/PopupWindow.h"
#include "ui/WorkArea.h"

TAIEffectImgTipForm::TAIEffectImgTipForm(QWidget* owner, double scale)
    : QWidget(owner), m_scale(scale > 1 ? scale : 1.0) {
    setObjectName(QStringLiteral("AIEffectImgTipForm"));
    AiCard::MakeCardWindow(this, false);
    resize(651, 338);
    hide();
}

TAIEffectImgTipForm::~TAIEffectImgTipForm() = default;

// Truncated, not rounded, like the other scaled measures: at scale 1.25 the shadow is 15 wide and
// the radius is 7, from 7.5.
int TAIEffectImgTipForm::ShadowWidth(double scale) {
    return int(std::trunc(12 * (scale > 1 ? scale : 1.0)));
}

int TAIEffectImgTipForm::Radius(double scale) {
    return int(std::trunc(6 * (scale > 1 ? scale : 1.0)));
}

// Only the shadow part grows with the scale, the padding of 12 does not: at scale 1.25 the picture
// starts at 15 + 12 = 27.
QPoint TAIEffectImgTipForm::PicturePos(double scale) {
    const int s = ShadowWidth(scale);
    return {s + 12, s + 12};
}

QSize TAIEffectImgTipForm::PictureSize(double scale) {
    const double k = scale > 1 ? scale : 1.0;
    return {int(std::trunc(280 * k)), int(std::trunc(240 * k))};
}

QString TAIEffectImgTipForm::PictureName(int imageType) {
    if (imageType == 0) return QStringLiteral("ai-effect-recap");
    if (imageType == 1) return QStringLiteral("ai-effect-correction");
    return {};
}

AiCard::Look TAIEffectImgTipForm::CardLook(const QSize& size, double scale) {
    const int s = ShadowWidth(scale), r = Radius(scale);
    AiCard::Look look = AiCard::Inset(size, s, r);
    look.outerRadius = 8;
    // The arrow is plain pixels: 6 deep, 10 high, its base 30 to 40 below the corner's end.
    look.pointerEdge = AiCard::PointerEdge::Left;
    // At scale 1 s is 12 and r is 6, so the base runs from y 58 up to y 48 and the tip is at (6,
    // 53), inside the shadow margin. The lower point comes first because Outline walks the left
    // edge upwards.
    look.pointer = {QPointF(s, s + r + 40), QPointF(s - 6, s + r + 35), QPointF(s, s + r + 30)};
    look.fillStart = look.fillEnd = Qt::white;
    look.borderStart = look.borderEnd = Palette::PopupBorder;
    look.borderWidth = 1;
    return look;
}

void TAIEffectImgTipForm::SetImageType(int imageType) {
    m_imageType = imageType;
    UpdateLayered();
}

void TAIEffectImgTipForm::ShowTip() {
    // Beside its icon, kept inside the work area where that would cut it.
    WorkArea::KeepInside(this);
    // Uses the size at this moment, so a resize after ShowTip leaves the old shape where there is
    // no compositing.
    AiCard::ShapeWindow(this, CardLook(size(), m_scale));
    Popup::ShowWithoutActivating(this);
    UpdateLayered();
}

void TAIEffectImgTipForm::HideTip() {
    hide();
}

bool TAIEffectImgTipForm::UpdateLayered() {
    if (width() <= 0 || height() <= 0) return false;
    update();
    return true;
}

void TAIEffectImgTipForm::leaveEvent(QEvent* event) {
    UpdateLayered();
    QWidget::leaveEvent(event);
}

void TAIEffectImgTipForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    AiCard::PaintWindowCard(p, rect(), CardLook(size(), m_scale));
    const QString name = PictureName(m_imageType);
    // An unknown type leaves the card empty.
    if (name.isEmpty()) return;
    // The pictures are drawn at twice this size and scaled down, so they stay sharp.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = PictureSize(m_scale);
    const QPixmap picture = Pictures::Pixmap(name, size, std::max(2.0, devicePixelRatioF()));
    p.drawPixmap(QRect(PicturePos(m_scale), size), picture);
}
