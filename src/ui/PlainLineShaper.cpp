#include "ui/PlainLineShaper.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

void PlainLineShaper::SetFont(const QFont& font) {
    if (m_ready && font == m_font) return;
    m_ready = true;
    m_font = font;
    m_fonts.clear();
    m_glyphs.clear();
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
    // Glyphs and positions by font, in the order the fonts first appear.
    std::vector<int> order;
    std::vector<QList<quint32>> indexes(m_fonts.size());
    std::vector<QList<QPointF>> positions(m_fonts.size());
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
        if (size_t(g.font) >= indexes.size()) {
            indexes.resize(m_fonts.size());
            positions.resize(m_fonts.size());
        }
        if (indexes[g.font].isEmpty()) order.push_back(g.font);
        indexes[g.font].append(g.index);
        positions[g.font].append(QPointF(x, 0));
        x += g.advance;
    }
    if (!plain) {
        line.shaped = true;
        line.text = QStaticText(text);
        line.text.setTextFormat(Qt::PlainText);
        line.text.setPerformanceHint(QStaticText::AggressiveCaching);
        line.text.prepare(QTransform(), m_font);
        return line;
    }
    line.width = x;
    for (const int f : order) {
        QGlyphRun run;
        run.setRawFont(m_fonts[f]);
        run.setGlyphIndexes(indexes[f]);
        run.setPositions(positions[f]);
        line.runs.push_back(run);
        line.ascent = std::max(line.ascent, m_fonts[f].ascent());
    }
    return line;
}

void PlainLineShaper::Draw(QPainter& painter, const QPointF& topLeft, const Line& line) {
    if (line.shaped) {
        painter.drawStaticText(topLeft, line.text);
        return;
    }
    const QPointF baseline = topLeft + QPointF(0, line.ascent);
    for (const QGlyphRun& run : line.runs) painter.drawGlyphRun(baseline, run);
}
