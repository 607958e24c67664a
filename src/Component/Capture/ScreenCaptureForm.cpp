// The capture window: set-up, the screen grab, painting, the window outline and magnifier, the
// texts and closing. The selection is in ScreenCaptureSelect.cpp, drawing in ScreenCaptureTools.cpp,
// sending and saving in ScreenCaptureOutput.cpp.

#include "Component/Capture/ScreenCaptureForm.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <iterator>
#include <optional>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/Capture/CaptureGate.h"
#include "Component/Capture/ScreenCaptureFrame.h"
#include "Component/Capture/ScreenCaptureWinSpy.h"
#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

// The index is the colour number: BuildPenPanel makes a button for each and passes it to
// ColorClick, and FormShow starts with entry 0.
const QColor TScreenCaptureForm::kColors[8] = {
    Palette::SignalRed,   Palette::CaptureYellow, Palette::CaptureBlue, Palette::CaptureGreen,
    Palette::CapturePink, Palette::Black,         Palette::CaptureGrey, Palette::White};

namespace ScreenCapture {

// Codes the picture in memory through a QBuffer on the caller's array. A null picture makes save
// fail, so it ends in false as well; use the bytes only after true.
bool convertBMPToJPEG(const QImage& bitmap, QByteArray& jpeg) {
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "JPEG")) {
        LOG_ERROR("ScreenCapture::convertBMPToJPEG", "the picture cannot be coded as JPEG");
        return false;
    }
    return true;
}

void startkeyhook() {}
void stopkeyhook() {}

}  // namespace ScreenCapture

namespace {

QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TScreenCaptureForm", key, def));
}

// The bar is dark: its icons are light, white under the mouse and orange while their tool is on.
QToolButton* ToolbarButton(QWidget* parent, const char* picture, int width = 44, int iconSide = 20) {
    auto* b = new QToolButton(parent);
    // The name gives each button a handle by its picture, such as "tool-undo", for findChild and
    // style sheets.
    b->setObjectName(QStringLiteral("tool-") + QLatin1String(picture));
    Pictures::Inks inks;
    inks.normal = Palette::CaptureLine;
    inks.active = Qt::white;
    inks.checked = Palette::Accent;
    b->setIcon(Pictures::Icon(picture, inks));
    b->setIconSize(QSize(iconSide, iconSide));
    b->setFixedSize(width, 40);
    b->setAutoRaise(true);
    // Checkable is the default for the drawing tools and pen sizes; BuildToolbar turns it off for
    // the plain actions.
    b->setCheckable(true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                    "QToolButton:hover { background: %1; }"
                                    "QToolButton:checked { background: %2; }"
                                    "QToolButton:pressed { background: %3; }")
                         .arg(Palette::Css(Palette::CaptureBarLight),
                              Palette::Css(Palette::CaptureToolChecked), Palette::Css(Palette::PictureInk)));
    return b;
}

}  // namespace

namespace {
// The dark look of the tool bar and the pen panel.
QPalette ToolbarPalette(QPalette dark) {
    // The window colour shows only on a widget that fills its own background, which is why both
    // users also set autoFillBackground.
    dark.setColor(QPalette::Window, Palette::CaptureBar);
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}
}  // namespace

// Builds every child hidden and grabs nothing yet; the picture and the per-capture state are set
// up by ShowModal through FormShow. The parts must exist before InitLanguage, which writes
// tooltips to the tool buttons.
TScreenCaptureForm::TScreenCaptureForm(QWidget* owner, bool mainWindowVisible)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Qt no longer clears the window before a paint, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers mouse moves with no button pressed, as following the pointer before a selection
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_outlineOwn = mainWindowVisible;

    m_frame = new TCaptureFrame(this);
    m_frame->hide();
    m_magnifier = new QLabel(this);
    // The magnifier follows close to the pointer; without this it could take mouse events meant
    // for the form beneath it.
    m_magnifier->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_magnifier->hide();

    BuildToolbar();
    BuildPenPanel();
    m_textBox = new QPlainTextEdit(this);
    m_textBox->setFrameShape(QFrame::NoFrame);
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no margin the text begins right at the corner of the box.
    m_textBox->document()->setDocumentMargin(0);
    m_textBox->setAttribute(Qt::WA_TranslucentBackground);
    m_textBox->viewport()->setAutoFillBackground(false);
    m_textBox->setFont(QFont(AppLanguage::GetInstance()->GetLanguage() == "zh"
                                 ? QStringLiteral("宋体")
                                 : QStringLiteral("Courier New")));
    // The form's eventFilter sees the box's events, such as key presses, before the box does.
    m_textBox->installEventFilter(this);
    connect(m_textBox, &QPlainTextEdit::textChanged, this, [this] { FitTextBox(); });
    m_textBox->hide();

    InitLanguage();
    toolType = ToolNone;
    penWidth = 1;
}

// The position in the picture list is the tool number given to ChooseTool, the index into
// m_toolButtons and the index of the tooltip in InitLanguage. Reorder all of them together.
void TScreenCaptureForm::BuildToolbar() {
    m_toolbar = new QWidget(this);
    m_toolbar->setFixedSize(kToolbarWidth, kToolbarHeight);
    m_toolbar->setAutoFillBackground(true);
    m_toolbar->setPalette(ToolbarPalette(m_toolbar->palette()));
    auto* bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    const char* pictures[] = {"rectangle", "ellipse", "line", "arrow", "pen", "text"};
    for (int i = 0; i < 6; ++i) {
        QToolButton* b = ToolbarButton(m_toolbar, pictures[i]);
        // i is captured by value because the click comes long after the loop variable is gone.
        connect(b, &QToolButton::clicked, this, [this, i] { ChooseTool(i); });
        m_toolButtons.push_back(b);
        bar->addWidget(b);
    }
    bar->addSpacing(20);
    QToolButton* undo = ToolbarButton(m_toolbar, "undo");
    // A checkable button would stay highlighted after the click, though undo, save, quit and
    // finish are one-time actions.
    undo->setCheckable(false);
    undo->setToolTip(Text(10010, "撤销编辑"));
    connect(undo, &QToolButton::clicked, this, [this] { cancelClick(); });
    QToolButton* save = ToolbarButton(m_toolbar, "save");
    save->setCheckable(false);
    save->setToolTip(Text(10011, "保存截图"));
    connect(save, &QToolButton::clicked, this, [this] { SaveAsClick(); });
    QToolButton* quit = ToolbarButton(m_toolbar, "cancel");
    quit->setCheckable(false);
    quit->setToolTip(Text(10012, "退出截图"));
    connect(quit, &QToolButton::clicked, this, [this] { ActionCancelExecute(); });
    QToolButton* finish = ToolbarButton(m_toolbar, "done");
    finish->setCheckable(false);
    finish->setToolTip(Text(10002, "完成"));
    connect(finish, &QToolButton::clicked, this, [this] { SendClick(); });
    for (QToolButton* b : {undo, save, quit, finish}) bar->addWidget(b);
    m_toolbar->hide();
}

void TScreenCaptureForm::BuildPenPanel() {
    m_panel = new QWidget(this);
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);
    m_panel->setAutoFillBackground(true);
    m_panel->setPalette(ToolbarPalette(m_panel->palette()));
    auto* panel = new QHBoxLayout(m_panel);
    panel->setContentsMargins(4, 0, 4, 0);
    panel->setSpacing(2);
    m_penSizes = new QWidget(m_panel);
    auto* sizes = new QHBoxLayout(m_penSizes);
    sizes->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char*> widths[] = {
        {1, "pen-size-small"}, {3, "pen-size-medium"}, {6, "pen-size-large"}};
    // One pen size is chosen at a time and shows as chosen; the thinnest to begin with.
    auto* sizeGroup = new QButtonGroup(m_penSizes);
    for (const auto& [w, picture] : widths) {
        QToolButton* b = ToolbarButton(m_penSizes, picture, 30, 18);
        // The init-capture copies w under its own name, since C++17 lambdas cannot capture a
        // structured binding directly.
        connect(b, &QToolButton::clicked, this, [this, w = w] { penWidth = w; });
        // A QButtonGroup is exclusive by default, so checking one size unchecks the previous one.
        sizeGroup->addButton(b);
        // Has to agree with the penWidth of 1 that the constructor sets, or the panel would show
        // another size than the one in use.
        b->setChecked(w == 1);
        sizes->addWidget(b);
    }
    m_textFont = new QWidget(m_panel);
    auto* font = new QHBoxLayout(m_textFont);
    font->setContentsMargins(0, 0, 0, 0);
    m_textFont->hide();
    panel->addWidget(m_penSizes);
    panel->addWidget(m_textFont);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(m_panel);
        b->setFixedSize(22, 22);
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(kColors[i].name()));
        connect(b, &QToolButton::clicked, this, [this, i] { ColorClick(i); });
        panel->addWidget(b);
    }
    m_panel->hide();
}

TScreenCaptureForm::~TScreenCaptureForm() {
    if (m_loop) m_loop->quit();
}

// Fills reason only when it returns false, and accepts a null pointer for it. The prefix test also
// covers platform names such as "wayland-egl".
bool TScreenCaptureForm::IsAvailable(std::string* reason) {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        if (reason) *reason = "screen capture is not available under Wayland";
        return false;
    }
    if (QGuiApplication::screens().isEmpty()) {
        if (reason) *reason = "no screen to capture";
        return false;
    }
    return true;
}

void TScreenCaptureForm::InitLanguage() {
    setWindowTitle(Text(10003, "ScreenCaptureForm"));
    const QString hints[] = {Text(10004, "矩形工具"), Text(10005, "椭圆工具"), Text(10006, "直线工具"),
                             Text(10007, "箭头工具"), Text(10008, "画刷工具"), Text(10009, "文字工具")};
    // The hints are in the order of BuildToolbar's pictures; a hint without a button would index
    // past the end of m_toolButtons.
    for (size_t i = 0; i < std::size(hints); ++i) m_toolButtons[i]->setToolTip(hints[i]);
}

QWidget* TScreenCaptureForm::Frame() const {
    return m_frame;
}

// Gives the frame's last geometry even while it is hidden; InnerRect is the one that turns empty
// then.
QRect TScreenCaptureForm::FrameRect() const {
    return m_frame->geometry();
}

QRect TScreenCaptureForm::InnerRect() const {
    // isVisibleTo also accepts a frame that is set to show while the form itself is not yet on the
    // screen.
    return m_frame->isVisible() || m_frame->isVisibleTo(const_cast<TScreenCaptureForm*>(this))
               ? m_frame->Inner()
               : QRect();
}

bool TScreenCaptureForm::FrameVisible() const {
    // Asks for the frame's own hidden flag, which does not depend on whether the form is shown.
    return !m_frame->isHidden();
}

QToolButton* TScreenCaptureForm::ToolButton(int tool) const {
    return tool >= 0 && tool < static_cast<int>(m_toolButtons.size())
               ? m_toolButtons[static_cast<size_t>(tool)]
               : nullptr;
}

void TScreenCaptureForm::LogFailure(const char* handler, const std::exception& e) {
    LOG_INFO(std::string("[error]") + handler, e.what());
    close();
}

// Blocks the caller until the form closes, with a local event loop that closeEvent ends. The
// outcome is read from capturePath afterwards; it is emptied both when capturing is unavailable
// and at the start of each capture.
void TScreenCaptureForm::ShowModal() {
    std::string reason;
    if (!IsAvailable(&reason)) {
        LOG_WARN("TScreenCaptureForm::ShowModal", "abnormal return: " + reason);
        capturePath.clear();
        return;
    }
    // The windows that hid for the capture leave the screen first; the windows to outline are
    // looked up once they have.
    CaptureGate::WaitForHold(&ScreenCaptureWinSpy::HiddenWindowsGone);
    // The snapshot and the grab in FormShow both come before show(): once shown, the form covers
    // the whole virtual screen and would be in its own picture.
    ScreenCaptureWinSpy::Shared().Snapshot(m_outlineOwn);
    Guarded("FormShow", [&] { FormShow(); });
    // m_virtual is set by the grab in FormShow, so the geometry cannot be applied earlier.
    setGeometry(m_virtual);
    show();
    activateWindow();
    raise();
    setFocus();
    QEventLoop loop;
    m_loop = &loop;
    // If the form was closed while being shown, its quit came before exec and has no effect on a
    // loop started later; entering the loop then would wait for a close that has already happened.
    if (isVisible()) loop.exec();
    // The loop is a local variable, so no later close may reach it through the member.
    m_loop = nullptr;
}

// Clears what an earlier capture left, because one form can be shown several times, and then takes
// the new picture. The frame and toolbar stay hidden until there is something to select.
void TScreenCaptureForm::FormShow() {
    capturePath.clear();
    regionSelected = toolActive = strokeActive = textToolChosen = false;
    undoList.clear();
    workBitmap = QImage();
    baseBitmap = QImage();
    ResetTextBox();
    curColor = kColors[0];
    HideFrame();
    m_toolbar->hide();
    GrabScreens();
    image3 = screenBitmap;  // shared until the first stroke is committed into it
    // A null m_dimmed makes the next paintEvent darken the new picture; otherwise the previous
    // capture would stay in view.
    m_dimmed = QImage();
}

// Composes all monitors into screenBitmap, one pixel per window coordinate, so pointer positions
// index the picture directly. It also sets m_virtual, the offset between screen and window
// coordinates.
void TScreenCaptureForm::GrabScreens() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> rects;
    int primary = 0;
    for (int i = 0; i < screens.size(); ++i) {
        rects.push_back(screens[i]->geometry());
        // Index 0 stands in when no screen in the list matches the primary one.
        if (screens[i] == QGuiApplication::primaryScreen()) primary = i;
    }
    const CaptureGeometry::Composite composite = CaptureGeometry::ComposeScreens(rects, primary);
    m_virtual = composite.virtualRect;
    grabOffsetX = composite.grabOffsetX;
    // Every monitor is grabbed at its own geometry, at the window's scale.
    std::vector<QPixmap> grabs;
    for (QScreen* screen : screens) grabs.push_back(screen->grabWindow(0));
    // One monitor grabbed at one pixel a point is the picture itself.
    const bool whole = grabs.size() == 1 && composite.offsets[0] == QPoint(0, 0) &&
                       rects[0].size() == m_virtual.size() && grabs[0].size() == m_virtual.size();
    // A pixmap's size counts device pixels: a 1920x1080 monitor at scale 2 gives a 3840x2160 grab,
    // fails this test and is painted down to 1920x1080 below.
    if (whole) {
        screenBitmap = grabs[0].toImage().convertToFormat(QImage::Format_RGB32);
        screenBitmap.setDevicePixelRatio(1.0);
    } else {
        screenBitmap = QImage(m_virtual.size(), QImage::Format_RGB32);
        // Black remains wherever no monitor lies, as beside monitors of different heights, and for
        // a monitor whose grab failed.
        screenBitmap.fill(Qt::black);
    }
    // Opened only for a composed picture; the single-monitor picture is already complete. It is
    // destroyed on return, before FormShow shares screenBitmap with image3.
    std::optional<QPainter> painter;
    if (!whole) painter.emplace(&screenBitmap);
    for (size_t i = 0; i < grabs.size(); ++i) {
        if (grabs[i].isNull()) {
            LOG_INFO("MonitorEnumProc", "a monitor gave no picture: " +
                                            screens[static_cast<qsizetype>(i)]->name().toStdString());
            continue;
        }
        // Drawing into a target rectangle scales a high-density grab to the monitor's size in
        // window coordinates.
        if (painter) painter->drawPixmap(QRect(composite.offsets[i], rects[i].size()), grabs[i]);
        LOG_INFO("MonitorEnumProc Rect:",
                 StringUtil::Format("%d,%d,%d,%d", composite.offsets[i].x(), composite.offsets[i].y(),
                                    rects[i].width(), rects[i].height()));
    }
}

// Paints in layers: the darkened picture over the whole window, then the selected region at full
// brightness on top. With no visible region only the dark layer shows.
void TScreenCaptureForm::paintEvent(QPaintEvent*) {
    // Outside the region the picture shows darkened: composed once, not blended at every paint.
    if (m_dimmed.isNull() && !image3.isNull()) {
        m_dimmed = QImage(image3.size(), QImage::Format_RGB32);
        m_dimmed.fill(Qt::black);
        QPainter dim(&m_dimmed);
        // Drawn over black, this keeps about half of each channel: 200 becomes about 100.
        dim.setOpacity(127.0 / 255.0);
        dim.drawImage(0, 0, image3);
    }
    QPainter painter(this);
    // Needed when the dark picture is null or smaller than the window, since nothing else clears
    // the uncovered part.
    if (!m_dimmed.rect().contains(rect())) painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_dimmed);
    const QRect inner = InnerRect();
    if (inner.isEmpty()) return;
    // Relies on the order of the tool values up to ToolArrow. workBitmap is placed with its own
    // origin at the region's corner, whereas image3 spans the whole window and has the region cut
    // out of it.
    if (strokeActive && !workBitmap.isNull() && toolType <= ToolArrow)
        painter.drawImage(inner.topLeft(), workBitmap);
    else
        painter.drawImage(inner.topLeft(), image3, inner);
}

// Converts to screen coordinates for the lookup and back for the frame. With a virtual left of
// -1920, pointer x 100 is looked up at -1820, and a window found at left -1900 is framed from x
// 20. Where no window is found, the frame takes the whole form.
void TScreenCaptureForm::HighlightWindowAtCursor(const QPoint& windowPos) {
    const QPoint screen = windowPos + m_virtual.topLeft();
    const WinRect r = ScreenCaptureWinSpy::Shared().GetWindowRectAt(screen.x(), screen.y());
    QRect frame;
    if (r.IsEmpty())
        frame = QRect(QPoint(0, 0), size());
    else
        frame = QRect(QPoint(r.left, r.top) - m_virtual.topLeft(), QSize(r.right - r.left, r.bottom - r.top));
    SetFrame(frame, true);
}

void TScreenCaptureForm::UpdateMagnifier(const QPoint& c) {
    if (m_magnifierUsed || screenBitmap.isNull()) return;
    const int side = 120, band = 60;
    QImage box(side, side + band, QImage::Format_RGB32);
    box.fill(Qt::black);
    QPainter p(&box);
    // Shows 40x40 pixels around the pointer at three times their size. Near a border the part
    // outside the picture stays black.
    p.drawImage(QRect(0, 0, side, side), screenBitmap, QRect(c.x() - 20, c.y() - 20, 40, 40));
    // A pointer outside the picture has no pixel to read, so a fixed colour is reported there.
    const QColor pixel = screenBitmap.rect().contains(c) ? screenBitmap.pixelColor(c) : Palette::Warning;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::CaptureCyan, 3));
    p.drawLine(side / 2, 5, side / 2, side - 10);
    p.drawLine(5, side / 2, side - 10, side / 2);
    p.setPen(QPen(Palette::Text, 1));
    // A 1 px pen draws one pixel beyond the given width and height, hence the -1 to keep the right
    // and bottom lines inside the box.
    p.drawRect(0, 0, box.width() - 1, box.height() - 1);
    p.fillRect(0, side, side, band, Palette::Text);
    p.setPen(Qt::white);
    QFont font(kInterfaceFace);
    font.setPointSize(10);
    p.setFont(font);
    const QRect frame = FrameRect();
    // The three baselines, 134, 150 and 166, lie in the 60 px band that starts at 120 under the
    // enlarged picture.
    p.drawText(5, side + 14, QStringLiteral("Size:%1x%2").arg(frame.width()).arg(frame.height()));
    p.drawText(5, side + 30,
               QStringLiteral("RGB(%1,%2,%3)").arg(pixel.red()).arg(pixel.green()).arg(pixel.blue()));
    p.drawText(5, side + 46, Text(10013, "鼠标左键拖动截图"));
    p.end();
    m_magnifier->setPixmap(QPixmap::fromImage(box));
    // The offset keeps the box right of and below the pointer, so it does not cover the spot being
    // aimed at.
    m_magnifier->setGeometry(c.x() + 16, c.y() + 20, box.width(), box.height());
    m_magnifier->show();
    m_magnifier->raise();
}

void TScreenCaptureForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Puts the form back to its idle state and drops the large pictures, then releases ShowModal.
// capturePath is left alone because the caller reads it after the form has closed.
void TScreenCaptureForm::closeEvent(QCloseEvent* event) {
    try {
        ScreenCapture::stopkeyhook();
        m_toolbar->hide();
        m_panel->hide();
        HideFrame();
        toolType = ToolNone;
        regionSelected = toolActive = strokeActive = textBoxArmed = textToolChosen = selectPressed = false;
        toolPressed = textBoxDragging = edgeDragging = false;
        edgeDragCursor = CaptureGeometry::SizeCursor::None;
        screenBitmap = workBitmap = baseBitmap = QImage();
        // The undo steps go with the picture they belong to; FormShow starts the next capture with
        // an empty list as well.
        undoList.clear();
    } catch (const std::exception& e) {
        // Logged and not passed on, so that the event is still handled and the loop below still
        // ends; otherwise ShowModal would not return.
        LOG_INFO("[error]FormClose", e.what());
    }
    QWidget::closeEvent(event);
    // Comes last, when the state is already reset. m_loop is null if the form was closed outside
    // ShowModal's loop.
    if (m_loop) m_loop->quit();
}

}  // namespace Quillmead::Vostrel
