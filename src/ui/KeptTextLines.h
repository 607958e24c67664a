#pragma once
// Single lines of text drawn exactly as QPainter::drawText(rect, Qt::AlignLeft | Qt::AlignVCenter |
// Qt::TextSingleLine, text) draws them, from layouts kept across paints: a view that repaints
// the same rows (under an animated picture, at each of its frames) does not lay their texts out
// again. Text a kept layout would not draw the same (tabs, line breaks, right-to-left
// characters) goes to drawText.

#include <QFont>
#include <QStaticText>
#include <QString>
#include <unordered_map>

class QPainter;
class QRect;

namespace Quillmead::Vostrel {

class KeptTextLines {
public:
    // Draws `text` in the painter's font and pen, left-aligned and centred in `r`, clipped to it
    // where it does not fit.
    void Draw(QPainter& painter, const QRect& r, const QString& text);

private:
    struct Line {
        QStaticText text;
        qreal height = 0;  // of the laid-out line, fallback fonts included
    };
    static constexpr size_t kKept = 512;  // texts kept; more start the set again
    QFont m_font;
    std::unordered_map<QString, Line> m_lines;
};

}  // namespace Quillmead::Vostrel
