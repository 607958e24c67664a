#include "Controls/UnitShadow.h"

#include <QEvent>
#include <QPainter>

#include "Controls/SoftShadow.h"

TShadowForm::TShadowForm(QWidget* AOwner) : QWidget(nullptr), m_owner(AOwner) {
    // Not a child of the owner: a transient window would be stacked above it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("ShadowForm"));
    setGeometry(900, 400, 491, 460);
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
        ShadowColor = Argb(66, 62, 62, 62);
        CornerRadius = 13;
    } else if (style == 1) {
        ShadowWidth = 20;
        ShadowColor = Argb(41, 62, 62, 62);
        CornerRadius = 10;
    }
}

bool TShadowForm::UpdateShadow(int) {
    m_image = RenderSoftShadow(width(), height(), ShadowWidth, CornerRadius, ShadowColor, true);
    if (m_image.isNull()) return false;
    update();
    return true;
}

void TShadowForm::PlaceAround(const QRect& ownerFrame) {
    setGeometry(ownerFrame.left() - ShadowWidth, ownerFrame.top() - ShadowWidth,
                ownerFrame.width() + 2 * ShadowWidth, ownerFrame.height() + 2 * ShadowWidth);
}

void TShadowForm::ShowBelowOwner() {
    UpdateShadow(100);
    show();
    // The toolkit cannot insert a window below another: the owner is raised over the shadow.
    if (m_owner && m_owner->isVisible()) m_owner->raise();
}

void TShadowForm::BindOwner(int style) {
    SetShadowStyle(style);
    if (!m_owner || m_bound) return;
    m_bound = true;
    m_owner->installEventFilter(this);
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
                if (isVisible()) move(m_owner->frameGeometry().topLeft() - QPoint(ShadowWidth, ShadowWidth));
                break;
            case QEvent::Resize:
                PlaceAround(m_owner->frameGeometry());
                // A hidden shadow is drawn when it shows, at the size it then has.
                if (isVisible()) UpdateShadow(100);
                break;
            case QEvent::Hide:
                if (!KeepVisible) hide();
                break;
            case QEvent::Close:
                hide();
                break;
            case QEvent::WindowActivate:
                if (isVisible()) {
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
    if (m_image.size() != size())
        m_image = RenderSoftShadow(width(), height(), ShadowWidth, CornerRadius, ShadowColor, true);
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_image);
}
