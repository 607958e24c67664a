// The rich edit's pictures (insertion, animation) and its content as element lists.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include "Common/StringUtil.h"
#include "Component/GDIPlusManage.h"
#include "Component/Media/ImageFormat.h"
#include "Component/RichEditProperties.h"
#include "Component/TCRichEdit.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

using namespace RichEditProperties;

namespace {

constexpr const char* kInsertFailed = "Insert Pic To RichEdit Failed!";

std::string UpperExtension(const std::string& path) {
    return StringUtil::UpperCase(Vostrel::FileNameExtension(path));
}

// Transparent parts of a still picture are shown on white.
QImage OnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

}  // namespace

// One animated GIF of the edit: its frames, and a timer that shows the next one after the
// frame's delay (at least 100 ms).
struct TCRichEdit::Animation {
    QMovie movie;
    QTimer timer;
};

TCRichEdit::TCRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    SetTempPath(QDir::currentPath().toStdString() + "/Temp");
    connect(this, &QTextEdit::textChanged, this, &TCRichEdit::Change);
}

TCRichEdit::~TCRichEdit() {
    // The animations refer to the document: they stop before it goes.
    disconnect(this, &QTextEdit::textChanged, this, &TCRichEdit::Change);
    m_animations.clear();
}

bool TCRichEdit::UseOldPngImage(const std::string& path) const {
    return UpperExtension(path) == ".PNG" && Vostrel::GetFileByteSize(path) < kOldPngLimit;
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, float scale) {
    return InsertPicture(path, "", "", scale, RC_LOCAL_IMAGE, true);
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, float scale, const std::string& id) {
    return InsertPicture(path, "", id, scale, RC_LOCAL_IMAGE, true);
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, const std::string& secondText, float scale) {
    return InsertPicture(path, secondText, "", scale, RC_REMOTE_IMAGE, false);
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, const std::string& secondText, float scale,
                                const std::string& id) {
    return InsertPicture(path, secondText, id, scale, RC_REMOTE_IMAGE, false);
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, const std::string& secondText, const std::string& id,
                                float scale) {
    return InsertPicture(path, secondText, id, scale, RC_IDENTIFIED_IMAGE, false);
}

bool TCRichEdit::InsertGifOrBmp(const std::string& path, unsigned long userValue, float scale) {
    m_nextElement.reset();
    return InsertPicToRichEdit(path, path, userValue, true, scale);
}

bool TCRichEdit::InsertPicture(const std::string& path, const std::string& secondText, const std::string& id,
                               float scale, RCFormatType type, bool keepSourceName) {
    if (!QFileInfo::exists(Q(path)) || QFileInfo(Q(path)).isDir()) return false;
    std::string shown = path;
    const std::string ext = UpperExtension(path);
    if (ext == ".BMP" || ext == ".PNG") {
        // Shown through a JPEG copy in the temp folder, never beside the user's file.
        auto copy = m_convertedCopies.find(path);
        if (copy == m_convertedCopies.end() || !QFileInfo::exists(Q(copy->second))) {
            const std::string jpeg =
                FreshFileName(TempPath, QFileInfo(Q(path)).completeBaseName().toStdString(), ".jpeg");
            if (GDIPlusManage().ConvertImageFile(path, jpeg)) m_convertedCopies[path] = jpeg;
            copy = m_convertedCopies.find(path);
        }
        if (copy != m_convertedCopies.end()) shown = copy->second;
    }
    if (OnInsertPicBefore) {
        bool allow = true;
        OnInsertPicBefore(this, shown, type, allow);
        if (!allow) return false;
    }
    const unsigned long index = static_cast<unsigned long>(InsertedPictures.size());
    auto element = std::make_shared<VostrelRichEditFormatElement>(
        type, keepSourceName && UseOldPngImage(path) ? path : shown, secondText, id, scale);
    InsertedPictures.push_back(element);
    m_nextElement = element;
    return InsertPicToRichEdit(path, shown, index, true, scale);
}

bool TCRichEdit::InsertPicToRichEdit(const std::string& sourcePath, const std::string& shownPath,
                                     unsigned long userValue, bool, float scale) {
    RichEditElementPtr element = std::move(m_nextElement);
    m_nextElement.reset();
    std::string shown = shownPath;
    if (UpperExtension(shown) == ".PNG") {
        const std::string jpeg =
            FreshFileName(TempPath, QFileInfo(Q(shown)).completeBaseName().toStdString(), ".jpeg");
        if (GDIPlusManage().ConvertImageFile(shown, jpeg)) shown = jpeg;
    }
    const bool gif = UpperExtension(shown) == ".GIF";
    std::string picture = shown;
    if (!gif) {
        std::string thumbnail;
        if (GDIPlusManage().MakeThumbnail(shown, TempPath, thumbnail)) picture = thumbnail;
    }

    const QString name = QStringLiteral("vostrel-pic://%1").arg(++m_resourceCounter);
    QSize shownSize;
    std::unique_ptr<Animation> animation;
    if (gif) {
        animation = std::make_unique<Animation>();
        animation->movie.setFileName(Q(picture));
        animation->movie.setCacheMode(QMovie::CacheAll);
        if (!animation->movie.isValid() || !animation->movie.jumpToFrame(0)) animation.reset();
    }
    if (animation) {
        const QSize natural = animation->movie.currentImage().size();
        const float s = scale < 0.000001f ? 1.0f : scale;
        shownSize = QSize(static_cast<int>(natural.width() * s), static_cast<int>(natural.height() * s));
        // A GIF larger than a thumbnail is shown at the thumbnail's size.
        int tw = 0, th = 0;
        if (GDIPlusManage::ThumbnailSize(shownSize.width(), shownSize.height(), tw, th))
            shownSize = QSize(tw, th);
        if (shownSize.isEmpty()) {
            LOG_ERROR("TCRichEdit::InsertPicToRichEdit", "the animated picture has no size: " + picture);
            throw std::runtime_error(kInsertFailed);
        }
        animation->movie.setScaledSize(shownSize);
        animation->movie.jumpToFrame(0);
        document()->addResource(QTextDocument::ImageResource, QUrl(name), animation->movie.currentImage());
    } else {
        QImageReader reader(Q(picture));
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            LOG_ERROR("TCRichEdit::InsertPicToRichEdit",
                      "the picture cannot be shown: " + picture + ": " + reader.errorString().toStdString());
            throw std::runtime_error(kInsertFailed);
        }
        shownSize = image.size();
        document()->addResource(QTextDocument::ImageResource, QUrl(name), OnWhite(image));
    }

    const std::string key = S(name);
    if (element) m_elements[key] = element;
    DataObjectPaths[key] = sourcePath;
    if (animation && animation->movie.frameCount() != 1) {
        Animation* a = animation.get();
        a->timer.setSingleShot(true);
        connect(&a->timer, &QTimer::timeout, this, [this, a, name] {
            if (!a->movie.jumpToNextFrame()) a->movie.jumpToFrame(0);
            document()->addResource(QTextDocument::ImageResource, QUrl(name), a->movie.currentImage());
            viewport()->update();
            a->timer.start(FrameDelay(a->movie.nextFrameDelay()));
        });
        a->timer.start(FrameDelay(a->movie.nextFrameDelay()));
        m_animations[key] = std::move(animation);
    }

    QTextImageFormat format;
    format.setName(name);
    format.setWidth(shownSize.width());
    format.setHeight(shownSize.height());
    format.setProperty(kPropResource, name);
    format.setProperty(kPropUser, static_cast<qulonglong>(userValue));
    QTextCursor cursor = textCursor();
    cursor.insertImage(format);
    setTextCursor(cursor);
    ensureCursorVisible();
    viewport()->update();
    return true;
}

// ---------------------------------------------------------------- content extraction

void TCRichEdit::UpdateData() {
    m_segments.clear();
    m_formatBuilt = false;
    ImagePositions.clear();
    if (GetTextLength() == 0) {
        InsertedPictures.clear();
        m_animations.clear();
        return;
    }
    if (!InsertedPictures.empty()) PictureSnapshot = InsertedPictures;
    std::set<std::string> live;
    const auto textRun = [this]() -> QString& {
        if (m_segments.empty() || m_segments.back().picture) m_segments.push_back({});
        return m_segments.back().text;
    };
    int pos = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            textRun() += QChar('\n');
            ++pos;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            const QString name = f.isImageFormat() ? f.stringProperty(kPropResource) : QString();
            if (name.isEmpty()) {
                textRun() += fragment.text();
                pos += fragment.length();
                continue;
            }
            // One fragment may hold several equal pictures in a row.
            const std::string key = S(name);
            live.insert(key);
            const auto element = m_elements.find(key);
            for (int i = 0; i < fragment.length(); ++i, ++pos) {
                if (element == m_elements.end()) {
                    textRun() += QChar::ObjectReplacementCharacter;
                    continue;
                }
                m_segments.push_back({QString(), element->second});
                ImagePositions[pos] = pos;
            }
        }
    }
    UpdateMapDataObject(live);
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        it = live.count(it->first) ? std::next(it) : m_animations.erase(it);
    }
}

void TCRichEdit::UpdateMapDataObject(const std::set<std::string>& livePictures) {
    std::map<std::string, std::string> kept;
    for (const std::string& name : livePictures) {
        const auto it = DataObjectPaths.find(name);
        if (it != DataObjectPaths.end()) kept.insert(*it);
    }
    DataObjectPaths.swap(kept);
}

void TCRichEdit::UpdataOutData() {
    if (!ItemsChanged) return;
    OutItems.clear();
    for (const Segment& segment : m_segments) {
        if (segment.picture) {
            OutItems.push_back(std::make_shared<VostrelRichEditFormatElement>(*segment.picture));
            continue;
        }
        if (segment.text.isEmpty()) continue;
        QString run = segment.text;
        run.replace(QChar('\n'), QStringLiteral("\r\n"));
        OutItems.push_back(std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, S(run)));
    }
    ItemsChanged = false;
}

const RichEditElementList& TCRichEdit::GetItems() {
    UpdataOutData();
    return OutItems;
}

const VostrelRichEditFormat& TCRichEdit::GetFormat() {
    if (m_formatBuilt) return m_format;
    m_format.Items.clear();
    for (const Segment& segment : m_segments) {
        if (segment.picture) {
            m_format.Items.push_back(segment.picture);
            continue;
        }
        const QString& t = segment.text;
        for (int i = 0; i < t.size(); ++i) {
            // A character outside the BMP takes two positions: the second holds no text.
            const bool pair = t[i].isHighSurrogate() && i + 1 < t.size();
            m_format.Items.push_back(
                std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, S(t.mid(i, pair ? 2 : 1))));
            if (pair) {
                m_format.Items.push_back(
                    std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, std::string()));
                ++i;
            }
        }
    }
    m_formatBuilt = true;
    return m_format;
}

std::vector<std::pair<unsigned long, int>> TCRichEdit::GetPictureObjects() const {
    std::vector<std::pair<unsigned long, int>> objects;
    int pos = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) ++pos;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat() && f.hasProperty(kPropResource)) {
                const unsigned long user = static_cast<unsigned long>(f.property(kPropUser).toULongLong());
                for (int i = 0; i < fragment.length(); ++i) objects.emplace_back(user, pos + i);
            }
            pos += fragment.length();
        }
    }
    return objects;
}

bool TCRichEdit::IsImage(int pos) const {
    return ImagePositions.count(pos) != 0;
}

}  // namespace Quillmead::Component
