#include "ui/KeptTextLines.h"

#include <QPainter>
#include <QRect>
#include <QTextLayout>

namespace Quillmead::Vostrel {

namespace {

// One left-to-right line without tabs or breaks: what drawText and a kept layout draw alike.
bool KeepsAsOneLine(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x2028 || u == 0x2029 || c.direction() == QChar::DirR ||
            c.direction() == QChar::DirAL)
            return false;
    }
    return true;
}

}  // namespace

void KeptTextLines::Draw(QPainter& painter, const QRect& r, const QString& text) {
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!KeepsAsOneLine(text)) {
        painter.drawText(r, kFlags, text);
        return;
    }
    const QFont& font = painter.font();
    if (font != m_font) {
        m_font = font;
        m_lines.clear();
    }
    if (m_lines.size() >= kKept && !m_lines.contains(text)) m_lines.clear();
    auto [at, made] = m_lines.try_emplace(text);
    Line& line = at->second;
    if (made) {
        line.text.setTextFormat(Qt::PlainText);
        line.text.setText(text);
        line.text.prepare(painter.transform(), font);
        // drawText centres the line's own height: the tallest of the fonts it draws with.
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        line.height = laid.isValid() ? laid.ascent() + laid.descent() : 0;
    }
    const QPointF topLeft(r.left(), r.top() + (r.height() - line.height) / 2);
    // drawText clips a line that does not fit its rectangle.
    const bool clip = line.text.size().width() > r.width() || line.height > r.height();
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    painter.drawStaticText(topLeft, line.text);
    if (clip) painter.restore();
}

}  // namespace Quillmead::Vostrel
