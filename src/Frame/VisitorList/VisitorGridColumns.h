#pragma once
// The visitor grid's column model without the widgets: the column list text of the settings
// ("caption=width" entries in the strict comma form, widths unscaled), the header markup, the
// minimum widths and shares of the shown columns and the proportional layout over the width
// the grid has. The settings text and the header name a column by its caption; the grid reads
// and writes a column by its VisitorColumn, which the list takes from the caption once, where it
// reads the list text (AssignVisitorColumns). Column 0 is always the star column "空白".
// Qt-free, so the fuzz tree can build it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/VisitorColumns.h"

namespace Quillmead::Vostrel::VisitorGrid {

inline constexpr const char* kBlankCaption = "空白";
inline constexpr double kBlankWidth = 26;
inline constexpr double kBadWidth = 60;  // a width that is no number

struct GridColumn {
    std::string caption;
    int width = 0;  // pixels, scaled; 0 = hidden
    // What the column shows; Count for the star column and a caption no column has.
    VisitorColumn column = VisitorColumn::Count;
};

// The columns of a list text at the scale: the blank column first (added when the list does
// not start with it; a leading blank entry gives it its place but not its width), then one
// column per entry with trunc(width × scale), where the width is that of the first entry with
// the same caption. A width that is no number gives trunc(60 × scale) and one line in errors.
std::vector<GridColumn> ParseColumnList(std::string_view text, double scale,
                                        std::vector<std::string>* errors);
// The list text of the columns in their order, blank and hidden ones included, each width
// divided by the scale and written with up to 15 significant digits.
std::string SaveColumnList(const std::vector<GridColumn>& columns, double scale);

// A caption between <FONT VALIGN="CENTER"> and </FONT>, unless it already holds the marker.
std::string MakeHeaderText(std::string_view caption);
// The caption of a header text: after the first CENTER"> up to the next </FONT>; the whole
// text without the marker.
std::string ColumnCaption(std::string_view headerText);

// Minimum width and share of one shown column.
struct SizeItem {
    float minWidth = 0;
    float ratio = 0;
};
using SizeItems = std::map<std::string, SizeItem>;  // by caption, in caption order

// Minimum widths and shares from the current widths; captionWidth measures a caption in the
// header font (pixels at scale 1).
template <typename Measure>
SizeItems MeasureSizes(const std::vector<GridColumn>& columns, double scale, Measure captionWidth) {
    SizeItems items;
    double total = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns[i];
        if (c.width == 0) continue;
        const double min = i == 0 ? kBlankWidth * scale : captionWidth(c.caption) * scale + 15 * scale;
        total += c.width;
        items[c.caption] = SizeItem{static_cast<float>(min), 0.0f};
    }
    if (total <= 0) return items;
    for (const GridColumn& c : columns) {
        auto it = items.find(c.caption);
        if (it != items.end()) it->second.ratio = static_cast<float>(c.width / total);
    }
    return items;
}

struct GridLayout {
    std::vector<int> widths;  // per column, in column order
    int gridWidth = 0;
};

// The proportional layout over boxWidth: every shown column gets its share; when the tightest
// column's share falls below its minimum, the grid grows until it gets exactly that minimum
// (the box then scrolls); the last shown column takes what rounding leaves.
GridLayout LayoutColumns(const std::vector<GridColumn>& columns, const SizeItems& items, double boxWidth,
                         double scale);

// Caption -> column index; a later column with the same caption wins.
class CaptionIndex {
public:
    void Rebuild(const std::vector<GridColumn>& columns);
    int Find(const std::string& caption) const;  // -1 when none

private:
    std::map<std::string, int> m_index;
};

// The sort captions of a text (strict comma list) that name a column, in order.
std::vector<std::string> KeptSortCaptions(std::string_view sortText, const std::vector<GridColumn>& columns);

}  // namespace Quillmead::Vostrel::VisitorGrid
