#include "AI/UnitAiForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWindow>

#include "AI/AiPageScripts.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentOperatorCalls.h"
#include "runtime/Loger.h"
#include "ui/Compositing.h"
#include "ui/CornerStack.h"
#include "ui/FrameEdges.h"
#include "ui/OwnedWindow.h"
#include "ui/Palette.h"
#include "ui/WorkArea.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace Quillmead::Vostrel {

Qt::Edges AiWindowHitTest(QPoint p, const QRect& w, int grip) {
    return ::ResizeEdgesAt(p, w, grip);
}

QRect AiShadowRect(const QRect& window, int w) {
    return QRect(window.x() - w + 3, window.y() - w + 3, 2 * w + window.width() - 16,
                 2 * w + window.height() - 16);
}

int AiInspectWidth(int currentWidth, double scale) {
    return currentWidth > 375 * scale + 10 ? static_cast<int>(375 * scale) : static_cast<int>(1200 * scale);
}

}  // namespace Quillmead::Vostrel

TAiForm::TAiForm(QWidget* owner, Quillmead::Vostrel::AiScriptChannel::Clock clock)
    : QWidget(nullptr), jsQueue(std::move(clock)), m_owner(owner ? owner->window() : nullptr) {
    using namespace Quillmead::Vostrel;
    setObjectName(QStringLiteral("AiForm"));
    // A window of its own: not minimised with the main window, no system frame.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromStdString(AppLanguage::GetInstance()->GetText("TAiForm", 10000, "AI助手")));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AiForm{background:%1}").arg(Palette::Css(Palette::White)));
    setMinimumSize(375, 560);
    resize(375, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page host is made at the first show (MakeFrame): a page in a window that was never
    // shown does not load, and it holds up the other pages of its site.

    tmrLoadBrowserHtml.setInterval(500);
    tmrLoadBrowserHtml.setSingleShot(true);
    // The engine does not load a page in a window that was never shown, and such a page holds up
    // the other pages of its site: the first load waits for the first show.
    connect(&tmrLoadBrowserHtml, &QTimer::timeout, this, [this] {
        if (isVisible()) StartPageLoad();
    });
    tmrForExecuteJs.setInterval(100);
    connect(&tmrForExecuteJs, &QTimer::timeout, this, [this] { tmrForExecuteJsTimer(); });

    pageUrl = QString::fromStdString(TPageUrlManager::Instance().GetPageUrl(55));

    // Lower right of the work area of the owner's screen, inside it, and no larger than it.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        setMinimumSize(minimumSize().boundedTo(area.size()));
        resize(size().boundedTo(area.size()));
        const QPoint corner(area.x() + area.width() - width() - 100,
                            area.y() + area.height() - height() - 100);
        move(WorkArea::Inside(QRect(corner, size()), area));
    }

    CornerStack::Hold(this);

    // The shadow, made once.
    shadowForm = new TShadowForm(this);
    shadowForm->SetShadowStyle(1);
    tmrLoadBrowserHtml.start();
    ApplyRoundedCorners();
    RegisterMessages();
}

namespace {
constexpr int kAiFormEvents[] = {MSG_UI_NOTIFY_DOMCLICK_SEARCH,
                                 MSG_ON_CUR_VISITOR_CHANGED,
                                 MSG_VISITOR_OFFLINE,
                                 MSG_ID_81,
                                 MSG_ON_MAIN_NAV_PAGE_CHANGE,
                                 MSG_ID_247,
                                 MSG_ON_NOTIFY_CALLCENTER_STATUS,
                                 MSG_ID_157};
}  // namespace

void TAiForm::RegisterMessages() {
    for (int id : kAiFormEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
}

TAiForm::~TAiForm() {
    // Events must not reach a window that is gone.
    for (int id : kAiFormEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    tmrLoadBrowserHtml.stop();
    tmrForExecuteJs.stop();
    if (CurrentAgentFaces()) CurrentAgentFaces().operators->UnpinWindow(this);
    if (m_renderWidget) m_renderWidget->removeEventFilter(this);
    if (chrmfrm1) {
        if (QWidget* view =
                chrmfrm1->ChromeWindowFrame1 ? chrmfrm1->ChromeWindowFrame1->ChromeWindow : nullptr)
            view->removeEventFilter(this);
        chrmfrm1->SetMessageHandler(nullptr);
        chrmfrm1->OnContextMenuCommand = nullptr;
    }
    delete shadowForm;
    shadowForm = nullptr;
}

void TAiForm::MakeFrame() {
    if (chrmfrm1) return;
    chrmfrm1 = new Quillmead::Vostrel::TChromiumFrame(this);
    chrmfrm1->setObjectName(QStringLiteral("chrmfrm1"));
    chrmfrm1->cachePictures = true;
    chrmfrm1->firstLoadPending = false;  // the window's own timer already waits
    chrmfrm1->SetMessageHandler([this](const QString& name, const QStringList& args) {
        return ChromeWindowFrame1chromiumProcessMessageReceived(name, args);
    });
    chrmfrm1->OnContextMenuCommand = [this](int command) { return ContextMenuCommand(command); };
    layout()->addWidget(chrmfrm1);
    chrmfrm1->show();
    if (chrmfrm1->ChromeWindowFrame1 && chrmfrm1->ChromeWindowFrame1->ChromeWindow) {
        chrmfrm1->ChromeWindowFrame1->ChromeWindow->installEventFilter(this);
        WatchRenderWidget();
    }
}

void TAiForm::StartPageLoad() {
    tmrLoadBrowserHtml.stop();
    if (jsQueue.LoadStarted()) return;
    MakeFrame();
    chrmfrm1->LoadUrl(pageUrl);
    jsQueue.BeginLoad();
    if (jsQueue.HasQueued()) tmrForExecuteJs.start();
}

// ---- the script channel ----

void TAiForm::AddJs(const std::string& script) {
    LOG_INFO("TAiForm::AddJs", Quillmead::Vostrel::AiScriptLogName(script));
    if (jsQueue.Add(script)) {
        RunScript(script);
        return;
    }
    // Before the page's load has begun there is nothing to wait out: the load starts the timer.
    if (jsQueue.LoadStarted()) tmrForExecuteJs.start();
}

void TAiForm::tmrForExecuteJsTimer() {
    // The timer only waits out a load with scripts queued behind it; otherwise it rests.
    if (!jsQueue.LoadStarted() || !jsQueue.HasQueued()) {
        tmrForExecuteJs.stop();
        return;
    }
    if (jsQueue.StillLoading()) return;
    tmrForExecuteJs.stop();
    for (const std::string& script : jsQueue.TakeReady()) {
        LOG_INFO("TAiForm::tmrForExecuteJsTimer",
                 "Execute js : " + Quillmead::Vostrel::AiScriptLogName(script));
        RunScript(script);
    }
}

void TAiForm::RunScript(const std::string& script) {
    if (!chrmfrm1) {
        LOG_ERROR("ExecuteJavaScriptEx failed ", Quillmead::Vostrel::AiScriptLogName(script));
        return;
    }
    chrmfrm1->ExecuteJavaScriptEx(QString::fromStdString(script));
}

// ---- showing, hiding, pinning ----

void TAiForm::ShowAssistant() {
    if (isMinimized()) showNormal();
    if (isVisible()) {
        if (QWidget* view =
                chrmfrm1->ChromeWindowFrame1 ? chrmfrm1->ChromeWindowFrame1->ChromeWindow : nullptr)
            view->setFocus(Qt::OtherFocusReason);
        raise();
        activateWindow();
        return;
    }
    show();
}

void TAiForm::SendAiConfigClosed() {
    if (CurrentAgentFaces()) CurrentAgentFaces().assistant->ActionSetAiConfig(false);
}

void TAiForm::HideAssistant() {
    hide();
    if (shadowForm) shadowForm->hide();
    SendAiConfigClosed();
}

void TAiForm::closeEvent(QCloseEvent* event) {
    const bool wasVisible = isVisible();
    if (shadowForm) shadowForm->hide();
    if (wasVisible && !exiting) SendAiConfigClosed();
    event->accept();
}

void TAiForm::ReloadPage() {
    if (!jsQueue.LoadStarted()) {
        if (isVisible()) StartPageLoad();
        return;
    }
    QWebEnginePage* page = chrmfrm1 ? chrmfrm1->Page() : nullptr;
    if (!page) return;
    page->triggerAction(QWebEnginePage::Stop);
    page->triggerAction(QWebEnginePage::Reload);
}

void TAiForm::SetTopMost(bool on) {
    // The flag on the widget would re-create and hide the window; the platform window takes it
    // as it is, and the widget is told without telling the window system again.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    overrideWindowFlags(flags);
    if (!windowHandle()) create();
    if (QWindow* window = windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, on);
    // In the top-most band the window also belongs to the main window, which a click raises over
    // that band on some desks; out of it, it is a window of its own again.
    OwnedWindow::SetOwner(this, on && m_owner && m_owner->isVisible() ? m_owner.data() : nullptr);
}

void TAiForm::ToggleFixed() {
    fixedOnTop = !fixedOnTop;
    if (CurrentAgentFaces()) {
        if (fixedOnTop) {
            QPointer<TAiForm> self(this);
            CurrentAgentFaces().operators->PinWindow(
                this, [self] { return self && self->isVisible(); },
                [self](bool on) {
                    if (self) self->SetTopMost(on);
                });
        } else {
            CurrentAgentFaces().operators->UnpinWindow(this);
        }
    }
    SetTopMost(fixedOnTop);
    PushFixedStatus();
}

bool TAiForm::ContextMenuCommand(int command) {
    using Quillmead::Vostrel::TChromiumFrame;
    if (command == TChromiumFrame::kCommandRefresh) {
        if (QWebEnginePage* page = chrmfrm1->Page()) {
            jsQueue.RestartLoad();
            page->triggerAction(QWebEnginePage::Reload);
        }
        return true;
    }
    if (command == TChromiumFrame::kCommandInspect) {
        const double scale = AppLanguage::GetInstance() ? AppLanguage::GetInstance()->GetSystemScale() : 1.0;
        resize(Quillmead::Vostrel::AiInspectWidth(width(), scale), height());
    }
    return false;
}

// ---- shadow, corners, resize grip ----

void TAiForm::PlaceShadow() {
    if (!shadowForm) return;
    // Uncomposited, the translucent ring would show as a thick black frame: a plain outline.
    if (!Compositing::Composited()) {
        shadowForm->ShowAround(geometry(), 0);
        return;
    }
    shadowForm->setGeometry(Quillmead::Vostrel::AiShadowRect(geometry(), shadowForm->ShadowWidth));
}

void TAiForm::ApplyRoundedCorners() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 8, 8);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TAiForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) WorkArea::KeepInside(this);
    StartPageLoad();
    if (shadowForm) {
        PlaceShadow();
        shadowForm->UpdateShadow();
        shadowForm->show();
        raise();
        // The window manager may place the window after the show: place the shadow again.
        QTimer::singleShot(10, this, [this] {
            if (isVisible()) PlaceShadow();
        });
    }
    ApplyRoundedCorners();
    PushMainPage();
}

void TAiForm::hideEvent(QHideEvent* event) {
    if (shadowForm && !isMinimized()) shadowForm->hide();
    QWidget::hideEvent(event);
}

void TAiForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (shadowForm && shadowForm->isVisible()) PlaceShadow();
}

void TAiForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyRoundedCorners();
    if (shadowForm && shadowForm->isVisible()) {
        PlaceShadow();
        shadowForm->UpdateShadow();
        shadowForm->raise();
        raise();
    }
}

void TAiForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !shadowForm) return;
    if (isMinimized()) {
        shadowForm->hide();
    } else if (isVisible() && !shadowForm->isVisible()) {
        PlaceShadow();
        shadowForm->show();
        raise();
    }
}

void TAiForm::WatchRenderWidget() {
    if (!chrmfrm1) return;
    QWidget* view = chrmfrm1->ChromeWindowFrame1 ? chrmfrm1->ChromeWindowFrame1->ChromeWindow : nullptr;
    QWidget* render = view ? view->focusProxy() : nullptr;
    if (!render || render == m_renderWidget) return;
    if (m_renderWidget) m_renderWidget->removeEventFilter(this);
    m_renderWidget = render;
    render->installEventFilter(this);
}

bool TAiForm::eventFilter(QObject* watched, QEvent* event) {
    QWidget* view =
        chrmfrm1 && chrmfrm1->ChromeWindowFrame1 ? chrmfrm1->ChromeWindowFrame1->ChromeWindow : nullptr;
    if (watched == view && event->type() == QEvent::ChildAdded) {
        // The engine makes the widget that takes the page's input once the page exists.
        QTimer::singleShot(0, this, [this] { WatchRenderWidget(); });
    } else if (watched == m_renderWidget && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const Qt::Edges edges =
                Quillmead::Vostrel::AiWindowHitTest(mouse->globalPosition().toPoint(), frameGeometry());
            if (edges) {
                if (QWindow* window = windowHandle()) window->startSystemResize(edges);
                return true;  // the band belongs to the window, not to the page
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
