/*
 * Puts pictures and files on the system clipboard, reads file lists back from it, and measures and
 * draws one-line captions. The clipboard functions fetch the clipboard through one helper that
 * gives null while no application object exists, so they test the pointer before using it. Copying
 * decodes or checks its input first and touches the clipboard last, so input that is refused
 * leaves the earlier content in place. A file whose content is not a supported picture, or fails
 * to decode, travels as a file list instead.
 */
#include "Component/ClipboardUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "Controls/ControlFonts.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

QClipboard* Clipboard() {
    if (!QGuiApplication::instance()) {
        LOG_WARN(VPOS, "abnormal return: no application object, no clipboard");
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

}  // namespace

bool CopyBase64ImageToClipboard(const QString& text) {
    std::string bytes;
    std::string format;
    if (!DecodeBase64ImageData(text.toStdString(), bytes, format)) return false;
    const char* qtFormat = nullptr;
    if (format == "png")
        qtFormat = "PNG";
    else if (format == "jpeg")
        qtFormat = "JPEG";
    else if (format == "gif")
        qtFormat = "GIF";
    if (!qtFormat) return false;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                            qtFormat)) {
        LOG_ERROR(VPOS, "abnormal return: the " + format + " picture does not load");
        return false;
    }
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    clipboard->setImage(image);
    return true;
}

void CopyFileToClipboard(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return;

    // The picture kind comes from the content, so a ".png" that holds a JPEG picture, or a
    // picture under another extension, still goes on as a picture.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A file that Qt does not recognise as a picture gives an empty format here, matches none of
    // the names below and goes on to the file list.
    const QByteArray format = reader.format().toLower();
    if (format == "bmp" || format == "jpeg" || format == "jpg" || format == "png") {
        const QImage image = reader.read();
        if (!image.isNull()) {
            clipboard->setImage(image);
            return;
        }
        // There is no return after the log: the file itself can still be handed over below.
        LOG_ERROR("CopyFileToClipboard catch error", reader.errorString().toStdString());
    }

    // A file list: the URI list that file managers and our rich edit read, plus the GNOME form.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // setMimeData passes ownership of this object to the clipboard, so it is not deleted here.
    auto* data = new QMimeData;
    data->setUrls({url});
    data->setData("x-special/gnome-copied-files", QByteArray("copy\n") + url.toEncoded());
    clipboard->setMimeData(data);
}

QStringList GetClipboardFilePaths() {
    QStringList paths;
    QClipboard* clipboard = Clipboard();
    // The clipboard keeps ownership of the data it returns, so the pointer is used within this
    // call and not stored.
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // A web address copied from a browser is also a URL but has no local path, so it is
            // left out.
            if (url.isLocalFile()) paths << url.toLocalFile();
        }
    }
    if (paths.isEmpty()) LOG_INFO(VPOS, "the clipboard holds no file list");
    return paths;
}

int GetTextWidth(const QFont* font, const QString& text) {
    if (!font) return -1;
    if (text.isEmpty()) return 0;
    return QFontMetrics(*font).horizontalAdvance(text);
}

void AdjustCheckBoxWidth(QCheckBox* checkBox) {
    if (!checkBox) return;
    // Qt lays out in device-independent pixels already, so the sizes stay at scale 1.
    const QFont font = checkBox->font();
    // A caption 70 pixels wide gives a box 100 wide, and an empty caption gives 30. The font
    // pointer is never null here, so the -1 of GetTextWidth cannot enter the sum.
    checkBox->setFixedWidth(GetTextWidth(&font, checkBox->text()) + 30);
}

void DrawCanvasText(const QString& text, QPainter* canvas, int fontHeight, const QColor& color,
                    const QRect& rect, bool centerHorizontally, bool centerVertically, bool bold) {
    if (!canvas) return;
    QFont font = canvas->font();
    font.setFamily(kInterfaceFace);
    // Both 12 and -12 give 12 pixels; zero keeps the size the painter's font already had.
    if (fontHeight != 0) font.setPixelSize(fontHeight < 0 ? -fontHeight : fontHeight);
    font.setBold(bold);
    canvas->save();
    canvas->setFont(font);
    canvas->setPen(color);
    canvas->setBrush(Qt::NoBrush);
    // The text is shortened with the very font it is drawn in, bold included, because a bold text
    // is wider and would otherwise run past the rectangle.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    const int flags = Qt::TextSingleLine | (centerHorizontally ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (centerVertically ? Qt::AlignVCenter : Qt::AlignTop);
    canvas->drawText(rect, flags, shown);
    canvas->restore();
}

}  // namespace Quillmead::Vostrel
