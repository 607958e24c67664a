/*
 * Keeps a painted ring, in a top-level window of its own, lined up with an owner window. Callers
 * run the steps themselves through PlaceAround and ShowBelowOwner, hand them to the event filter
 * with BindOwner, or give ShowAround a rectangle. The margin depends on m_plain, so the
 * compositing state has to be settled before the window is placed. The drawn ring is cached in
 * m_image and reused until the size or look changes.
 */
#include "Controls/UnitShadow.h"

#include <QEvent>
#include <QPainter>

#include "Controls/SoftShadow.h"
#include "ui/Compositing.h"
#include "ui/Palette.h"

TShadowForm::TShadowForm(QWidget* AOwner) : QWidget(nullptr), m_owner(AOwner) {
    // Not a child of the owner: a transient window would be stacked above it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("ShadowForm"));
    setGeometry(900, 400, 491, 460);
    // With no Qt parent, this connection ties the two lifetimes together. Qt clears QPointers
    // before it emits destroyed, so the destructor then finds m_owner null and leaves the dying
    // widget alone.
    if (AOwner) connect(AOwner, &QObject::destroyed, this, [this] { delete this; });
}

TShadowForm::~TShadowForm() {
    if (m_owner && m_bound) m_owner->removeEventFilter(this);
}

void TShadowForm::SetShadowStyle(int style) {
    if (style == ShadowStyle) return;
    ShadowStyle = style;
    if (style == 0) {
        ShadowWidth = 26;
        ShadowColor = Palette::ShadowDeep.rgba();
        CornerRadius = 13;
    } else if (style == 1) {
        ShadowWidth = 20;
        ShadowColor = Palette::ShadowLight.rgba();
        CornerRadius = 10;
    }
}

int TShadowForm::Margin() const {
    return m_plain ? 1 : ShadowWidth;
}

QImage TShadowForm::Render() const {
    if (!m_plain) return RenderSoftShadow(width(), height(), ShadowWidth, CornerRadius, ShadowColor, true);
    // Where nothing composites, a clear pixel shows black: only an opaque one-pixel outline is
    // drawn, and the owner covers the clear inside.
    if (width() < 3 || height() < 3) return {};
    QImage outline(size(), QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    QPainter p(&outline);
    p.setPen(Palette::ShadowFrame);
    // drawRect with a one-pixel pen covers one column and row more than its size, hence the - 1: a
    // width of 100 paints columns 0 to 99.
    p.drawRect(0, 0, width() - 1, height() - 1);
    return outline;
}

bool TShadowForm::UpdateShadow(int) {
    // CurrentLook includes the size, so a resize or a new style draws the ring again.
    if (m_image.isNull() || !(m_drawn == CurrentLook())) {
        m_image = Render();
        m_drawn = CurrentLook();
    }
    if (m_image.isNull()) return false;
    update();
    return true;
}

void TShadowForm::PlaceAround(const QRect& ownerFrame) {
    const int m = Margin();
    // With a margin of 26, an 800 x 600 owner at (100, 100) gets an 852 x 652 shadow at (74, 74).
    setGeometry(ownerFrame.left() - m, ownerFrame.top() - m, ownerFrame.width() + 2 * m,
                ownerFrame.height() + 2 * m);
}

void TShadowForm::ShowBelowOwner() {
    // Uncomposited, the translucent ring would show as a black frame: a plain outline instead.
    const bool plain = !Compositing::Composited();
    // The margin changes with the mode, say from 26 to 1, so the window is placed again before it
    // is drawn.
    if (plain != m_plain) {
        m_plain = plain;
        if (m_owner) PlaceAround(m_owner->frameGeometry());
    }
    UpdateShadow(100);
    show();
    // The toolkit cannot insert a window below another: the owner is raised over the shadow.
    if (m_owner && m_owner->isVisible()) m_owner->raise();
}

void TShadowForm::ShowAround(const QRect& body, int overlap) {
    m_plain = !Compositing::Composited();
    // A width of 20 with an overlap of 8 leaves 12 pixels outside the body on each side.
    const int m = m_plain ? Margin() : ShadowWidth - overlap;
    setGeometry(body.adjusted(-m, -m, m, m));
    UpdateShadow();
    if (!isVisible()) show();
}

void TShadowForm::BindOwner(int style) {
    SetShadowStyle(style);
    if (!m_owner || m_bound) return;
    m_bound = true;
    m_owner->installEventFilter(this);
    // An owner already on screen showed before the filter was installed, so the show steps run
    // here.
    if (m_owner->isVisible()) {
        PlaceAround(m_owner->frameGeometry());
        ShowBelowOwner();
    }
}

bool TShadowForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_owner) {
        switch (event->type()) {
            case QEvent::Show:
                PlaceAround(m_owner->frameGeometry());
                ShowBelowOwner();
                break;
            case QEvent::Move:
                if (isVisible()) move(m_owner->frameGeometry().topLeft() - QPoint(Margin(), Margin()));
                break;
            case QEvent::Resize:
                PlaceAround(m_owner->frameGeometry());
                // A hidden shadow is drawn when it shows, at the size it then has.
                if (isVisible()) UpdateShadow(100);
                break;
            case QEvent::Hide:
                if (!KeepVisible) hide();
                break;
            // KeepVisible holds only for Hide; Close hides the shadow regardless.
            case QEvent::Close:
                hide();
                break;
            case QEvent::WindowActivate:
                if (isVisible()) {
                    // The shadow goes up first and the owner second, so the owner ends on top.
                    raise();
                    m_owner->raise();
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TShadowForm::paintEvent(QPaintEvent*) {
    if (m_image.size() != size()) {
        m_image = Render();
        m_drawn = CurrentLook();
    }
    if (m_image.isNull()) return;
    QPainter p(this);
    // Source mode overwrites alpha too, so the translucent ring is copied as drawn instead of
    // blended with what the window held.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_image);
}
