#pragma once
// Lines of plain text drawn without shaping them as a whole: text in scripts that need no
// shaping (Latin, Greek, Cyrillic, Chinese, Japanese kana, Korean syllables, digits and common
// punctuation) is drawn as one glyph per character from a cache of the font's glyphs, each
// character shaped once. A line with anything else (marks, joiners, right-to-left or other
// complex scripts, surrogate pairs, control characters) is shaped by Qt as a whole, as before.
// Kerning between such characters is left out, which is also how the bubbles measure their lines.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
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
        bool shaped = false;          // drawn from `text`, shaped by Qt
        QStaticText text;             // the fallback
        std::vector<QGlyphRun> runs;  // one per font, positions on the baseline from x = 0
        qreal ascent = 0;             // of the fonts the runs use
        qreal width = 0;              // the sum of the advances
    };

    // The font the lines are drawn in; a new font drops the cache.
    void SetFont(const QFont& font);
    Line Make(const QString& text);
    // Draws the line with its top-left corner at `topLeft` in the painter's pen and font.
    static void Draw(QPainter& painter, const QPointF& topLeft, const Line& line);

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
    std::vector<QRawFont> m_fonts;
    QHash<quint32, Glyph> m_glyphs;  // by character and script
};
