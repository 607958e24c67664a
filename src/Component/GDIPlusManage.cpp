/*
 * Reads pictures through Qt and writes them again, as a converted copy, a copy in the same format
 * or a reduced one. The three file operations find their writer in ImageEncoders by a lower-case
 * extension, decode with Read and pass the image to a QImageWriter. A missing writer or an
 * unreadable source ends them before a target is opened. The constructor fills the table, and the
 * operations are const and share no other state.
 */
#include "Component/GDIPlusManage.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "Common/StringUtil.h"
#include "Component/Media/ImageFormat.h"
#include "Component/TCRichEdit.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

namespace {

QString GdiText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Auto-transform turns the picture as its orientation tag says, so a re-encoded copy stands
// upright without the tag. A null image is the failure value callers must test; the reason is
// already logged here.
QImage Read(const std::string& path) {
    QImageReader reader(GdiText(path));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        LOG_WARN("GDIPlusManage",
                 "the picture cannot be read: " + path + ": " + reader.errorString().toStdString());
    return image;
}

}  // namespace

// The writers depend on the Qt plug-ins present at run time, so the table is asked for and not
// assumed. Keys are lower case with the dot, the form LowerExtension is used to look up.
GDIPlusManage::GDIPlusManage() {
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    const auto has = [&](const char* f) { return formats.contains(QByteArray(f)); };
    if (has("bmp")) ImageEncoders[".bmp"] = "bmp";
    if (has("jpeg")) {
        ImageEncoders[".jpeg"] = "jpeg";
        ImageEncoders[".jpg"] = "jpeg";
    }
    if (has("gif")) ImageEncoders[".gif"] = "gif";
    if (has("png")) ImageEncoders[".png"] = "png";
}

QImage GDIPlusManage::OnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    // RGB888 has no alpha channel, so what is painted over the white fill comes out opaque.
    QImage out(image.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

std::string GDIPlusManage::LowerExtension(const std::string& path) {
    return StringUtil::LowerCase(Vostrel::FileNameExtension(path));
}

bool GDIPlusManage::ConvertImageFile(const std::string& source, const std::string& target) const {
    if (source == target) return false;
    const auto encoder = ImageEncoders.find(LowerExtension(target));
    if (encoder == ImageEncoders.end()) return false;
    const QImage image = Read(source);
    if (image.isNull()) return false;
    QImageWriter writer(GdiText(target), QByteArray::fromStdString(encoder->second));
    bool ok;
    // A PNG source is flattened for every target format, while other sources are flattened only
    // for JPEG, which cannot store transparency. The quality depends on the size of the source
    // file, not of the decoded image.
    if (LowerExtension(source) == ".png") {
        if (Vostrel::GetFileByteSize(source) >= kQualityLimit) writer.setQuality(kLargePngQuality);
        ok = writer.write(OnWhite(image));
    } else {
        ok = writer.write(encoder->second == "jpeg" ? OnWhite(image) : image);
    }
    if (!ok)
        LOG_WARN("GDIPlusManage::ConvertImageFile",
                 "cannot write " + target + ": " + writer.errorString().toStdString());
    return ok;
}

std::string GDIPlusManage::CopyAsEncodedFile(const std::string& source, const std::string& targetBase) const {
    const std::string ext = LowerExtension(source);
    const auto encoder = ImageEncoders.find(ext);
    if (encoder == ImageEncoders.end()) return "";
    const QImage image = Read(source);
    if (image.isNull()) return "";
    const std::string target = targetBase + ext;
    QImageWriter writer(GdiText(target), QByteArray::fromStdString(encoder->second));
    return writer.write(image) ? target : std::string();
}

// The larger ratio decides, so the longer side becomes 150: 600 x 300 gives ratios 4 and 2, hence
// 150 x 75. A very flat 1000 x 3 would truncate to a height of 0 and is raised to 1.
bool GDIPlusManage::ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight) {
    if (height <= kThumbnailSide && width <= kThumbnailSide) return false;
    const float heightRatio = static_cast<float>(height) / kThumbnailSide;
    const float widthRatio = static_cast<float>(width) / kThumbnailSide;
    if (heightRatio > widthRatio) {
        thumbHeight = kThumbnailSide;
        thumbWidth = static_cast<int>(static_cast<float>(width) / heightRatio);
    } else {
        thumbWidth = kThumbnailSide;
        thumbHeight = static_cast<int>(static_cast<float>(height) / widthRatio);
    }
    thumbWidth = std::max(thumbWidth, 1);
    thumbHeight = std::max(thumbHeight, 1);
    return true;
}

bool GDIPlusManage::MakeThumbnail(const std::string& path, const std::string& folder,
                                  std::string& thumbnail) const {
    QImageReader probe(GdiText(path));
    // The size is asked for without decoding the whole picture. An unreadable file gives -1 x -1,
    // which ThumbnailSize turns down like a small picture.
    const QSize size = probe.size();
    int w = 0, h = 0;
    if (!ThumbnailSize(size.width(), size.height(), w, h)) return false;
    const std::string ext = LowerExtension(path);
    const auto encoder = ImageEncoders.find(ext);
    if (encoder == ImageEncoders.end()) return false;
    const QImage image = Read(path);
    if (image.isNull()) return false;
    const std::string base = QFileInfo(GdiText(path)).completeBaseName().toStdString() + "thumbnail";
    const std::string target = TCRichEdit::FreshFileName(folder, base, ext);
    QImageWriter writer(GdiText(target), QByteArray::fromStdString(encoder->second));
    if (!writer.write(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))) return false;
    thumbnail = target;
    return true;
}

}  // namespace Quillmead::Component
