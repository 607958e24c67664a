#include "Controls/TCControls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <vector>

#include "ui/CommonUi.h"
#include "ui/LineBreaks.h"

namespace TCControls {

namespace {

// Prefix widths of one text, shaped once: the width of the first k units is the pen position
// after them, so a search over cut positions costs one shaping instead of one per candidate.
class PrefixMeter {
public:
    PrefixMeter(const QString& text, const QFont& font) : m_layout(text, font), m_length(text.size()) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        if (m_line.isValid()) m_line.setLineWidth(1e9);
        m_layout.endLayout();
    }
    int Width(int units) const {
        if (units <= 0 || !m_line.isValid()) return 0;
        return static_cast<int>(std::lround(m_line.cursorToX(std::min(units, m_length))));
    }

private:
    QTextLayout m_layout;
    QTextLine m_line;
    int m_length;
};

// A cut between the two halves of a surrogate pair would show half a character.
bool SplitsPair(const QString& text, int units) {
    return units > 0 && units < text.size() && text[units - 1].isHighSurrogate() &&
           text[units].isLowSurrogate();
}

bool IsWordBreak(QChar c) {
    return c == u' ' || c == u'\r' || c == u'\n';
}

struct Word {
    int start;
    int end;  // exclusive
};

// Words as the word mode sees them: every space and every line break (CR LF counting once)
// ends a word, so consecutive separators give empty words.
std::vector<Word> Words(const QString& text) {
    std::vector<Word> words;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (!IsWordBreak(text[i])) continue;
        words.push_back({start, i});
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n || words.empty()) words.push_back({start, n});
    return words;
}

}  // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    const int n = text.size();
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

namespace {

// An English text is cut after its last whole word that fits (a first word too wide for the width
// is cut inside it).
template <typename Fits>
void FitWholeWords(const PrefixMeter& meter, const QString& text, int maxWidth, int startLength,
                   const QString& head, const QString& suffix, const Fits& fits, QString& result) {
    bool haveWord = false;  // a non-empty word is in the run
    for (const Word& w : Words(text)) {
        // The run so far holds only separators: a first word too wide for the width is cut
        // inside, keeping the separators before it so the result stays a prefix.
        if (!haveWord && meter.Width(w.end) > maxWidth) {
            for (int j = startLength + 1; j < w.end; ++j) {
                if (SplitsPair(text, j)) continue;
                if (!fits(j)) break;
                result = text.left(j) + suffix;
            }
            break;
        }
        if (w.end > startLength && !fits(w.end)) {
            if (result.size() < startLength) result = head + suffix;
            break;
        }
        result = text.left(w.end) + suffix;
        if (w.end > w.start) haveWord = true;
    }
}

}  // namespace

bool FitTextToWidth(const QFont* font, const QString& text, int maxWidth, QString& result, int startLength,
                    const QString& suffix, const QString& language) {
    if (!font) return false;
    const int length = text.size();
    if (startLength <= 0) startLength = 1;
    if (startLength > length) startLength = length;
    if (length == 0) {
        result = text;
        return true;
    }
    const PrefixMeter meter(text, *font);
    if (meter.Width(length) <= maxWidth) {
        result = text;
        return true;
    }
    const int suffixWidth = suffix.isEmpty() ? 0 : QFontMetrics(*font).horizontalAdvance(suffix);
    const auto fits = [&](int units) { return meter.Width(units) + suffixWidth <= maxWidth; };
    const QString head = text.left(startLength);
    const int startWidth = meter.Width(startLength) + suffixWidth;

    if (startWidth > maxWidth) {
        result.clear();
        for (int n = startLength - 1; n >= 1; --n) {
            if (SplitsPair(text, n)) continue;
            if (fits(n)) {
                result = text.left(n) + suffix;
                break;
            }
        }
        return true;
    }
    result = head + suffix;
    if (startWidth == maxWidth) return true;

    if (language == QLatin1String("en")) {
        FitWholeWords(meter, text, maxWidth, startLength, head, suffix, fits, result);
        return true;
    }

    for (int k = startLength + 1; k < length; ++k) {
        if (SplitsPair(text, k)) continue;
        if (!fits(k)) break;
        result = text.left(k) + suffix;
    }
    return true;
}

namespace {

// Where a line holding at most `fits` units of `text` ends: before a blank or at a break between
// words or beside a CJK character; a word alone wider than the line is cut inside.
int LastLineEnd(const QString& text, int fits) {
    if (fits >= text.size()) return fits;
    for (int p = fits; p > 0; --p) {
        const char16_t before = text.at(p - 1).unicode();
        const char16_t after = text.at(p).unicode();
        if (LineBreaks::IsBreakSpace(after) || LineBreaks::MayBreakBetween(before, after)) return p;
    }
    return fits;
}

}  // namespace

bool SplitTextToLines(const QFont* font, const QString& text, int width, int maxHeight, QStringList* lines,
                      const QString& suffix, bool skipEmptyLines, const QString& language) {
    if (!font || !lines || width < 1) return false;
    lines->clear();
    const QFontMetrics fm(*font);
    int height = 0;
    for (const QString& source : SplitLines(text)) {
        if (source.isEmpty()) {
            if (!skipEmptyLines) lines->append(QString());
            continue;
        }
        QString rest = source;
        while (!rest.isEmpty()) {
            QString piece;
            if (!FitTextToWidth(font, rest, width, piece, 0, QString(), QString())) return false;
            if (piece.isEmpty()) break;
            piece = rest.left(LastLineEnd(rest, piece.size()));
            if (maxHeight == -1) {
                lines->append(piece);
            } else {
                height += fm.height();
                if (height > maxHeight && !lines->isEmpty()) {
                    const QString joined = lines->takeLast() + rest;
                    QString cut;
                    if (!FitTextToWidth(font, joined, width, cut, piece.size(), suffix, language))
                        return false;
                    lines->append(cut);
                    return true;
                }
                lines->append(piece);
            }
            rest.remove(0, piece.size());
        }
    }
    return true;
}

void WrapLineToWidth(const QString& line, const QFont* font, const int& width, int& height, QString& result) {
    result.clear();
    height = 0;
    if (line.isEmpty() || width <= 0 || !font) return;
    const int lineHeight = QFontMetrics(*font).height();
    // One shaping of the whole line; a piece's width is the distance between its ends.
    const PrefixMeter meter(line, *font);
    const int n = line.size();
    QStringList pieces;
    int start = 0;
    auto blank = [&line](int i) { return LineBreaks::IsBreakSpace(line.at(i).unicode()); };
    while (start < n && meter.Width(n) - meter.Width(start) > width) {
        const int origin = meter.Width(start);
        int k = 1;
        while (start + k < n && meter.Width(start + k) - origin < width) ++k;
        int take = k - 1;
        if (take < 1) take = 1;  // one character wider than the line stands as a piece of its own
        if (SplitsPair(line, start + take)) take = take > 1 ? take - 1 : take + 1;
        // The line ends at the last place a line may end within what fits; only a word wider
        // than the line is broken between its letters. Blanks where it ends are left out.
        int cut = start + take;
        if (cut < n && !blank(cut)) {
            int p = cut;
            while (p > start && !LineBreaks::MayBreakBetween(line.at(p - 1).unicode(), line.at(p).unicode()))
                --p;
            if (p > start) cut = p;
        }
        int end = cut;
        while (end > start && blank(end - 1)) --end;
        if (end == start) end = cut = start + take;  // blanks before a word wider than the line
        pieces.append(line.mid(start, end - start));
        start = cut;
        while (start < n && blank(start)) ++start;
        height += lineHeight;
    }
    if (start < n) {
        pieces.append(line.mid(start));
        height += lineHeight;
    }
    result = pieces.join(QStringLiteral("\r\n"));
}

void WrapTextToWidth(const QString& text, const QFont* font, const int& width, const int& maxHeight,
                     QString& result, int& totalHeight) {
    result.clear();
    totalHeight = 0;
    const QStringList lines = SplitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString wrapped;
        int h = 0;
        WrapLineToWidth(lines[i], font, width, h, wrapped);
        result += wrapped;
        if (!result.isEmpty() && h != 0 && i != lines.size() - 1) result += QStringLiteral("\r\n");
        totalHeight += h;
        if (totalHeight > maxHeight) {
            result += QStringLiteral("...");
            QString dots;
            int dotsHeight = 0;
            WrapLineToWidth(QStringLiteral("..."), font, width, dotsHeight, dots);
            totalHeight += dotsHeight;
            break;
        }
    }
}

void GetTextSize(const QString& text, const QFont* font, int& width, int& height) {
    if (text.isEmpty() || !font) return;
    ::GetTextSize(text.toStdString(), *font, width, height);
}

void GetTextSizeByFontName(const QString& fontName, int fontSize, const QString& text, int& width,
                           int& height) {
    width = 0;
    height = 0;
    QFont font(fontName);
    if (fontSize > 0) font.setPointSize(fontSize);
    GetTextSize(text, &font, width, height);
}

void DrawRoundRect(QPainter* graphics, TColor color, int left, int top, int right, int bottom, int radius,
                   bool fill) {
    if (!graphics) return;
    const int d = 2 * radius;
    const int r = right - 1, b = bottom - 1;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.arcMoveTo(left, top, d, d, 180);
    path.arcTo(left, top, d, d, 180, -90);
    path.arcTo(r - d, top, d, d, 90, -90);
    path.arcTo(r - d, b - d, d, d, 0, -90);
    path.arcTo(left, b - d, d, d, 270, -90);
    path.closeSubpath();
    const QColor c = ArgbToQColor(TColorBytesToArgb(color));
    graphics->save();
    if (fill) graphics->fillPath(path, c);
    graphics->setPen(QPen(c, 1.0));
    graphics->setBrush(Qt::NoBrush);
    graphics->drawPath(path);
    graphics->restore();
}

}  // namespace TCControls
