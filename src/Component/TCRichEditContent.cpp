// The rich edit's pictures (insertion, animation) and its content as element lists.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Component/GDIPlusManage.h"
#include "Component/Media/ImageFormat.h"
#include "Component/RichEditProperties.h"
#include "Component/TCRichEdit.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

using namespace RichEditProperties;

namespace {

constexpr const char* kInsertFailed = "Insert Pic To RichEdit Failed!";
constexpr const char* kBlockBreak = "\xE2\x80\xA9";

std::string UpperExtension(const std::string& path) {
    return StringUtil::UpperCase(Vostrel::FileNameExtension(path));
}

// The run through Qt's encoder, for runs with a surrogate without its partner. The encoder would
// hold a high surrogate at the end back for the next run: it is written as U+FFFD here, as one
// without its partner anywhere else is.
void EncodeRunByQt(QStringView text, std::string& out) {
    QStringEncoder encoder(QStringEncoder::Utf8);
    const bool danglingHigh = !text.isEmpty() && text.back().isHighSurrogate();
    if (danglingHigh) text.chop(1);
    std::string encoded(static_cast<size_t>(text.size()) * 3 + 3, '\0');
    char* end = encoder.appendToBuffer(encoded.data(), text);
    if (danglingHigh) end = std::copy_n("\xEF\xBF\xBD", 3, end);
    const std::string_view utf8(encoded.data(), static_cast<size_t>(end - encoded.data()));
    out.clear();
    size_t from = 0;
    for (size_t at = utf8.find(kBlockBreak); at != std::string_view::npos;
         at = utf8.find(kBlockBreak, from)) {
        out.append(utf8.data() + from, at - from);
        out += "\r\n";
        from = at + 3;
    }
    out.append(utf8.data() + from, utf8.size() - from);
}

#if defined(__SSE2__)
// Eight units of three UTF-8 bytes each (U+0800 to U+FFFF, no surrogate, no block break) written
// as 24 bytes and one more that the next write covers; false, with nothing written, for others.
inline bool EncodeEightWide(const char16_t* s, char*& d) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_set1_epi16(0x800), units), zero);
    const __m128i surrogate =
        _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))),
                        _mm_set1_epi16(static_cast<short>(0xD800)));
    const __m128i blockBreak = _mm_cmpeq_epi16(units, _mm_set1_epi16(0x2029));
    if (_mm_movemask_epi8(_mm_andnot_si128(_mm_or_si128(surrogate, blockBreak), wide)) != 0xFFFF)
        return false;
    alignas(16) uint32_t bytes[8];
    const auto three = [](__m128i c) {  // four units as 0xE0|c>>12, 0x80|c>>6&63, 0x80|c&63
        const __m128i low6 = _mm_set1_epi32(0x3F);
        __m128i w = _mm_srli_epi32(c, 12);
        w = _mm_or_si128(w, _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(c, 6), low6), 8));
        w = _mm_or_si128(w, _mm_slli_epi32(_mm_and_si128(c, low6), 16));
        return _mm_or_si128(w, _mm_set1_epi32(0x8080E0));
    };
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), three(_mm_unpacklo_epi16(units, zero)));
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 4), three(_mm_unpackhi_epi16(units, zero)));
    for (int i = 0; i < 8; ++i) std::memcpy(d + 3 * i, &bytes[i], 4);
    d += 24;
    return true;
}

// Sixteen, then eight units stored as bytes; only those before the first non-ASCII unit count.
// The stores stay inside the output: three bytes of room are left for every unit not read.
inline void CopyAsciiBlocks(const char16_t*& s, const char16_t* e, char*& d) {
    while (e - s >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
        const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(static_cast<short>(0xFF80)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
        d += 16;
        s += 16;
    }
    while (e - s >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
        const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128()));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(units, units));
        if (ascii != 0xFFFF) {
            const int n = __builtin_ctz(static_cast<unsigned>(~ascii)) / 2;
            d += n;
            s += n;
            break;
        }
        d += 8;
        s += 8;
    }
}
#endif

// One non-ASCII unit, or a surrogate pair, as UTF-8 (a block break as CR LF); false, with the
// unit read, for a surrogate without its partner.
inline bool EncodeWideUnit(const char16_t*& s, const char16_t* e, char*& d) {
    const char16_t c = *s++;
    if (c < 0x800) {
        *d++ = static_cast<char>(0xC0 | (c >> 6));
        *d++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (QChar::isSurrogate(c)) {
        if (!QChar::isHighSurrogate(c) || s == e || !QChar::isLowSurrogate(*s)) return false;
        const char32_t u = QChar::surrogateToUcs4(c, *s++);
        *d++ = static_cast<char>(0xF0 | (u >> 18));
        *d++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        *d++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (c == 0x2029) {
        *d++ = '\r';
        *d++ = '\n';
    } else {
        *d++ = static_cast<char>(0xE0 | (c >> 12));
        *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *d++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return true;
}

// A text run of the output list: UTF-8, a block break (U+2029 in the raw text) as a CR LF pair,
// written over `out` in one pass: ASCII runs and runs of three-byte characters eight units at a
// time, the others a unit at a time.
void EncodeRun(QStringView text, std::string& out) {
    // At most three bytes a UTF-16 unit (a pair is four for two, a block break two for one), and
    // one more for the last four-byte store of a run of three-byte characters.
    out.resize(static_cast<size_t>(text.size()) * 3 + 1);
    char* d = out.data();
    const char16_t* s = text.utf16();
    const char16_t* const e = s + text.size();
    while (s < e) {
#if defined(__SSE2__)
        CopyAsciiBlocks(s, e, d);
#endif
        while (s < e && *s < 0x80) *d++ = static_cast<char>(*s++);
        while (s < e && *s >= 0x80) {
#if defined(__SSE2__)
            if (e - s >= 8 && EncodeEightWide(s, d)) {
                s += 8;
                continue;
            }
#endif
            if (!EncodeWideUnit(s, e, d)) {
                EncodeRunByQt(text, out);
                return;
            }
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
}

// The picture's format from its fragment (a cursor would also lay the line out).
// The positions go up, so the walk only moves forward; a fragment's start is the end of the
// one before it (asking a fragment for its position walks the document's tree).
class FragmentWalk {
public:
    explicit FragmentWalk(QTextDocument* document)
        : m_document(document),
          block(document->begin()),
          fragment(block.begin()),
          fragmentStart(block.position()),
          blockEnd(fragmentStart + block.length() - 1) {}

    QTextCharFormat FormatAt(int pos) {
        if (pos < fragmentStart || pos >= blockEnd) {
            block = m_document->findBlock(pos);
            fragment = block.begin();
            fragmentStart = block.position();
            blockEnd = fragmentStart + block.length() - 1;
        }
        for (; !fragment.atEnd(); ++fragment) {
            const QTextFragment f = fragment.fragment();
            const int fragmentEnd = fragmentStart + f.length();
            if (pos < fragmentEnd) return pos >= fragmentStart ? f.charFormat() : QTextCharFormat();
            fragmentStart = fragmentEnd;
        }
        return QTextCharFormat();
    }

private:
    QTextDocument* m_document;
    QTextBlock block;
    QTextBlock::iterator fragment;
    int fragmentStart;
    int blockEnd;  // the block break is no fragment's
};

}  // namespace

// One animated GIF of the edit: its frames, and a timer that shows the next one after the
// frame's delay (at least 100 ms).
struct TCRichEdit::Animation {
    QMovie movie;
    QTimer timer;

    // The GIF's frames, or nullptr when it cannot be read.
    static std::unique_ptr<Animation> Open(const std::string& picture) {
        auto animation = std::make_unique<Animation>();
        animation->movie.setFileName(Q(picture));
        animation->movie.setCacheMode(QMovie::CacheAll);
        if (!animation->movie.isValid() || !animation->movie.jumpToFrame(0)) animation.reset();
        return animation;
    }

    // The first frame at its shown size, added to the document under `name`; returns that size.
    QSize AddFirstFrame(QTextDocument* document, const QString& name, const std::string& picture,
                        float scale) {
        const QSize natural = movie.currentImage().size();
        const float s = scale < 0.000001f ? 1.0f : scale;
        QSize shownSize(static_cast<int>(natural.width() * s), static_cast<int>(natural.height() * s));
        // A GIF larger than a thumbnail is shown at the thumbnail's size.
        int tw = 0, th = 0;
        if (GDIPlusManage::ThumbnailSize(shownSize.width(), shownSize.height(), tw, th))
            shownSize = QSize(tw, th);
        if (shownSize.isEmpty()) {
            LOG_ERROR("TCRichEdit::InsertPicToRichEdit", "the animated picture has no size: " + picture);
            throw std::runtime_error(kInsertFailed);
        }
        movie.setScaledSize(shownSize);
        movie.jumpToFrame(0);
        document->addResource(QTextDocument::ImageResource, QUrl(name), movie.currentImage());
        return shownSize;
    }

    // Shows the next frame after each frame's delay.
    void Start(TCRichEdit* edit, const QString& name) {
        Animation* a = this;
        a->timer.setSingleShot(true);
        QObject::connect(&a->timer, &QTimer::timeout, edit, [edit, a, name] {
            if (!a->movie.jumpToNextFrame()) a->movie.jumpToFrame(0);
            edit->document()->addResource(QTextDocument::ImageResource, QUrl(name), a->movie.currentImage());
            edit->viewport()->update();
            a->timer.start(FrameDelay(a->movie.nextFrameDelay()));
        });
        a->timer.start(FrameDelay(a->movie.nextFrameDelay()));
    }
};

namespace {

// What the edit shows of a picture file: a PNG through a JPEG copy, a still picture through its
// thumbnail, a GIF as it is.
std::string PictureFileToShow(const std::string& tempPath, const std::string& shownPath, bool& gif) {
    std::string shown = shownPath;
    if (UpperExtension(shown) == ".PNG") {
        const std::string jpeg = TCRichEdit::FreshFileName(
            tempPath, QFileInfo(Q(shown)).completeBaseName().toStdString(), ".jpeg");
        if (GDIPlusManage().ConvertImageFile(shown, jpeg)) shown = jpeg;
    }
    gif = UpperExtension(shown) == ".GIF";
    std::string picture = shown;
    if (!gif) {
        std::string thumbnail;
        if (GDIPlusManage().MakeThumbnail(shown, tempPath, thumbnail)) picture = thumbnail;
    }
    return picture;
}

// A still picture added to the document under `name`, on white; returns its size.
QSize AddStillPicture(QTextDocument* document, const QString& name, const std::string& picture) {
    QImageReader reader(Q(picture));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_ERROR("TCRichEdit::InsertPicToRichEdit",
                  "the picture cannot be shown: " + picture + ": " + reader.errorString().toStdString());
        throw std::runtime_error(kInsertFailed);
    }
    document->addResource(QTextDocument::ImageResource, QUrl(name), GDIPlusManage::OnWhite(image));
    return image.size();
}

}  // namespace

TCRichEdit::TCRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Tab and Shift+Tab move the focus, as in the other text boxes; no tab character is typed.
    setTabChangesFocus(true);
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
    bool gif = false;
    const std::string picture = PictureFileToShow(TempPath, shownPath, gif);

    const int number = ++m_resourceCounter;
    const QString name = QStringLiteral("vostrel-pic://%1").arg(number);
    std::unique_ptr<Animation> animation = gif ? Animation::Open(picture) : nullptr;
    const QSize shownSize = animation ? animation->AddFirstFrame(document(), name, picture, scale)
                                      : AddStillPicture(document(), name, picture);

    if (element) m_elements[number] = element;
    DataObjectPaths[number] = sourcePath;
    if (animation && animation->movie.frameCount() != 1) {
        animation->Start(this, name);
        m_animations[number] = std::move(animation);
    }

    QTextImageFormat format;
    format.setName(name);
    format.setWidth(shownSize.width());
    format.setHeight(shownSize.height());
    format.setProperty(kPropResource, number);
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
    m_live.clear();
    const int length = GetTextLength();
    if (length == 0) {
        m_raw.clear();
        InsertedPictures.clear();
        m_animations.clear();
        return;
    }
    if (!InsertedPictures.empty() && PictureSnapshot != InsertedPictures) PictureSnapshot = InsertedPictures;
    // The raw text counts positions as the edit does: a block break and a picture are one each.
    m_raw = document()->toRawText();
    m_raw.truncate(length);
    int runStart = 0;
    FragmentWalk walk(document());
    for (int pos = m_raw.indexOf(QChar::ObjectReplacementCharacter); pos >= 0;
         pos = m_raw.indexOf(QChar::ObjectReplacementCharacter, pos + 1)) {
        const QTextCharFormat f = walk.FormatAt(pos);
        const int number = f.isImageFormat() ? f.intProperty(kPropResource) : 0;
        if (number == 0) continue;  // an object of another kind stays a character
        m_live.push_back(number);
        const auto element = m_elements.find(number);
        if (element == m_elements.end()) continue;  // a picture without element stays a placeholder
        if (pos > runStart) m_segments.push_back({runStart, pos - runStart, 0, nullptr});
        m_segments.push_back({pos, 1, number, element->second});
        ImagePositions.push_back(pos);
        runStart = pos + 1;
    }
    if (length > runStart) m_segments.push_back({runStart, length - runStart, 0, nullptr});
    std::sort(m_live.begin(), m_live.end());
    m_live.erase(std::unique(m_live.begin(), m_live.end()), m_live.end());
    UpdateMapDataObject(m_live);
    const auto dead = [this](int number) {
        return !std::binary_search(m_live.begin(), m_live.end(), number);
    };
    for (auto it = m_animations.begin(); it != m_animations.end();)
        it = dead(it->first) ? m_animations.erase(it) : std::next(it);
    for (auto it = m_pictureCopies.begin(); it != m_pictureCopies.end();)
        it = dead(it->first) ? m_pictureCopies.erase(it) : std::next(it);
}

void TCRichEdit::UpdateMapDataObject(const std::vector<int>& livePictures) {
    // Entries of pictures that have left the edit go; the others stay as they are.
    for (auto it = DataObjectPaths.begin(); it != DataObjectPaths.end();) {
        it = std::binary_search(livePictures.begin(), livePictures.end(), it->first)
                 ? std::next(it)
                 : DataObjectPaths.erase(it);
    }
}

void TCRichEdit::UpdataOutData() {
    if (!ItemsChanged) return;
    // Text elements of the last list that nobody else holds are refilled instead of made anew:
    // the run's text and id reuse their storage. The elements are otherwise as new ones.
    m_spareRuns.clear();
    for (RichEditElementPtr& item : OutItems)
        if (item->type == RC_TEXT && item.use_count() == 1) m_spareRuns.push_back(std::move(item));
    OutItems.clear();
    OutItems.reserve(m_segments.size());
    for (const Segment& segment : m_segments) {
        if (segment.picture) {
            // The copy of the last rebuild serves again while it still equals the picture.
            auto& previous = m_pictureCopies[segment.number];
            const VostrelRichEditFormatElement& p = *segment.picture;
            if (!previous || previous->type != p.type || previous->text != p.text ||
                previous->secondText != p.secondText || previous->id != p.id || previous->scale != p.scale)
                previous = std::make_shared<VostrelRichEditFormatElement>(p);
            OutItems.push_back(previous);
            continue;
        }
        const QStringView text = QStringView(m_raw).mid(segment.start, segment.length);
        if (m_spareRuns.empty()) {
            std::string run;
            EncodeRun(text, run);
            OutItems.push_back(std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, std::move(run)));
            continue;
        }
        RichEditElementPtr element = std::move(m_spareRuns.back());
        m_spareRuns.pop_back();
        EncodeRun(text, element->text);
        element->secondText.clear();
        element->scale = 1.0f;
        VostrelRichEditFormatElement::AssignNewId(element->id);
        OutItems.push_back(std::move(element));
    }
    m_spareRuns.clear();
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
        // One element per position: a character outside the BMP takes two, the second empty.
        for (int i = segment.start; i < segment.start + segment.length; ++i) {
            const bool pair = m_raw[i].isHighSurrogate() && i + 1 < segment.start + segment.length;
            const std::string character =
                m_raw[i] == QChar::ParagraphSeparator ? "\n" : S(m_raw.mid(i, pair ? 2 : 1));
            m_format.Items.push_back(std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, character));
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
            if (f.isImageFormat() && f.intProperty(kPropResource) != 0) {
                const unsigned long user = static_cast<unsigned long>(f.property(kPropUser).toULongLong());
                for (int i = 0; i < fragment.length(); ++i) objects.emplace_back(user, pos + i);
            }
            pos += fragment.length();
        }
    }
    return objects;
}

bool TCRichEdit::IsImage(int pos) const {
    return std::binary_search(ImagePositions.begin(), ImagePositions.end(), pos);
}

}  // namespace Quillmead::Component
