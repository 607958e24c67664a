/*
 * Draws glyphs and badges into transparent pixmaps and keeps pictures in a list that brings each
 * to one size. The list holds two parallel vectors, pictures and makers, which grow together so
 * that one index serves both. A picture added with a maker is drawn by At, on the first Get or
 * Draw that reaches it. Those two check the index; At relies on that.
 */
#include "Controls/ControlPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QPixmap TImageList::Fitted(const QPixmap& picture) const {
    // The aspect ratio is given up to fill the cell: a 32 x 16 picture in a 16 x 16 list is
    // squeezed to half its width.
    return picture.size() == QSize(m_width, m_height)
               ? picture
               : picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TImageList::Add(const QPixmap& picture) {
    m_pictures.push_back(Fitted(picture));
    // The empty maker keeps the indexes in step and marks the picture as already there.
    m_makers.emplace_back();
}

void TImageList::AddLater(std::function<QPixmap()> make) {
    // A null pixmap holds the place, so Count and later indexes include the picture before it is
    // drawn.
    m_pictures.emplace_back();
    m_makers.push_back(std::move(make));
}

const QPixmap& TImageList::At(int index) const {
    const auto i = static_cast<size_t>(index);
    if (m_makers[i]) {
        // The maker is taken out and its slot cleared before the call, so it runs at most once and
        // whatever it captured is freed afterwards. If it throws, the picture stays null.
        const std::function<QPixmap()> make = std::move(m_makers[i]);
        m_makers[i] = nullptr;
        m_pictures[i] = Fitted(make());
    }
    // The reference holds only until the next Add or AddLater, which may move the vector's
    // storage.
    return m_pictures[i];
}

QPixmap TImageList::Get(int index) const {
    if (index < 0 || index >= Count()) return QPixmap();
    return At(index);
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    const QPixmap& picture = At(index);
    // Save and restore keep the reduced opacity from leaking into what the caller draws next.
    painter.save();
    if (!enabled) painter.setOpacity(0.4);
    painter.drawPixmap(x, y, picture);
    painter.restore();
}

namespace ControlPictures {

QPixmap Make(Glyph glyph, int size, const QColor& color) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The line is a ninth of the size but at least 1 pixel: size 18 gives 2, and sizes under 9
    // give 1. Coordinates below are fractions of the size, so the shapes scale with it.
    QPen pen(color, qMax<qreal>(1.0, s / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph) {
        case Glyph::CheckMark:
            p.drawPolyline(QPolygonF({{s * 0.18, s * 0.52}, {s * 0.42, s * 0.76}, {s * 0.84, s * 0.28}}));
            break;
        case Glyph::ArrowRight:
            p.drawPolyline(QPolygonF({{s * 0.38, s * 0.22}, {s * 0.66, s * 0.5}, {s * 0.38, s * 0.78}}));
            break;
        case Glyph::ArrowLeft:
            p.drawPolyline(QPolygonF({{s * 0.62, s * 0.22}, {s * 0.34, s * 0.5}, {s * 0.62, s * 0.78}}));
            break;
        case Glyph::ArrowDown:
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.38}, {s * 0.5, s * 0.66}, {s * 0.78, s * 0.38}}));
            break;
        case Glyph::ArrowUp:
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.62}, {s * 0.5, s * 0.34}, {s * 0.78, s * 0.62}}));
            break;
        case Glyph::Cross:
            p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
            p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
            break;
        case Glyph::Search:
            // No brush is set, so the lens stays a hollow ring.
            p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.26, s * 0.26);
            p.drawLine(QPointF(s * 0.62, s * 0.62), QPointF(s * 0.86, s * 0.86));
            break;
        case Glyph::ExpandAll:
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.26}, {s * 0.5, s * 0.5}, {s * 0.78, s * 0.26}}));
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.52}, {s * 0.5, s * 0.76}, {s * 0.78, s * 0.52}}));
            break;
        case Glyph::CollapseAll:
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.48}, {s * 0.5, s * 0.24}, {s * 0.78, s * 0.48}}));
            p.drawPolyline(QPolygonF({{s * 0.22, s * 0.74}, {s * 0.5, s * 0.5}, {s * 0.78, s * 0.74}}));
            break;
        case Glyph::Folder: {
            QPainterPath path;
            path.moveTo(s * 0.1, s * 0.25);
            path.lineTo(s * 0.42, s * 0.25);
            path.lineTo(s * 0.5, s * 0.35);
            path.lineTo(s * 0.9, s * 0.35);
            path.lineTo(s * 0.9, s * 0.82);
            path.lineTo(s * 0.1, s * 0.82);
            path.closeSubpath();
            // fillPath ignores the pen, so the folder gets no outline.
            p.fillPath(path, color);
            break;
        }
        case Glyph::Root:
            // The pen stays active, so the square grows by half a line width on each side.
            p.setBrush(color);
            p.drawRoundedRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7), s * 0.15, s * 0.15);
            break;
    }
    return pm;
}

void AddGlyphs(TImageList& list, std::initializer_list<Glyph> glyphs, const QColor& color) {
    // Glyphs are square with the list's width as their side; in a 16 x 20 list, Add stretches them
    // to 20 high.
    for (Glyph g : glyphs) list.Add(Make(g, list.Width(), color));
}

QPixmap FileBadge(int size, const QColor& color, const QString& label) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(size * 0.1, 0, size * 0.8, size), size * 0.12, size * 0.12);
    QFont f;
    // Three tenths of the size in whole numbers, at least 5: size 32 gives 9, size 16 would give 4
    // and is raised to 5.
    f.setPixelSize(qMax(5, size * 3 / 10));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, label);
    return pm;
}

}  // namespace ControlPictures
