#include "AI/UnitAiButton.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QWindow>
#include <cmath>
#include <cstring>

#include "AI/UnitAiAttentionBubble.h"
#include "AI/UnitAiForm.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TBalloonForCall.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/CornerStack.h"
#include "ui/LayoutCheck.h"
#include "ui/Pictures.h"
#include "ui/StackingOrder.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace Quillmead::Vostrel {

QStringList SplitAiGreetings(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('|'));
}

QString PickAiGreeting(const QStringList& greetings, uint32_t r) {
    if (greetings.isEmpty()) return {};
    return greetings.at(static_cast<int>(r % static_cast<uint32_t>(greetings.size())));
}

QPoint ClampAiButton(QPoint p, QSize button, QSize client) {
    int l = std::max(0, p.x());
    if (l + button.width() > client.width()) l = client.width() - button.width();
    int t = std::max(0, p.y());
    if (t + button.height() > client.height()) t = client.height() - button.height();
    return {l, t};
}

QString AiAttentionText(const QString& tip) {
    QString out = tip;
    out.replace(QStringLiteral("<br/>"), QStringLiteral("\r\n"), Qt::CaseSensitive);
    return out;
}

}  // namespace Quillmead::Vostrel

TAiButton::TAiButton(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("AiButton"));
    // Painted with alpha over whatever of the main window lies below.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    LayoutCheck::AllowOverlap(this);  // floats over the main window on purpose
    resize(48, 48);
    if (AppLanguage* lang = AppLanguage::GetInstance()) m_scale = lang->GetSystemScale();

    tmrForAi.setInterval(41);
    connect(&tmrForAi, &QTimer::timeout, this, [this] { tmrForAiTimer(); });
    m_rest.setSingleShot(true);
    m_rest.setInterval(3000);
    connect(&m_rest, &QTimer::timeout, this, [this] { EndRest(); });
    PlayAnimation();
    // The operator's input, which ends a rest for want of it, the window coming into sight and
    // the main window's resizes.
    QCoreApplication::instance()->installEventFilter(this);

    const std::string greeting =
        AppLanguage::GetInstance()
            ? AppLanguage::GetInstance()->GetText("String", 10213, "您好！我是您的AI助手，快来向我提问吧")
            : std::string("您好！我是您的AI助手，快来向我提问吧");
    m_greetings = Quillmead::Vostrel::SplitAiGreetings(QString::fromStdString(greeting));
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, this);
    // After a click in the main window the manager is asked whether the assistant is still in
    // front; the assistant taking the focus is in front.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (m_aiForm && now && now == m_aiForm->windowHandle()) m_assistantBehind = false;
    });
    CornerStack::Hold(this);
    // The call balloon keeps clear of the button while it shows.
    TBalloonForCall::SetKeepClearArea([button = QPointer<TAiButton>(this)] {
        return button && button->isVisible() ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size())
                                             : QRect();
    });
    FormCreate();
}

TAiButton::~TAiButton() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, this);
    tmrForAi.stop();
    m_rest.stop();
    HideGreetingCard();
    // The attention bubbles point at the button: they go with it.
    TAiAttentionBubbleManager::GetInstance()->CloseAll();
    // The assistant window is a window of its own; it lives as long as the main window, which
    // frees the button when it goes.
    delete m_aiForm;
    m_aiForm = nullptr;
}

bool TAiButton::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && watched != this && watched->isWidgetType() && parentWidget() &&
        static_cast<QWidget*>(watched)->window() == parentWidget()->window() && m_aiForm &&
        m_aiForm->isVisible() && static_cast<QInputEvent*>(event)->timestamp() != m_pressAsked) {
        // A click in the main window may have brought it over the assistant (the manager raises
        // a window on a click on it, before the click reaches it, or not). Asked once a press,
        // which reaches each widget under the pointer up to the one that takes it.
        m_pressAsked = static_cast<QInputEvent*>(event)->timestamp();
        m_assistantBehind = StackingOrder::Above(parentWidget()->window(), m_aiForm).value_or(false);
    }
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            m_idle.NoteInput();
            if (m_idleRest) {
                m_idleRest = false;
                m_rest.stop();
                EndRest();
            }
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
        case QEvent::Expose:
            if (m_unseen && (watched == window() || watched == window()->windowHandle()))
                QTimer::singleShot(0, this, [this] { ResumeIfSeen(); });
            break;
        default:
            break;
    }
    if (watched == parentWidget() && type == QEvent::Resize) {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().isValid()) {
            const QSize delta = resize->size() - resize->oldSize();
            move(Quillmead::Vostrel::ClampAiButton(pos() + QPoint(delta.width(), delta.height()), size(),
                                                   resize->size()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAiButton::FormCreate() {
    if (!m_aiForm) m_aiForm = new TAiForm(parentWidget());
    // The operator left the assistant open at the last sign-in.
    if (CurrentAgentFaces() && CurrentAgentFaces().company->OpenAIFlag) m_aiForm->ShowAssistant();
}

void TAiButton::RefreshAiForm() {
    if (m_aiForm) m_aiForm->ReloadPage();
}

void TAiButton::PlayAnimation() {
    if (!tmrForAi.isActive() && !m_resting) tmrForAi.start();
}

bool TAiButton::OnScreen() const {
    if (!isVisible() || window()->isMinimized()) return false;
    const QWindow* handle = window()->windowHandle();
    return !handle || handle->isExposed();
}

void TAiButton::ResumeIfSeen() {
    if (!m_unseen || !OnScreen()) return;
    m_unseen = false;
    PlayAnimation();
}

bool TAiButton::OperatorIdle() {
    if (!m_idleOpened) {
        m_idleOpened = true;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) m_idle.OpenDesktop();
    }
    const std::optional<int64_t> idle = m_idle.IdleMs();
    return idle && *idle >= std::max(0, AppConfig::GetGeneralConfig()->AiButtonIdleRestMs);
}

void TAiButton::EndRest() {
    m_resting = false;
    if (!OnScreen()) {
        m_unseen = true;
        return;
    }
    // Nobody at the desk: it rests on until the next input.
    if (OperatorIdle()) {
        m_resting = true;
        m_idleRest = true;
        m_rest.start();
        return;
    }
    m_idleRest = false;
    tmrForAi.start();
}

void TAiButton::tmrForAiTimer() {
    // Out of sight (its window minimised or hidden) it draws nothing; once it can be seen again
    // it plays on from the picture it stopped at.
    if (!OnScreen()) {
        tmrForAi.stop();
        m_unseen = true;
        return;
    }
    m_frame = (m_frame + 1) % kFrames;
    if (m_frame == 0) {
        // The first picture stays for three seconds between two plays, for as long as the
        // button lives and the operator is at the desk.
        tmrForAi.stop();
        m_resting = true;
        m_rest.start();
    }
    ShowFrame();
}

QImage* TAiButton::WindowPicture() const {
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* picture = static_cast<QImage*>(device);
    return picture->depth() >= 8 && picture->depth() % 8 == 0 ? picture : nullptr;
}

bool TAiButton::Covered() const {
    const QWidget* parent = parentWidget();
    if (!parent) return false;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<TAiButton*>(this)) + 1; i > 0 && i < siblings.size();
         ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (above && !above->isWindow() && above->isVisible() && above->geometry().intersects(geometry()))
            return true;
    }
    return false;
}

void TAiButton::ShowFrame() {
    // What lies over the button is drawn after it: the window draws it all then.
    if (m_beneath.isNull() || !WindowPicture() || !isVisible() || !updatesEnabled() || Covered()) {
        update();
        return;
    }
    // What waits to be drawn is drawn first, the beneath with the button over it: the opaque
    // paint below would leave it undrawn where the button is.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    if (m_beneath.isNull()) {
        update();
        return;
    }
    // Opaque for this one paint: the window draws the button alone, not what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    repaint();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TAiButton::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    m_beneath = QImage();
}

void TAiButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_beneath = QImage();
}

QPixmap TAiButton::RenderFrame(int frame) const {
    const qreal dpr = devicePixelRatioF();
    QPixmap out(size() * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    // The play: a glow ring that grows and fades, the disk breathing slightly with it.
    const double phase = static_cast<double>(frame) / kFrames;
    if (frame > 0) {
        QColor glow(0x7b, 0x6c, 0xf6);
        glow.setAlphaF(0.45 * (1.0 - phase));
        painter.setPen(QPen(glow, 2.0));
        painter.setBrush(Qt::NoBrush);
        const double inset = 1.0 + 3.0 * (1.0 - phase);
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
    const double breathe = frame > 0 ? 1.0 - 0.04 * std::sin(phase * 3.14159265358979) : 1.0;
    const QSizeF picture(width() * breathe, height() * breathe);
    const QRectF target(box.center() - QPointF(picture.width() / 2, picture.height() / 2), picture);
    painter.drawPixmap(target.topLeft(),
                       Pictures::Pixmap(QStringLiteral("ai-assistant-button"), target.size().toSize(), dpr));
    return out;
}

void TAiButton::paintEvent(QPaintEvent* event) {
    ResumeIfSeen();
    // The pictures of a play are drawn once per size and screen: a tick only puts one on screen.
    const qreal dpr = devicePixelRatioF();
    if (m_frameSize != size() || m_frameRatio != dpr) {
        m_frameCache.assign(kFrames, QPixmap());
        m_frameSize = size();
        m_frameRatio = dpr;
    }
    QPixmap& picture = m_frameCache[static_cast<size_t>(m_frame)];
    if (picture.isNull()) picture = RenderFrame(m_frame);
    QPainter painter(this);
    QImage* window = WindowPicture();
    if (window && painter.paintEngine() && painter.paintEngine()->paintDevice() == window) {
        // The window picture's pixels the button covers, even in part.
        const QRectF exact = painter.deviceTransform().mapRect(QRectF(rect()));
        const QRect box = QRect(QPoint(static_cast<int>(std::floor(exact.left())),
                                       static_cast<int>(std::floor(exact.top()))),
                                QPoint(static_cast<int>(std::ceil(exact.right())) - 1,
                                       static_cast<int>(std::ceil(exact.bottom())) - 1)) &
                          window->rect();
        const int bytes = window->depth() / 8;
        if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
            // The window has just drawn what lies beneath: kept for the pictures that follow,
            // when it drew all of it.
            const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
            m_beneath = whole ? window->copy(box) : QImage();
            m_beneathBox = box;
        } else if (!m_beneath.isNull() && box == m_beneathBox && m_beneath.format() == window->format() &&
                   window->isDetached()) {
            // Nothing beneath was drawn: what lay there goes back first.
            for (int row = 0; row < box.height(); ++row)
                std::memcpy(window->scanLine(box.y() + row) + static_cast<qsizetype>(box.x()) * bytes,
                            m_beneath.constScanLine(row), static_cast<size_t>(box.width()) * bytes);
        } else {
            // Beneath unknown here: the window draws it with the next picture.
            m_beneath = QImage();
            QTimer::singleShot(0, this, [this] { update(); });
        }
    }
    painter.drawPixmap(0, 0, picture);
}

QString TAiButton::PickGreeting() {
    const uint32_t r = m_random ? m_random() : QRandomGenerator::global()->bounded(65536u);
    return Quillmead::Vostrel::PickAiGreeting(m_greetings, r);
}

void TAiButton::ShowGreeting() {
    if ((m_aiForm && m_aiForm->isVisible()) || BubbleCount() > 0) return;
    ShowGreetingCard(PickGreeting(), mapToGlobal(QPoint(width() / 2, 0)));
}

void TAiButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    PlayAnimation();
    ShowGreeting();
}

void TAiButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    HideGreetingCard();
}

void TAiButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    m_pressGlobal = event->globalPosition().toPoint();
    m_posAtPress = pos();
    m_leftAtPress = x();
    HideGreetingCard();
}

void TAiButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    const QSize client = parentWidget() ? parentWidget()->size() : size();
    move(Quillmead::Vostrel::ClampAiButton(m_posAtPress + delta, size(), client));
    if (BubbleCount() > 0) MoveBubbles(BubbleAnchor());
}

void TAiButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) return;
    m_dragging = false;
    // Only the horizontal place counts: a purely vertical drag is still a click.
    if (x() == m_leftAtPress)
        ToggleAssistant();
    else
        ShowGreeting();
    TBalloonForCall::KeepClearAreaChanged();
}

bool TAiButton::AssistantInView() const {
    if (!m_aiForm || !m_aiForm->isVisible() || m_aiForm->isMinimized()) return false;
    if (m_aiForm->FixedOnTop() || !m_assistantBehind) return true;
    // Behind the main window only where the main window covers it.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    return !main || !main->frameGeometry().intersects(m_aiForm->frameGeometry());
}

void TAiButton::ToggleAssistant() {
    if (!m_aiForm) m_aiForm = new TAiForm(parentWidget());
    if (AssistantInView()) {
        // The window tells the service itself that it closed.
        m_aiForm->HideAssistant();
        return;
    }
    // Hidden, minimised or behind the main window: the click brings it to the front.
    const bool wasOpen = m_aiForm->isVisible();
    m_aiForm->ShowAssistant();
    m_assistantBehind = false;
    if (!wasOpen && CurrentAgentFaces()) CurrentAgentFaces().assistant->ActionSetAiConfig(true);
}

QPoint TAiButton::BubbleAnchor() const {
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    return {origin.x() + width(), origin.y() - 10};
}

void TAiButton::Notify(const std::shared_ptr<CData>& data) {
    if (!data || data->GetMsgId() != MSG_ON_VISITOR_AI_ATTENTION_NOTIFY) return;
    auto notify = std::dynamic_pointer_cast<CAiAttentionNotify>(data);
    if (!notify || notify->m_strOpTip.empty()) return;
    ShowAttentionBubble(notify->m_strOpTip);
}

void TAiButton::ShowAttentionBubble(const std::string& tip) {
    PlayAnimation();
    AddBubble(BubbleAnchor(), Quillmead::Vostrel::AiAttentionText(QString::fromStdString(tip)));
}
