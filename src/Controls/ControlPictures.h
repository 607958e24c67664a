#pragma once
// The small pictures the controls carry (check marks, arrows, crosses, search and file-type
// glyphs), drawn at the size asked for instead of shipped as files, and the image list that
// holds them.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/Palette.h"

class QPainter;

// A list of equally sized pictures drawn by index; an index out of range draws nothing.
class TImageList {
public:
    TImageList(int width = 16, int height = 16) : m_width(width), m_height(height) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_pictures.size()); }
    void Add(const QPixmap& picture);
    // A picture drawn only when it is first asked for: pictures with text in them load their
    // font then, not when the list is filled.
    void AddLater(std::function<QPixmap()> make);
    QPixmap Get(int index) const;
    // Disabled pictures are drawn at 40 % opacity.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

private:
    int m_width;
    int m_height;
    QPixmap Fitted(const QPixmap& picture) const;
    const QPixmap& At(int index) const;

    mutable std::vector<QPixmap> m_pictures;
    // Beside m_pictures: the maker of a picture not drawn yet, empty once it is.
    mutable std::vector<std::function<QPixmap()>> m_makers;
};

namespace ControlPictures {

enum class Glyph {
    CheckMark,
    ArrowRight,
    ArrowDown,
    ArrowUp,
    ArrowLeft,
    Cross,
    Search,
    ExpandAll,
    CollapseAll,
    Folder,
    Root,
};

QPixmap Make(Glyph glyph, int size, const QColor& color);
// The glyphs' two looks: grey at rest, orange under the mouse.
const QColor kNormalColor = Palette::IconGrey;
const QColor kHotColor = Palette::Accent;
// Appends the glyphs in the colour at the list's size.
void AddGlyphs(TImageList& list, std::initializer_list<Glyph> glyphs, const QColor& color);
// A file-type badge: a rounded page in the colour with a short label.
QPixmap FileBadge(int size, const QColor& color, const QString& label);

}  // namespace ControlPictures
