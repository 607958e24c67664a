#pragma once
// Lines of plain text drawn without shaping them as a whole: text in scripts that need no
// shaping (Latin, Greek, Cyrillic, Chinese, Japanese kana, Korean syllables, digits and common
// punctuation) is drawn as one glyph per character from a cache of the font's glyphs, each
// character shaped once. A line with anything else (marks, joiners, right-to-left or other
// complex scripts, surrogate pairs, control characters) is shaped by Qt as a whole, as before.
// Kerning between such characters is left out, which is also how the bubbles measure their lines.
//
// Lines on a plain opaque background can be drawn from a second cache: each glyph drawn by Qt
// once per subpixel position onto that background, the line put together from those pictures
// (the darker pixel wins where two overlap) and copied onto the target in one piece. Qt's text
// blending onto opaque pixels is gamma corrected per pixel; this pays it once per glyph.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <vector>

class QPainter;

class PlainLineShaper {
public:
    // One line ready to draw.
    struct Line {
        bool shaped = false;  // drawn from `text`, shaped by Qt
        QStaticText text;     // the fallback
        struct Placed {
            int font = 0;
            quint32 index = 0;
            qreal x = 0;
        };
        std::vector<Placed> placed;   // in line order, on the baseline from x = 0
        std::vector<QRawFont> fonts;  // by the indexes in `placed`
        quint64 fontSet = 0;          // the shaper's font the indexes belong to
        // One glyph run per font, as Qt draws them.
        std::vector<QGlyphRun> Runs() const;
        qreal ascent = 0;  // of the fonts the runs use
        qreal width = 0;   // the sum of the advances
    };

    // The font the lines are drawn in; a new font drops the cache.
    void SetFont(const QFont& font);
    Line Make(const QString& text);
    // Draws the line with its top-left corner at `topLeft` in the painter's pen and font.
    static void Draw(QPainter& painter, const QPointF& topLeft, const Line& line);
    // As Draw, where the line's box (its glyphs' bounds and two pixels round them) is filled with
    // the opaque `background`: the box is painted anew from the glyph pictures. Falls back to
    // Draw where the pictures would not give Qt's pixels (a scaled painter, opacity, another
    // composition mode, a translucent pen or one lighter than the background).
    void DrawOn(QPainter& painter, const QPointF& topLeft, const Line& line, const QColor& background);

private:
    struct Glyph {
        int font = -1;  // index into m_fonts; -1: the character needs shaping in context
        quint32 index = 0;
        qreal advance = 0;
    };
    // The glyph of c in a run of `script` (characters common to all scripts take the script of
    // the text around them, which may choose other glyphs for them).
    const Glyph& GlyphOf(char16_t c, int script);
    static bool NeedsNoShaping(char16_t c);

    QFont m_font;
    bool m_ready = false;
    quint64 m_fontSet = 0;  // counts the fonts set
    std::vector<QRawFont> m_fonts;
    QHash<quint32, Glyph> m_glyphs;  // by character and script

    // A glyph drawn onto the background at a subpixel position, cut to its inked part (bits
    // into image); left and top from the pen's whole pixel to that part's corner. No bits: the
    // glyph draws nothing.
    // Its width is a multiple of four pixels, the rest background.
    struct Tile {
        QImage image;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        qsizetype stride = 0;
        const uchar* bits = nullptr;
    };
    const Tile& TileOf(int font, quint32 index, int fx, int fy);
    bool TilesFit(const QPainter& painter, const Line& line, const QColor& background) const;
    void KeepTilesFor(QRgb ink, QRgb background, int hints);
    static void CropToInk(Tile* tile, QRgb background);
    QRgb m_tileInk = 0;
    QRgb m_tileBackground = 0;
    int m_tileHints = -1;
    QHash<quint64, Tile> m_tiles;  // by font, glyph and position in 64ths of a pixel
    QImage m_lineImage;            // reused from line to line
};
