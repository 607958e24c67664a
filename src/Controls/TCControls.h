#pragma once
// Text services of the owner-drawn controls: measuring, cutting a caption to a pixel width with a
// suffix, wrapping into lines that fit a width, and the rounded rectangle. Lengths count UTF-16
// code units (QString's own), widths are pixels of the font's metrics. UI thread only.

#include <QFont>
#include <QString>
#include <QStringList>

#include "Controls/ControlsCommon.h"

class QPainter;

namespace TCControls {

// Splits like a string list's text: breaks at CR LF, a lone CR and a lone LF; a break at the
// very end gives no empty last line, two breaks in a row an empty line between them.
QStringList SplitLines(const QString& text);

// Cuts text to maxWidth with the suffix. A text that fits is returned unchanged without suffix;
// when not even one character fits with the suffix the result is empty. startLength (0 or less
// means 1, more than the length means the length) is where the search starts. Language "en"
// cuts after whole words, any other language after characters. The result is always the text's
// own prefix followed by the suffix. False only for a null font (result untouched).
bool FitTextToWidth(const QFont* font, const QString& text, int maxWidth, QString& result, int startLength,
                    const QString& suffix = QStringLiteral("..."),
                    const QString& language = QStringLiteral("zh"));

// Wraps each source line into pieces of at most `width` pixels. With maxHeight -1 there is no
// limit; otherwise, when a piece would pass the limit, the last entry takes the rest of that
// source line cut with the suffix (by FitTextToWidth's language rule) and the wrapping ends (the
// first entry is always kept). In every language a piece ends before a blank, between words or
// beside a CJK character; only a word alone wider than the line is cut inside. A line narrower than its first
// character is dropped. False for a null font or list or a width below 1 (lines untouched).
bool SplitTextToLines(const QFont* font, const QString& text, int width, int maxHeight, QStringList* lines,
                      const QString& suffix = QStringLiteral("..."), bool skipEmptyLines = false,
                      const QString& language = QStringLiteral("zh"));

// Wraps every line at character boundaries and joins the pieces with CR LF; blank lines vanish.
// When the running height passes maxHeight, "..." follows and the wrapping stops.
void WrapTextToWidth(const QString& text, const QFont* font, const int& width, const int& maxHeight,
                     QString& result, int& totalHeight);
// One line wrapped at character boundaries. A character already `width` wide or wider stands
// as a piece of its own, so the wrapping always advances.
void WrapLineToWidth(const QString& line, const QFont* font, const int& width, int& height, QString& result);

// Width and height of the text in the font; an empty text leaves both unchanged.
void GetTextSize(const QString& text, const QFont* font, int& width, int& height);
// Both zeroed, then measured with a font of that family and point size.
void GetTextSizeByFontName(const QString& fontName, int fontSize, const QString& text, int& width,
                           int& height);

// A rounded rectangle from (left, top) to (right - 1, bottom - 1) in the TColor (opaque, system
// colours not resolved), filled first when asked, outlined with a 1-pixel pen.
void DrawRoundRect(QPainter* graphics, TColor color, int left, int top, int right, int bottom, int radius,
                   bool fill);

}  // namespace TCControls
