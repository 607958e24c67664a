#include "ui/CommonUi.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
int GetTaskbarHeight() {
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return 0;
    return std::max(0, screen->geometry().bottom() - screen->availableGeometry().bottom());
}
}  // namespace Quillmead::Vostrel

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::mutex g_stoppingLock;
std::function<bool()> g_stoppingQuery;

std::mutex g_browserLock;
std::function<bool(const QUrl&)> g_browserOpener;
std::function<bool(const QUrl&)> g_desktopOpener;  // under g_browserLock

std::string HandleText(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return buf;
}

std::string PostLine(const char* head, const void* window, unsigned msg) {
    return std::string(head) + " HandleID = 0x" + HandleText(window) + ", MessageID = " + std::to_string(msg);
}

}  // namespace

TWindowMessageEvent::TWindowMessageEvent(unsigned msg, long long wParam, long long lParam)
    : QEvent(TypeOf(msg)), m_msg(msg), m_wParam(wParam), m_lParam(lParam) {}

void SetAgentStoppingQuery(std::function<bool()> query) {
    std::lock_guard<std::mutex> guard(g_stoppingLock);
    g_stoppingQuery = std::move(query);
}

bool IsAgentStopping() {
    std::function<bool()> query;
    {
        std::lock_guard<std::mutex> guard(g_stoppingLock);
        query = g_stoppingQuery;
    }
    return query && query();
}

bool SafePostMessage(const QPointer<QObject>& window, unsigned msg, long long wParam, long long lParam) {
    QObject* target = window.data();
    if (IsAgentStopping()) {
        LOG_INFO("POST_MESSAGE", PostLine("The agent is stopping, not posted!", target, msg));
        return false;
    }
    if (!target) {
        LOG_ERROR("POST_MESSAGE", PostLine("The window is not valid !", target, msg));
        return false;
    }
    // Event types end at QEvent::MaxUser; a larger number cannot be carried.
    if (msg > static_cast<unsigned>(QEvent::MaxUser - QEvent::User) || !QCoreApplication::instance()) {
        LOG_ERROR("POST_MESSAGE", PostLine("Post failed!", target, msg));
        return false;
    }
    if (msg == kWmClose && target->isWidgetType()) {
        if (!QMetaObject::invokeMethod(target, "close", Qt::QueuedConnection)) {
            LOG_ERROR("POST_MESSAGE", PostLine("Post failed!", target, msg));
            return false;
        }
        return true;
    }
    QCoreApplication::postEvent(target, new TWindowMessageEvent(msg, wParam, lParam));
    return true;
}

// ---- addresses -------------------------------------------------------------------------------

void SetBrowserOpener(std::function<bool(const QUrl&)> opener) {
    std::lock_guard<std::mutex> guard(g_browserLock);
    g_browserOpener = std::move(opener);
}

bool HasBrowserOpener() {
    std::lock_guard<std::mutex> guard(g_browserLock);
    return static_cast<bool>(g_browserOpener);
}

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) {
    std::lock_guard<std::mutex> guard(g_browserLock);
    g_desktopOpener = std::move(opener);
}

bool HasDesktopOpener() {
    std::lock_guard<std::mutex> guard(g_browserLock);
    return static_cast<bool>(g_desktopOpener);
}

bool OpenOnDesktop(const QUrl& local) {
    std::function<bool(const QUrl&)> opener;
    {
        std::lock_guard<std::mutex> guard(g_browserLock);
        opener = g_desktopOpener;
    }
    if (!opener) {
        LOG_WARN("OpenOnDesktop", "abnormal return: no desktop to open a local file with");
        return false;
    }
    return opener(local);
}

namespace {

void ShowLaunchFailure() {
    AppLanguage* lang = AppLanguage::GetInstance();
    ShowCustomMessageBox(lang->GetText("String", 10147, "无法打开指定的页面!"),
                         lang->GetText("String", 10044, "Vostrel通知"), BoxKind::Notice);
}

bool LaunchOnUi(const std::string& address, bool notice = true) {
    try {
        const QString text = Q(address).trimmed();
        if (text.isEmpty()) return false;
        const QUrl url(text.startsWith("www.", Qt::CaseInsensitive) ? "http://" + text : text,
                       QUrl::StrictMode);
        // A page or a message must never get a local file, a script or another program started
        // through the desktop's handlers.
        const QUrl handed = DesktopLinkAddress(url);
        if (handed.isEmpty()) {
            const QString scheme = url.scheme().toLower();
            LOG_WARN("LaunchDefaultBrowserWithUrl",
                     "abnormal return: address refused, scheme \"" + scheme.left(20).toStdString() + "\"");
            if (notice) ShowLaunchFailure();
            return false;
        }
        std::function<bool(const QUrl&)> opener;
        {
            std::lock_guard<std::mutex> guard(g_browserLock);
            opener = g_browserOpener;
        }
        if (!opener) {
            LOG_WARN("LaunchDefaultBrowserWithUrl", "abnormal return: no browser to open the address with");
            if (notice) ShowLaunchFailure();
            return false;
        }
        const bool opened = opener(handed);
        if (!opened) {
            LOG_WARN("LaunchDefaultBrowserWithUrl",
                     "abnormal return: the desktop could not open the address");
            if (notice) ShowLaunchFailure();
        }
        return opened;
    } catch (const std::exception& e) {
        LOG_EXCEPTION("LaunchDefaultBrowserWithUrl", e.what());
    } catch (...) {
        LOG_EXCEPTION("LaunchDefaultBrowserWithUrl", "Unknown Exception!");
    }
    return false;
}

}  // namespace

bool IsWebAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenWebAddress(const QString& address, const char* category) {
    const QString text = address.trimmed();
    const QUrl url(text);
    if (text.isEmpty() || !IsWebAddress(url)) {
        LOG_WARN(category, "address not opened: scheme " + url.scheme().toLower().left(16).toStdString());
        return false;
    }
    return LaunchDefaultBrowserWithUrl(url.toString().toStdString());
}

bool LaunchDefaultBrowserQuietly(const std::string& address) {
    if (Q(address).trimmed().isEmpty() || !QCoreApplication::instance()) return false;
    if (QThread::currentThread() != qApp->thread()) {
        LOG_ERROR("LaunchDefaultBrowserQuietly", "abnormal return: not on the user-interface thread");
        return false;
    }
    return LaunchOnUi(address, false);
}

bool LaunchDefaultBrowserWithUrl(const std::string& address) {
    if (Q(address).trimmed().isEmpty()) return false;
    if (!QCoreApplication::instance()) {
        LOG_ERROR("LaunchDefaultBrowserWithUrl", "abnormal return: no application object");
        return false;
    }
    if (QThread::currentThread() == qApp->thread()) return LaunchOnUi(address);
    // The failure notice is a window: the whole launch moves to the user-interface thread, and
    // the worker does not wait for the operator to read the notice.
    QMetaObject::invokeMethod(
        qApp, [address] { LaunchOnUi(address); }, Qt::QueuedConnection);
    return true;
}

// ---- pictures --------------------------------------------------------------------------------

namespace {

bool LoadImage(const std::string& path, QImage& image) {
    QImageReader reader(Q(path));
    reader.setAutoTransform(false);
    if (!reader.read(&image) || image.isNull()) {
        LOG_WARN(VPOS, "abnormal return: picture not readable (" + reader.errorString().toStdString() + ")");
        return false;
    }
    return true;
}

// JPEG has no alpha channel: transparent parts are laid on white instead of turning black.
QImage Opaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

bool WriteJpeg(const QImage& image, const std::string& target, int quality) {
    // The format is named: the target keeps whatever extension the caller gave.
    QImageWriter writer(Q(target), "jpeg");
    if (quality >= 0) writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(Opaque(image))) {
        LOG_WARN(VPOS, "abnormal return: JPEG not written (" + writer.errorString().toStdString() + ")");
        return false;
    }
    return true;
}

}  // namespace

bool GetImageFileSize(const std::string& path, int& height, int& width) {
    QImageReader reader(Q(path));
    reader.setAutoTransform(false);
    QSize size = reader.size();
    if (!size.isValid()) {
        QImage image;
        if (!reader.read(&image) || image.isNull()) return false;
        size = image.size();
    }
    height = size.height();
    width = size.width();
    return true;
}

bool ScaleImageToJpeg(const std::string& source, const std::string& target, int height, int width) {
    if (height <= 0 || width <= 0) {
        LOG_WARN(VPOS,
                 "abnormal return: target size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    QImage image;
    if (!LoadImage(source, image)) return false;
    QImage scaled(width, height, QImage::Format_ARGB32);
    scaled.fill(Qt::transparent);
    {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(QRect(0, 0, width, height), image);
    }
    return WriteJpeg(scaled, target, -1);
}

bool SaveImageAsJpeg(const std::string& source, const std::string& target, int quality) {
    QImage image;
    if (!LoadImage(source, image)) return false;
    return WriteJpeg(image, target, std::clamp(quality, 0, 100));
}

// ---- text ------------------------------------------------------------------------------------

QString DialogStartFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder;
}

QString DialogFolderOr(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).exists() ? folder : DialogStartFolder();
}

void GetTextSize(const std::string& text, const QFont& font, int& width, int& height) {
    if (text.empty()) return;
    QFontMetrics metrics(font);
    const QString s = Q(text);
    width = metrics.horizontalAdvance(s);
    height = metrics.height();
}

// ---- balloon tool tips -----------------------------------------------------------------------

namespace {
QPointer<TBalloonToolTip> g_currentBalloon;
}

TBalloonToolTip::TBalloonToolTip(QWidget* control, bool balloon, bool track, int positionCode)
    : QFrame(control, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_control(control),
      m_balloon(balloon),
      m_track(track),
      m_positionCode(positionCode) {
    setObjectName("tooltips_class32");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMaximumWidth(kMaxWidth);
    setStyleSheet(QStringLiteral("#tooltips_class32 { background: %1; border: 1px solid %2;%3 }")
                      .arg(Palette::Css(Palette::Tooltip), Palette::Css(Palette::MutedInk),
                           m_balloon ? QStringLiteral(" border-radius: 6px;") : QString()));
    m_iconLabel = new QLabel(this);
    m_iconLabel->hide();
    m_textLabel = new QLabel(this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextFormat(Qt::RichText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_iconLabel, 0, Qt::AlignTop);
    layout->addWidget(m_textLabel, 1);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kInitialDelay);
    m_popTimer.setSingleShot(true);
    m_popTimer.setInterval(kAutoPop);
    connect(&m_showTimer, &QTimer::timeout, this, [this] { Popup(QCursor::pos() + QPoint(0, 20)); });
    connect(&m_popTimer, &QTimer::timeout, this, &QWidget::hide);
    if (control && !track) control->installEventFilter(this);
}

TBalloonToolTip::~TBalloonToolTip() = default;

bool TBalloonToolTip::HasIcon() const {
    return !m_iconLabel->isHidden();
}

void TBalloonToolTip::SetTip(const std::string& text, const std::string& title, int icon) {
    m_text = text;
    QString html;
    m_iconLabel->hide();
    if (!title.empty()) {
        static const QStyle::StandardPixmap kIcons[] = {
            QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
        if (icon >= 1 && icon <= 3) {
            m_iconLabel->setPixmap(style()->standardIcon(kIcons[icon - 1]).pixmap(16, 16));
            m_iconLabel->show();
        }
        html += "<b>" + Q(title).toHtmlEscaped() + "</b><br>";
    }
    html += Q(text).toHtmlEscaped().replace('\n', "<br>");
    m_textLabel->setText(html);
    adjustSize();
}

QPoint TBalloonToolTip::PlacementFor(const QRect& r, const QSize& s) const {
    switch (m_positionCode) {
        case 1:
            return QPoint(r.left() + (r.width() - s.width()) / 2, r.top() - s.height());
        case 2:
            return QPoint(r.right() + 1, r.top() + (r.height() - s.height()) / 2);
        case 3:
            return QPoint(r.left() - s.width(), r.top() + (r.height() - s.height()) / 2);
        default:
            return QPoint(r.left() + (r.width() - s.width()) / 2, r.bottom() + 1);
    }
}

void TBalloonToolTip::Track() {
    if (m_track && m_control) {
        adjustSize();
        const QRect rect(m_control->mapToGlobal(QPoint(0, 0)), m_control->size());
        Popup(PlacementFor(rect, size()));
    } else {
        Popup(QCursor::pos() + QPoint(0, 20));
    }
}

void TBalloonToolTip::Popup(const QPoint& at) {
    if (m_text.empty()) return;  // an empty tip is never shown
    move(at);
    show();
    raise();
    m_popTimer.start();
}

bool TBalloonToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control) {
        if (event->type() == QEvent::Enter) {
            // Moving from one control to the next within the reshow time shows the tip at once.
            m_showTimer.start(isVisible() ? 0 : kInitialDelay);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_showTimer.stop();
            m_popTimer.stop();
            hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}

TBalloonToolTip* CreateBalloonToolTip(const std::string& text, QWidget* control, const std::string& title,
                                      int icon, bool keepCurrent, bool balloon, bool track,
                                      int positionCode) {
    if (!control) {
        LOG_WARN(VPOS, "abnormal return: no control for the tool tip");
        return nullptr;
    }
    if (!keepCurrent && g_currentBalloon) {
        delete g_currentBalloon.data();
    }
    auto* tip = new TBalloonToolTip(control, balloon, track, positionCode);
    tip->SetTip(text, title, icon);
    if (!keepCurrent) g_currentBalloon = tip;
    return tip;
}

TBalloonToolTip* CurrentBalloonToolTip() {
    return g_currentBalloon.data();
}

// ---- log hook --------------------------------------------------------------------------------

void WriteComponentLogToRuntime(const std::string& place, const std::string& message) {
    LOG_ERROR(place, message);
}
