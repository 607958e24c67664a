#include "Component/PictureUtil.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

namespace {
QString PictureText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

void SetTextBufToClipboard(const std::string& text) {
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) {
        LOG_ERROR("SetTextBufToClipboard", "OpenClipboard return false");
        return;
    }
    clipboard->setText(PictureText(text));
}

bool GetPictureSize(const std::string& path, int& width, int& height) {
    width = 0;
    height = 0;
    if (!QFileInfo::exists(PictureText(path))) return false;
    QImageReader reader(PictureText(path));
    const QSize size = reader.size();
    if (!size.isValid()) {
        LOG_WARN("GetPictureSize",
                 "abnormal return: picture cannot be read: " + reader.errorString().toStdString());
        return false;
    }
    width = size.width();
    height = size.height();
    return true;
}

std::string ConvertBmpToJpeg(const std::string& path) {
    TRACE_IN();
    std::string result = path;
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && StringUtil::UpperCase(path.substr(dot)) == ".BMP") {
        QImage bitmap;
        if (!bitmap.load(PictureText(path))) {
            LOG_ERROR("ConvertBmpToJpeg", "bitmap cannot be loaded: " + path);
        } else {
            const std::string jpeg = path.substr(0, dot) + ".jpeg";
            if (bitmap.save(PictureText(jpeg), "JPEG")) {
                result = jpeg;
            } else {
                // The caller keeps the original file rather than a path to nothing.
                LOG_ERROR("ConvertBmpToJpeg", "JPEG cannot be written: " + jpeg);
            }
        }
    }
    TRACE_OUT(result);
    return result;
}

}  // namespace Quillmead::Component
