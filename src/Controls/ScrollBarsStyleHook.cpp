/*
 * Wraps the application's style in a proxy that lays out and paints flat scroll bars. When a
 * scroll area or a separate scroll bar is polished, it gets a hook object as its child, which
 * filters events, keeps the visibility flags and asks for repaints. Painting then finds that hook
 * from the bar and reads its flags and tag. Drawing and hit testing take their rectangles from the
 * same layout method, so the thumb reacts where its slider lies. The global scale is kept current
 * by an observer set at registration.
 */
#include "Controls/ScrollBarsStyleHook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <cmath>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitMyStyleHooks.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"

double g_curSacle = 0;

namespace {

double Unit() {
    return g_curSacle > 0 ? g_curSacle : 1.0;
}

// In the default rounding mode a tie goes to the even neighbour: 7.5 and 8.5 both become 8.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Qt puts a scroll area's bars into containers with these names, so the parent chain is bar,
// container, area.
bool IsScrollAreaContainer(const QObject* o) {
    return o && (o->objectName() == QLatin1String("qt_scrollarea_vcontainer") ||
                 o->objectName() == QLatin1String("qt_scrollarea_hcontainer"));
}

// Kept by RegisterStyleHooks so that UnregisterStyleHooks can make the earlier style again by
// name.
QString g_baseStyleName;

}  // namespace

// ---- the hook object ----------------------------------------------------------------------------

TVclStyleScrollBarsHookObject::TVclStyleScrollBarsHookObject(QWidget* control)
    : QObject(control), m_control(control) {
    // HookOf and polish find the hook by this name among the direct children; the texts must stay
    // equal.
    setObjectName(QStringLiteral("VostrelScrollBarsHook"));
    // A missing property converts to 0, which selects none of the variants.
    FTag = control->property("Tag").toInt();
    Watch(control);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        // Mouse presses go to the viewport or to a bar and not to the area itself, so these are
        // filtered too.
        Watch(area->viewport());
        Watch(area->verticalScrollBar());
        Watch(area->horizontalScrollBar());
    }
}

void TVclStyleScrollBarsHookObject::Watch(QWidget* w) {
    if (w) w->installEventFilter(this);
}

void TVclStyleScrollBarsHookObject::PaintScrollBars() {
    // Counts the requests and not the paints, as Qt can merge several updates into one paint.
    ++m_repaints;
    if (!m_control) return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_control.data())) {
        area->verticalScrollBar()->update();
        area->horizontalScrollBar()->update();
    } else {
        m_control->update();
    }
}

void TVclStyleScrollBarsHookObject::SetAlwaysVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    PaintScrollBars();
}

bool TVclStyleScrollBarsHookObject::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // The messages, Enter and Leave count only on the control itself. Moving from the viewport to
    // a bar stays inside the area and so must not clear FMouseEnter.
    if (watched == m_control) {
        if (t == TWindowMessageEvent::TypeOf(TVclStyleScrollBarsHook::kRedrawScrollMessage)) {
            PaintScrollBars();
            return true;
        }
        if (t == TWindowMessageEvent::TypeOf(TVclStyleScrollBarsHook::kScrollVisibleMessage)) {
            // Only the low byte counts: 1 gives true, while 256 has a low byte of 0 and gives
            // false.
            SetAlwaysVisible((static_cast<TWindowMessageEvent*>(event)->LParam() & 0xFF) != 0);
            return true;
        }
        if (t == QEvent::Enter || t == QEvent::Leave) {
            const bool inside = t == QEvent::Enter;
            if (inside != FMouseEnter) {
                FMouseEnter = inside;
                PaintScrollBars();
            }
        }
    }
    // Presses count on every watched widget. Should one press reach two of them, the flag keeps it
    // to one repaint. The event is not consumed, so the widget still handles it.
    if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (!FLButtonDown) {
            FLButtonDown = true;
            PaintScrollBars();
        }
    } else if (t == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (FLButtonDown) {
            FLButtonDown = false;
            PaintScrollBars();
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the style ---------------------------------------------------------------------------------

TVclStyleScrollBarsHook::TVclStyleScrollBarsHook(QStyle* base) : QProxyStyle(base) {}

// Looks at the widget and up to two ancestors, which is just enough to get from a bar through its
// container to the scroll area that has the hook. A null widget gives null.
TVclStyleScrollBarsHookObject* TVclStyleScrollBarsHook::HookOf(const QWidget* widget) {
    const QObject* o = widget;
    for (int depth = 0; o && depth < 3; ++depth, o = o->parent()) {
        if (auto* hook = o->findChild<TVclStyleScrollBarsHookObject*>(QStringLiteral("VostrelScrollBarsHook"),
                                                                      Qt::FindDirectChildrenOnly))
            return hook;
    }
    return nullptr;
}

void TVclStyleScrollBarsHook::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        // WA_Hover makes Qt repaint the bar as the mouse comes and goes, which the thumb's hot
        // colour relies on.
        bar->setAttribute(Qt::WA_Hover);
        // A bar inside a scroll area shares the area's hook; only a separate bar gets its own. The
        // HookOf test keeps a repeated polish from adding a second one. The hook is a child of the
        // bar and is deleted with it.
        if (!IsScrollAreaContainer(bar->parent()) && !HookOf(bar)) new TVclStyleScrollBarsHookObject(bar);
        return;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        if (!area->findChild<TVclStyleScrollBarsHookObject*>(QStringLiteral("VostrelScrollBarsHook"),
                                                             Qt::FindDirectChildrenOnly))
            new TVclStyleScrollBarsHookObject(area);
    }
}

int TVclStyleScrollBarsHook::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                         const QWidget* widget) const {
    if (metric == PM_ScrollBarExtent) return kExtent;
    if (metric == PM_ScrollBarSliderMin) return 20;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TVclStyleScrollBarsHook::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                       QStyleHintReturn* returnData) const {
    // Transient bars would float over the content and fade by themselves; 0 keeps them in their
    // own strip, with their visibility left to the hook.
    if (hint == SH_ScrollBar_Transient) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect TVclStyleScrollBarsHook::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                              SubControl sub, const QWidget* widget) const {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !sb) return QProxyStyle::subControlRect(control, option, sub, widget);
    // No arrow buttons: the track is the whole bar.
    const QRect r = sb->rect;
    const bool horizontal = sb->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    // Taken in 64 bits, since maximum minus minimum can exceed an int.
    const qint64 range = static_cast<qint64>(sb->maximum) - sb->minimum;
    int sliderLength = length;
    if (range > 0) {
        // The thumb is to the track as the page is to the whole content: page 100, range 300 and
        // length 200 give 100 * 200 / 400 = 50. With range 9900 the result 2 is raised to 20. A
        // track shorter than 20 lowers that minimum to its own length, as clamp needs its lower
        // bound not above the upper one.
        sliderLength = static_cast<int>(static_cast<qint64>(sb->pageStep) * length / (range + sb->pageStep));
        sliderLength = std::clamp(sliderLength, std::min(length, pixelMetric(PM_ScrollBarSliderMin)), length);
    }
    // Only the track left over by the thumb is available for movement: with length 200, thumb 50
    // and value 150 of 0 to 300, the position is 75, leaving 75 for the page area on either side.
    const int pos = sliderPositionFromValue(sb->minimum, sb->maximum, sb->sliderPosition,
                                            length - sliderLength, sb->upsideDown);
    QRect result;
    switch (sub) {
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine:
            return QRect();
        case SC_ScrollBarGroove:
            return r;
        case SC_ScrollBarSlider:
            result = horizontal ? QRect(r.x() + pos, r.y(), sliderLength, r.height())
                                : QRect(r.x(), r.y() + pos, r.width(), sliderLength);
            break;
        case SC_ScrollBarSubPage:
            result = horizontal ? QRect(r.x(), r.y(), pos, r.height()) : QRect(r.x(), r.y(), r.width(), pos);
            break;
        case SC_ScrollBarAddPage:
            result = horizontal
                         ? QRect(r.x() + pos + sliderLength, r.y(), length - pos - sliderLength, r.height())
                         : QRect(r.x(), r.y() + pos + sliderLength, r.width(), length - pos - sliderLength);
            break;
        default:
            return QRect();
    }
    // Mirrors a horizontal bar in right-to-left layouts. The groove returned earlier needs no
    // mirroring, as it fills the whole bar.
    return horizontal ? visualRect(sb->direction, r, result) : result;
}

QStyle::SubControl TVclStyleScrollBarsHook::hitTestComplexControl(ComplexControl control,
                                                                  const QStyleOptionComplex* option,
                                                                  const QPoint& pos,
                                                                  const QWidget* widget) const {
    if (control != CC_ScrollBar) return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // These three rectangles cover the track without overlapping, so a point inside the bar hits
    // one of them. The groove is not reported, as it would hide them.
    for (SubControl sc : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (subControlRect(control, option, sc, widget).contains(pos)) return sc;
    return SC_None;
}

// QRect built from two points includes both corners. For a vertical slider from x 0 to 16 at scale
// 1, tag 1000 spans 9 to 16, flush with the right edge, and other tags span 5 to 12. A horizontal
// one from y 0 to 16 spans 6 to 12 whatever the tag.
QRect TVclStyleScrollBarsHook::ThumbShape(const QRect& slider, bool vertical, int tag, double g) {
    if (vertical) {
        if (tag == 1000)
            return QRect(QPoint(RoundHalfEven(slider.left() + 9 * g), slider.top()), slider.bottomRight());
        return QRect(QPoint(RoundHalfEven(slider.left() + 5 * g), slider.top()),
                     QPoint(RoundHalfEven(slider.right() - 4 * g), slider.bottom()));
    }
    const int c = RoundHalfEven(4 * g);
    return QRect(QPoint(slider.left(), slider.top() + RoundHalfEven(6 * g)),
                 QPoint(slider.right(), slider.bottom() - c));
}

void TVclStyleScrollBarsHook::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                 QPainter* painter, const QWidget* widget) const {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !sb) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const TVclStyleScrollBarsHookObject* hook = HookOf(widget);
    // Without a hook the bar is drawn as the plain variant and permanently shown.
    const int tag = hook ? hook->FTag : 0;
    const bool shown = hook ? hook->Shown() : true;
    const bool vertical = sb->orientation == Qt::Vertical;
    // For a bar in a scroll area the enabled state is read from the area, two parents up; a
    // separate bar is its own owner.
    const QWidget* owner =
        widget && IsScrollAreaContainer(widget->parent()) ? widget->parentWidget()->parentWidget() : widget;
    const bool ownerEnabled = owner ? owner->isEnabled() : true;
    QColor track(Qt::white);
    if (shown) {
        if (vertical && ((tag == 3000 && !ownerEnabled) || tag == 4000)) track = Palette::DisabledBack;
        if (!vertical && tag == 4000) track = Palette::Background;
    }
    // The track is filled even when the thumb is hidden, which wipes a thumb painted before. A
    // hidden bar is plain white whatever its tag.
    painter->fillRect(sb->rect, track);
    // With nothing to scroll there is no thumb, though the layout would give one as long as the
    // track.
    if (!shown || sb->maximum <= sb->minimum) return;
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    const bool hot =
        (sb->activeSubControls & SC_ScrollBarSlider) && (sb->state & (State_MouseOver | State_Sunken));
    const QRect thumb = ThumbShape(slider, vertical, tag, Unit());
    const int corner = RoundHalfEven(4 * Unit());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor c = hot ? Palette::ScrollThumbHotBar : Palette::FrameGrey;
    painter->setPen(c);
    painter->setBrush(c);
    painter->drawRoundedRect(QRectF(thumb), corner / 2.0, corner / 2.0);
    painter->restore();
}

void RegisterStyleHooks() {
    AppLanguage::SetFontScaleObserver([](double scale) { g_curSacle = scale; });
    // The current scale is read here at once, so the first paint need not wait for the observer to
    // be called.
    g_curSacle = AppLanguage::GetInstance()->GetFontEnlargeScale();
    QStyle* current = QApplication::style();
    // A second call ends here; going on would wrap the hooks around themselves.
    if (qobject_cast<TVclStyleScrollBarsHook*>(current)) return;
    g_baseStyleName = current ? current->name() : QString();
    // setStyle takes ownership of the new style and deletes the application's old one, so the
    // chain is built on a fresh base made from the name and not on the current object.
    QStyle* base = QStyleFactory::create(g_baseStyleName);
    QApplication::setStyle(new TVclStyleScrollBarsHook(new TMyRadioButtonStyleHook(base)));
}

void UnregisterStyleHooks() {
    // Does nothing when the hooks are not the application's current style, so a style set by
    // others stays.
    if (!qobject_cast<TVclStyleScrollBarsHook*>(QApplication::style())) return;
    QApplication::setStyle(QStyleFactory::create(g_baseStyleName));
    AppLanguage::SetFontScaleObserver(nullptr);
}
