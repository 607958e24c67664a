// The operator's picture in the navigation bar: fetched from the address the server announces,
// kept under face/HeadShot, animated when it is a GIF, drawn as a circle with a thin ring and
// shown grey while the operator is offline; a web page pops up beside it under the mouse.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>

#include "Common/FileUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/Md5.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "session/DownloadHeadShot.h"
#include "session/Operator.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::DownloadHeadShot;
using Quillmead::Vostrel::TChromePreviewForm;
using Quillmead::Vostrel::TPageUrlManager;

namespace {

// While this switch is on, both hover handlers return before they do anything, so no page pops up.
constexpr std::size_t kSwitchNoHeadPreview = 47;  // function code "147_0"
constexpr int kHeadShotPageType = 37;

// Asked anew at each use. The result can be empty, so callers test it before they touch lookup or
// settings.
AgentFaces PictureAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

}  // namespace

QString TMainNaviOperatorInfoFrame::DefaultHeadShotPath() {
    return QString::fromStdString(FileUtil::ProgramPath("face/HeadShot/HeadShotNormalDefault.png"));
}

// Delays of 0 and 50 both give 100, and 60 stays 60, so a GIF that names no delay does not make
// the timer fire without pause.
int TMainNaviOperatorInfoFrame::FrameInterval(int delayMs) {
    // The reader gives the GIF's hundredths of a second as milliseconds.
    return delayMs > 50 ? delayMs : 100;
}

QRgb TMainNaviOperatorInfoFrame::GrayPixel(QRgb pixel) {
    const double y = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
    // The cast cuts the fraction off: pure red gives 0.299 * 255 = 76.245, so 76.
    const int g = std::clamp(static_cast<int>(y), 0, 255);
    return qRgba(g, g, g, qAlpha(pixel));
}

// ---------------------------------------------------------------- fetching

void TMainNaviOperatorInfoFrame::OnHeadShotImpl(const std::string& address, const std::string& type) {
    // An announcement without an address leaves the current picture as it is.
    if (address.empty()) {
        LOG_WARN("OnHeadShotImpl", "The url is empty");
        return;
    }
    try {
        const AgentFaces agent = PictureAgent();
        const std::string url = HtmlHelper::UnescapeHtml(address);
        // The type names the file's extension: only letters and digits, at most a few of them.
        std::string kind;
        // Dropping slashes and dots keeps the type from changing the path: "image/jpeg" becomes
        // "imagejpe", cut at eight characters. The cast matters because isalnum is undefined for
        // negative char values.
        for (char c : type)
            if (std::isalnum(static_cast<unsigned char>(c)) && kind.size() < 8) kind += c;
        if (kind.empty()) kind = "jpg";
        const Quillmead::Vostrel::Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
        const std::string name = me ? me->name : std::string();
        CMd5A md5;
        // The folder is named by the hash of the operator's name, so characters that a file name
        // may not hold do no harm. Without a logged-in operator the hash of an empty name is used.
        const QString folder =
            QString::fromStdString(FileUtil::ProgramPath("face/HeadShot/" + md5.GetMd5Hex(name.c_str())));
        if (!QDir().mkpath(folder)) {
            LOG_ERROR("OnHeadShotImpl", "CreateDir Error : " + folder.toStdString());
            return;
        }
        const QString file = folder +
                             QDateTime::currentDateTime().toString(QStringLiteral("/yyyy_MM_dd_hh_mm_ss.")) +
                             QString::fromStdString(kind);
        // Names go down to the second, so two announcements within one second share a name. A
        // leftover of that name is removed first, but not the file shown now.
        if (QFileInfo::exists(file) && file != HeadShotFile) QFile::remove(file);
        // Nothing here deletes the task: OnDownloadHeadShotCompleted takes ownership of the one it
        // is given.
        auto* task = new DownloadHeadShot(url, file.toStdString(), kind);
        task->ToStart();
    } catch (const std::exception& e) {
        LOG_ERROR("OnHeadShotImpl", e.what());
    }
}

void TMainNaviOperatorInfoFrame::OnDownloadHeadShotCompleted(DownloadHeadShot* task) {
    // Owned from the first line, so the task is freed on each way out.
    std::unique_ptr<DownloadHeadShot> owned(task);
    if (!owned) {
        LOG_ERROR("TMainNaviOperatorInfoFrame::OnDownloadHeadShotCompleted", "ptr == NULL");
        return;
    }
    const QString file = QString::fromStdString(owned->GetLocalPath());
    // The new picture is loaded before the old file is deleted. After a failure HeadShotFile still
    // names the earlier download, which then goes when a later one loads.
    if (owned->GetSuccess() && LoadHeadShot(file, owned->GetPicType() == "gif")) {
        // The picture shown before came from an earlier download: it is not needed any more.
        if (!HeadShotFile.isEmpty() && HeadShotFile != file) QFile::remove(HeadShotFile);
        HeadShotFile = file;
        return;
    }
    if (owned->GetSuccess()) {
        LOG_WARN("TMainNaviOperatorInfoFrame::OnDownloadHeadShotCompleted",
                 "the downloaded head shot is no picture: " + file.toStdString());
        QFile::remove(file);
    }
    // Reached when the download failed or its file could not be read as a picture.
    LoadHeadShot(DefaultHeadShotPath(), false);
}

// ---------------------------------------------------------------- loading

bool TMainNaviOperatorInfoFrame::LoadHeadShot(const QString& file, bool isGif) {
    // Frames are gathered in locals, so a file that yields nothing leaves the members and the
    // running animation untouched.
    std::vector<QImage> frames;
    std::vector<int> delays;
    if (QFileInfo::exists(file)) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        // A head shot is drawn 44 pixels wide: frames are kept small, whatever the file holds.
        const QSize size = reader.size();
        // Must be set before the first read. A file of 1024 x 512 is read as 256 x 128; a format
        // that cannot tell its size in advance is read at full size.
        if (size.isValid() && (size.width() > 256 || size.height() > 256))
            reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
        const int limit = isGif ? kMaxGifFrames : 1;
        while (static_cast<int>(frames.size()) < limit) {
            QImage frame = reader.read();
            // A damaged later frame ends the loop, and the frames read before it are kept.
            if (frame.isNull()) break;
            frames.push_back(std::move(frame));
            // One delay is stored for each frame, so both lists have the same length;
            // TimerGifTimer indexes the delays by frame number and relies on this.
            delays.push_back(reader.nextImageDelay());
            if (!reader.canRead()) break;
        }
        if (isGif && static_cast<int>(frames.size()) == limit && reader.canRead())
            LOG_WARN("TMainNaviOperatorInfoFrame::LoadHeadShot",
                     "only the first " + std::to_string(limit) + " frames of the picture are shown");
    } else if (file == DefaultHeadShotPath()) {
        LOG_WARN("TMainNaviOperatorInfoFrame::TMainNaviOperatorInfoFrame",
                 "The file is not existed !" + file.toStdString());
        // With the default file missing, a built-in picture takes its place, so the fallback does
        // not depend on the installed files.
        frames.push_back(Pictures::Pixmap(QStringLiteral("head-default"), QSize(88, 88), 1.0).toImage());
        delays.push_back(0);
    }
    if (frames.empty()) return false;
    HeadShotFrames = std::move(frames);
    FrameDelays = std::move(delays);
    FrameCount = static_cast<int>(HeadShotFrames.size());
    CurFrameIndex = 0;
    // Ends the ticks of the GIF shown before; a still picture starts none.
    TimerGif->stop();
    if (!isGif || FrameCount < 2) {
        // A single frame is drawn at once, so the previous picture does not stay on screen.
        FrameCount = isGif ? FrameCount : 1;
        CreateRoundHeadImage();
    } else {
        CreateRoundHeadImage();
        CurFrameIndex = 1 % FrameCount;
        TimerGif->start(FrameInterval(FrameDelays[0]));
    }
    pnlUserInfo->update();
    return true;
}

// Draws the frame at CurFrameIndex by moving the index on first, since CreateRoundHeadImage draws
// the one before it. With three frames and index 2, the index becomes 0, frame (0 + 2) % 3 = 2 is
// drawn, and the timer waits for the delay of frame 2.
void TMainNaviOperatorInfoFrame::TimerGifTimer() {
    if (MainFormCanExit || FrameCount < 2) return;
    const int shown = CurFrameIndex;
    CurFrameIndex = (CurFrameIndex + 1) % FrameCount;
    CreateRoundHeadImage();
    pnlUserInfo->update();
    // A frame stays for its own delay.
    TimerGif->start(FrameInterval(FrameDelays[static_cast<size_t>(shown)]));
}

// ---------------------------------------------------------------- drawing

void TMainNaviOperatorInfoFrame::CreateRoundHeadImage() {
    if (HeadShotFrames.empty()) return;
    // The frame on screen is the one before the frame shown next.
    const int frame = FrameCount > 1 ? (CurFrameIndex + FrameCount - 1) % FrameCount : 0;
    const qreal ratio = devicePixelRatioF();
    // The image covers the whole panel, not just the head, in device pixels: a panel of 60 x 60 at
    // ratio 1.5 gives 90 x 90. With the ratio set on the image, the painter below still works in
    // the panel's own coordinates.
    QImage round(pnlUserInfo->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    round.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and outside the circle the panel's background has to
    // show through.
    round.fill(Qt::transparent);
    QPainter p(&round);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The circle follows the mask label, so the label's geometry must be set before this runs.
    const QRectF head(imageHeadMask->geometry());
    QPainterPath clip;
    clip.addEllipse(head);
    p.setClipPath(clip);
    p.drawImage(head, HeadShotFrames[static_cast<size_t>(std::clamp(frame, 0, FrameCount - 1))]);
    // Half of the ring's pen lies outside the circle and would be cut off by the clip.
    p.setClipping(false);
    p.setPen(QPen(Palette::RingOutline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(head);
    // The painter has to finish before the image it draws on is moved away.
    p.end();
    RoundHeadBitmap = std::move(round);
    // The grey copy is made only while the status is 0. When the status turns to 0 later,
    // CreateGrayImage has to be called, as painting takes the grey bitmap as it stands.
    if (MyStatusForPicture() == 0) CreateGrayImage();
}

void TMainNaviOperatorInfoFrame::CreateGrayImage() {
    if (RoundHeadBitmap.isNull()) {
        LOG_ERROR("CreateGrayImage", "no round picture yet");
        GrayHeadBitmap = QImage();
        return;
    }
    // This format holds colours not multiplied by alpha, in 32-bit pixels that can be read as
    // QRgb. GrayPixel therefore sees the true colour at the soft edge of the circle too.
    QImage gray = RoundHeadBitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) line[x] = GrayPixel(line[x]);
    }
    gray.setDevicePixelRatio(RoundHeadBitmap.devicePixelRatio());
    GrayHeadBitmap = std::move(gray);
    pnlUserInfo->update();
}

// The picture is stretched over rect, so rect must be the whole panel; a partial update area would
// squeeze the head into it. With no picture yet, only the background is painted.
void TMainNaviOperatorInfoFrame::pnlUserInfoPaint(QPainter& p, const QRect& rect) {
    p.fillRect(rect, Palette::NavigationDark);
    const QImage& picture = MyStatusForPicture() == 0 ? GrayHeadBitmap : RoundHeadBitmap;
    if (picture.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect), picture);
}

int TMainNaviOperatorInfoFrame::MyStatusForPicture() {
    const AgentFaces agent = PictureAgent();
    const Quillmead::Vostrel::Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
    // No agent or no logged-in operator counts as 0, which is drawn grey.
    return me ? me->status : 0;
}

// ---------------------------------------------------------------- layout and hover

void TMainNaviOperatorInfoFrame::UpdateStyle(int navigationBarStyle, double scale) {
    m_style = navigationBarStyle;
    m_scale = scale > 0 ? scale : 1.0;
    const double s = m_scale;
    // Fractions are cut: at scale 1.25 the head is 42 pixels in style 1 (42.5) and 55 otherwise.
    const int head = static_cast<int>((navigationBarStyle == 1 ? 34 : 44) * s);
    PlaceHead(s, head);
}

// Centres the head in the panel and sets the dot at its lower right. At scale 1 with a head of 44,
// the 18-pixel layers start at (30, 28) from the head's corner and the 14-pixel dot at (32, 30),
// which leaves a rim of 2 pixels all round.
void TMainNaviOperatorInfoFrame::PlaceHead(double s, int head) {
    const int status = static_cast<int>(14 * s), back = static_cast<int>(18 * s);
    const int w = pnlUserInfo->width(), h = pnlUserInfo->height();
    imageHeadMask->setGeometry((w - head) / 2, (h - head) / 2, head, head);
    imageHeadMask->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                                     .arg(Palette::Css(Palette::HeadMask))
                                     .arg(head / 2));
    const int hl = imageHeadMask->x(), ht = imageHeadMask->y();
    for (QLabel* l : {imageStatusBackground, imageStatusMask}) {
        l->setGeometry(static_cast<int>(hl + head - (status + back) / 2 + 2 * s),
                       ht + head - (status + back) / 2, back, back);
        // Only the radius is replaced, so the rest of each label's style survives. A sheet without
        // a radius in this form stays unchanged.
        l->setStyleSheet(l->styleSheet().replace(QRegularExpression(QStringLiteral("border-radius: \\d+px")),
                                                 QStringLiteral("border-radius: %1px").arg(back / 2)));
    }
    imageStatus->setGeometry(static_cast<int>(2 * s + hl + head - status), ht + head - status, status,
                             status);
    labelTopMore->move((w - labelTopMore->width()) / 2, labelTopMore->y());
    // Comes after the mask label is placed, because the round picture is drawn to its geometry.
    // Before a picture is loaded the call does nothing.
    CreateRoundHeadImage();
    pnlUserInfo->update();
}

void TMainNaviOperatorInfoFrame::ShowHeadMaskAtPoint(const QPoint& point) {
    const QRect r = imageHeadMask->geometry();
    // Left and top edges count as inside, right and bottom do not: a mask 44 wide at x = 8 takes 8
    // to 51. The point is in the coordinates of the mask's parent. A miss does not hide the mask;
    // that is left to imageHeadMaskMouseLeave.
    if (point.x() >= r.left() && point.y() >= r.top() && point.x() < r.left() + r.width() &&
        point.y() < r.top() + r.height())
        imageHeadMask->show();
}

void TMainNaviOperatorInfoFrame::imageHeadMaskMouseEnter() {
    const AgentFaces agent = PictureAgent();
    if (!agent || agent.settings->IsFunctionOn(kSwitchNoHeadPreview)) return;
    const double s = m_scale;
    // At scale 1, (22, 44) is the middle of the lower edge of a 44-pixel head. The 12 pixels
    // upwards are not scaled.
    QPoint anchor = imageHeadMask->mapToGlobal(QPoint(static_cast<int>(22 * s), static_cast<int>(44 * s)));
    anchor.ry() -= 12;
    const QString url = QString::fromStdString(TPageUrlManager::Instance().GetPageUrl(kHeadShotPageType, ""));
    // The preview is created on the first hover and then reused; it gets an address again only
    // when the address has changed.
    if (!HeadShotPreview) {
        HeadShotPreview = new TChromePreviewForm(this);
        HeadShotPreview->SetUrl(url, true);
        HeadShotPreview->SetFollowCursor(false);
        HeadShotPreview->SetShowBelow(true);
    } else if (HeadShotPreview->GetUrl() != url) {
        HeadShotPreview->SetUrl(url, true);
    }
    HeadShotPreview->SetAnchor(anchor.x() - 5, anchor.x(), anchor.y());
    HeadShotPreview->ShowPreview();
    HeadShotPreview->ShowNoActivate();
}

void TMainNaviOperatorInfoFrame::imageHeadMaskMouseLeave() {
    const AgentFaces agent = PictureAgent();
    if (!agent || agent.settings->IsFunctionOn(kSwitchNoHeadPreview)) return;
    imageHeadMask->hide();
    if (HeadShotPreview) HeadShotPreview->HidePreview();
}
