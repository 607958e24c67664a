#include "ui/PlainLineShaper.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void PlainLineShaper::SetFont(const QFont& font) {
    if (m_ready && font == m_font) return;
    m_ready = true;
    m_font = font;
    ++m_fontSet;
    m_fonts.clear();
    m_glyphs.clear();
    m_tiles.clear();
}

bool PlainLineShaper::NeedsNoShaping(char16_t c) {
    const QChar ch(c);
    if (ch.isSurrogate()) return false;
    switch (ch.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
            return false;
        default:
            break;
    }
    if (ch.direction() != QChar::DirL && ch.direction() != QChar::DirEN && ch.direction() != QChar::DirES &&
        ch.direction() != QChar::DirET && ch.direction() != QChar::DirCS && ch.direction() != QChar::DirWS &&
        ch.direction() != QChar::DirON)
        return false;
    // Conjoining jamo build syllables in shaping.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF))
        return false;
    switch (ch.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
        case QChar::Script_Hangul:
            return true;
        default:
            return false;
    }
}

namespace {

// A letter of each script the cache takes, which sets the script of the run a common character
// is shaped in.
QString ScriptLetter(int script) {
    switch (script) {
        case QChar::Script_Latin:
            return QStringLiteral("a");
        case QChar::Script_Greek:
            return QString(QChar(0x03B1));
        case QChar::Script_Cyrillic:
            return QString(QChar(0x0430));
        case QChar::Script_Han:
            return QString(QChar(0x4E00));
        case QChar::Script_Hiragana:
            return QString(QChar(0x3042));
        case QChar::Script_Katakana:
            return QString(QChar(0x30A2));
        case QChar::Script_Bopomofo:
            return QString(QChar(0x3105));
        case QChar::Script_Hangul:
            return QString(QChar(0xAC00));
        default:
            return QString();
    }
}

}  // namespace

const PlainLineShaper::Glyph& PlainLineShaper::GlyphOf(char16_t c, int script) {
    const quint32 key = (quint32(script) << 16) | c;
    auto known = m_glyphs.constFind(key);
    if (known != m_glyphs.constEnd()) return known.value();
    // Text of very many different characters cannot make the cache grow without end.
    if (m_glyphs.size() >= 8192) m_glyphs.clear();
    Glyph glyph;
    if (NeedsNoShaping(c)) {
        // The character shaped after a letter of its run's script gives the font Qt picks for
        // it and its glyph there.
        const QString lead = QChar(c).script() == QChar::Script_Common ? ScriptLetter(script) : QString();
        QTextLayout layout(lead + QChar(c), m_font);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns(int(lead.size()), 1);
        if (runs.size() == 1 && runs.front().glyphIndexes().size() == 1) {
            const QRawFont raw = runs.front().rawFont();
            auto at = std::find(m_fonts.begin(), m_fonts.end(), raw);
            if (at == m_fonts.end()) at = m_fonts.insert(m_fonts.end(), raw);
            glyph.font = int(at - m_fonts.begin());
            glyph.index = runs.front().glyphIndexes().front();
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph.index});
            glyph.advance = advances.isEmpty() ? 0 : advances.front().x();
        }
    }
    return m_glyphs.insert(key, glyph).value();
}

PlainLineShaper::Line PlainLineShaper::Make(const QString& text) {
    Line line;
    line.fontSet = m_fontSet;
    line.placed.reserve(size_t(text.size()));
    std::vector<bool> used(m_fonts.size());
    qreal x = 0;
    bool plain = true;
    // Common characters belong to the run before them; at the start, to the one after them.
    int script = QChar::Script_Common;
    for (const QChar ch : text)
        if (ch.script() != QChar::Script_Common) {
            script = ch.script();
            break;
        }
    for (const QChar ch : text) {
        if (ch.script() != QChar::Script_Common) script = ch.script();
        const Glyph& g = GlyphOf(ch.unicode(), script);
        if (g.font < 0) {
            plain = false;
            break;
        }
        if (size_t(g.font) >= used.size()) used.resize(m_fonts.size());
        used[size_t(g.font)] = true;
        line.placed.push_back({g.font, g.index, x});
        x += g.advance;
    }
    if (!plain) {
        line.placed.clear();
        line.shaped = true;
        line.text = QStaticText(text);
        line.text.setTextFormat(Qt::PlainText);
        line.text.setPerformanceHint(QStaticText::AggressiveCaching);
        line.text.prepare(QTransform(), m_font);
        return line;
    }
    line.width = x;
    // The glyph runs are made from these only where a line is drawn by Qt.
    line.fonts = m_fonts;
    for (size_t f = 0; f < used.size(); ++f)
        if (used[f]) line.ascent = std::max(line.ascent, m_fonts[f].ascent());
    return line;
}

std::vector<QGlyphRun> PlainLineShaper::Line::Runs() const {
    // Glyphs and positions by font, in the order the fonts first appear.
    std::vector<int> order;
    std::vector<QList<quint32>> indexes(fonts.size());
    std::vector<QList<QPointF>> positions(fonts.size());
    for (const Placed& g : placed) {
        if (size_t(g.font) >= fonts.size()) continue;
        if (indexes[size_t(g.font)].isEmpty()) order.push_back(g.font);
        indexes[size_t(g.font)].append(g.index);
        positions[size_t(g.font)].append(QPointF(g.x, 0));
    }
    std::vector<QGlyphRun> runs;
    for (const int f : order) {
        QGlyphRun run;
        run.setRawFont(fonts[size_t(f)]);
        run.setGlyphIndexes(indexes[size_t(f)]);
        run.setPositions(positions[size_t(f)]);
        runs.push_back(run);
    }
    return runs;
}

void PlainLineShaper::Draw(QPainter& painter, const QPointF& topLeft, const Line& line) {
    if (line.shaped) {
        painter.drawStaticText(topLeft, line.text);
        return;
    }
    const QPointF baseline = topLeft + QPointF(0, line.ascent);
    for (const QGlyphRun& run : line.Runs()) painter.drawGlyphRun(baseline, run);
}

namespace {

// Position in 64ths of a pixel split into the whole pixel (rounded down) and the 64ths past it.
void SplitPosition(qreal at, int* whole, int* sixtyFourths) {
    const long long v = std::llround(at * 64);
    const long long w = v >= 0 ? v / 64 : -((-v + 63) / 64);
    *whole = int(w);
    *sixtyFourths = int(v - w * 64);
}

// Blocks of four pixels: each byte the smaller of the two.
void DarkerOf(uchar* to, const uchar* from, int blocks) {
#if defined(__SSE2__)
    for (int i = 0; i < blocks; ++i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + 16 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * i), _mm_min_epu8(a, b));
    }
#else
    for (int i = 0; i < 16 * blocks; ++i) to[i] = std::min(to[i], from[i]);
#endif
}

void Fill(uchar* to, QRgb pixel, int blocks) {
    // A pixel of four equal bytes (white, black, nothing) is set by the library's widest stores.
    if ((pixel & 0xFF) * 0x01010101u == pixel) {
        memset(to, int(pixel & 0xFF), size_t(blocks) * 16);
        return;
    }
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(pixel));
    for (int i = 0; i < blocks; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * i), v);
#else
    std::fill_n(reinterpret_cast<QRgb*>(to), 4 * blocks, pixel);
#endif
}

bool DarkerOrSame(QRgb ink, QRgb background) {
    return qRed(ink) <= qRed(background) && qGreen(ink) <= qGreen(background) &&
           qBlue(ink) <= qBlue(background);
}

}  // namespace

// Leaves out the rows and the blocks of four pixels that hold only the background.
void PlainLineShaper::CropToInk(Tile* tile, QRgb background) {
    const auto inked = [&](int y, int x0, int x1) {
        const auto* row = reinterpret_cast<const QRgb*>(tile->bits + y * tile->stride);
        for (int x = x0; x < x1; ++x)
            if (row[x] != background) return true;
        return false;
    };
    int top = 0;
    int bottom = tile->height;
    while (top < bottom && !inked(top, 0, tile->width)) ++top;
    while (bottom > top && !inked(bottom - 1, 0, tile->width)) --bottom;
    if (top == bottom) {
        *tile = Tile();
        return;
    }
    const auto blockInked = [&](int block) {
        for (int y = top; y < bottom; ++y)
            if (inked(y, 4 * block, 4 * block + 4)) return true;
        return false;
    };
    int first = 0;
    int last = tile->width / 4;
    while (first < last && !blockInked(first)) ++first;
    while (last > first && !blockInked(last - 1)) --last;
    tile->bits += top * tile->stride + first * 16;
    tile->left += 4 * first;
    tile->top += top;
    tile->width = 4 * (last - first);
    tile->height = bottom - top;
}

const PlainLineShaper::Tile& PlainLineShaper::TileOf(int font, quint32 index, int fx, int fy) {
    const quint64 key = (quint64(font) << 44) | (quint64(index) << 12) | (quint64(fy) << 6) | quint64(fx);
    auto known = m_tiles.constFind(key);
    if (known != m_tiles.constEnd()) return known.value();
    Tile tile;
    const QRawFont& raw = m_fonts[size_t(font)];
    const QRectF bounds = raw.boundingRect(index);
    if (!bounds.isEmpty()) {
        // Anti-aliasing and hinting may reach a pixel or so past the outline.
        tile.left = int(std::floor(bounds.left())) - 2;
        tile.top = int(std::floor(bounds.top())) - 2;
        const int right = int(std::ceil(bounds.right())) + 3;
        const int bottom = int(std::ceil(bounds.bottom())) + 3;
        // Whole blocks of four pixels for the putting together.
        tile.width = (right - tile.left + 3) / 4 * 4;
        tile.height = bottom - tile.top;
        tile.image = QImage(tile.width, tile.height, QImage::Format_ARGB32_Premultiplied);
        tile.image.fill(QColor::fromRgba(m_tileBackground));
        QPainter p(&tile.image);
        p.setRenderHints(QPainter::RenderHints(m_tileHints));
        p.setPen(QColor::fromRgba(m_tileInk));
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({index});
        run.setPositions({QPointF(0, 0)});
        // The same whole-pixel shift and subpixel rest as on the line, so Qt picks the same
        // rendering of the glyph.
        p.drawGlyphRun(QPointF(-tile.left + fx / 64.0, -tile.top + fy / 64.0), run);
        p.end();
        tile.stride = tile.image.bytesPerLine();
        tile.bits = tile.image.constBits();
        CropToInk(&tile, qPremultiply(m_tileBackground));
    }
    return m_tiles.insert(key, std::move(tile)).value();
}

// Whether the line can be put together from glyph pictures on this painter: unscaled at whole
// pixels, opaque solid ink darker than the opaque background. A line made before another font
// was set is drawn from its own glyph runs.
bool PlainLineShaper::TilesFit(const QPainter& painter, const Line& line, const QColor& background) const {
    const QTransform device = painter.deviceTransform();
    const QColor ink = painter.pen().color();
    return !line.shaped && !line.placed.empty() && line.fontSet == m_fontSet &&
           device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
           device.dy() == std::floor(device.dy()) && painter.device() &&
           painter.device()->devicePixelRatioF() == 1.0 && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.pen().style() != Qt::NoPen && painter.pen().brush().style() == Qt::SolidPattern &&
           ink.alpha() == 255 && background.alpha() == 255 && size_t(m_fonts.size()) < (size_t(1) << 20) &&
           DarkerOrSame(ink.rgba(), background.rgba());
}

// The glyph pictures hold for one ink, background and set of render hints: others start afresh.
void PlainLineShaper::KeepTilesFor(QRgb ink, QRgb background, int hints) {
    if (ink != m_tileInk || background != m_tileBackground || hints != m_tileHints) {
        m_tiles.clear();
        m_tileInk = ink;
        m_tileBackground = background;
        m_tileHints = hints;
    }
}

void PlainLineShaper::DrawOn(QPainter& painter, const QPointF& topLeft, const Line& line,
                             const QColor& background) {
    const QTransform device = painter.deviceTransform();
    const QColor ink = painter.pen().color();
    if (!TilesFit(painter, line, background)) {
        Draw(painter, topLeft, line);
        return;
    }
    KeepTilesFor(ink.rgba(), background.rgba(), int(painter.renderHints()));
    // In device pixels from here on.
    const QPointF origin = device.map(topLeft + QPointF(0, line.ascent));
    int baseY = 0;
    int fy = 0;
    SplitPosition(origin.y(), &baseY, &fy);
    // The pictures of the line's glyphs, kept for the whole line: the hash may move its entries
    // as it grows, but not the pixels they share.
    if (m_tiles.size() + line.placed.size() > 4096) m_tiles.clear();
    struct Put {
        const uchar* bits;
        qsizetype stride;
        int width, height;
        int x, y;
    };
    std::vector<Put> puts;
    puts.reserve(line.placed.size());
    QRect box;
    for (const Line::Placed& g : line.placed) {
        int penX = 0;
        int fx = 0;
        SplitPosition(origin.x() + g.x, &penX, &fx);
        const Tile& tile = TileOf(g.font, g.index, fx, fy);
        if (!tile.bits) continue;
        const Put put{tile.bits, tile.stride, tile.width, tile.height, penX + tile.left, baseY + tile.top};
        puts.push_back(put);
        box |= QRect(put.x, put.y, put.width, put.height);
    }
    if (puts.empty()) return;
    const int blocks = (box.width() + 3) / 4;
    if (m_lineImage.width() < blocks * 4 || m_lineImage.height() < box.height())
        m_lineImage =
            QImage(std::max(blocks * 4, m_lineImage.width()), std::max(box.height(), m_lineImage.height()),
                   QImage::Format_ARGB32_Premultiplied);
    const QRgb fill = qPremultiply(background.rgba());
    const qsizetype stride = m_lineImage.bytesPerLine();
    uchar* bits = m_lineImage.bits();
    for (int y = 0; y < box.height(); ++y) Fill(bits + y * stride, fill, blocks);
    // Every channel of a glyph's pixels lies between the ink and the background: the darker one
    // is the one more covered.
    for (const Put& put : puts) {
        const uchar* from = put.bits;
        uchar* to = bits + (put.y - box.y()) * stride + (put.x - box.x()) * 4;
        for (int y = 0; y < put.height; ++y, from += put.stride, to += stride)
            DarkerOf(to, from, put.width / 4);
    }
    const QImage part(bits, box.width(), box.height(), stride, QImage::Format_ARGB32_Premultiplied);
    // The box is opaque: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(box.x() - device.dx(), box.y() - device.dy()), part);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
