/*
 * Turns the settings text of the grid's columns into pixel widths and back, and spreads the shown
 * columns over the width the grid has. ParseColumnList multiplies a stored width by the scale and
 * SaveColumnList divides it again, so both need the same scale for a width to survive the round
 * trip. LayoutColumns works from minimum widths and shares measured beforehand and finds them by
 * caption, the key that CaptionIndex and KeptSortCaptions use too. The map inside CaptionIndex is
 * the one state kept here.
 */
#include "Frame/VisitorList/VisitorGridColumns.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Common/StringUtil.h"

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

constexpr std::string_view kHeadMarker = "CENTER\">";
constexpr std::string_view kFontEnd = "</FONT>";

std::string EntryCaption(const std::string& entry) {
    const size_t eq = entry.find('=');
    return eq == std::string::npos ? entry : entry.substr(0, eq);
}

std::string EntryValue(const std::string& entry) {
    const size_t eq = entry.find('=');
    return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

// A plain decimal number (optional sign, digits, optional fraction), nothing else.
std::optional<double> ParseWidth(std::string_view text) {
    // from_chars takes no leading plus or blank and ignores the locale. In fixed form it stops at
    // an exponent, so "1e3" leaves ptr short of the end and is refused. It does read "inf" and
    // "nan", which the isfinite test turns away.
    if (text.empty() || text.size() > 64) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Clamps before the cast, since converting a double beyond the range of int is undefined. The
// fraction is cut towards zero: 89.9 gives 89.
int Trunc(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e6) return 1000000;
    if (v < -1e6) return -1000000;
    return static_cast<int>(v);
}

}  // namespace

std::vector<GridColumn> ParseColumnList(std::string_view text, double scale,
                                        std::vector<std::string>* errors) {
    const std::vector<std::string> entries = StringUtil::SplitDelimitedText(text, ',', '"', true);
    std::vector<GridColumn> columns;
    // A text without entries gives no star column either, so callers must allow for an empty list.
    if (entries.empty()) return columns;
    const bool blankGiven = EntryCaption(entries.front()) == kBlankCaption;
    columns.push_back(GridColumn{kBlankCaption, Trunc(kBlankWidth * scale)});
    for (size_t i = blankGiven ? 1 : 0; i < entries.size(); ++i) {
        const std::string caption = EntryCaption(entries[i]);
        std::string value;
        // Searches from the start for each column: "A=50,A=80" at scale 1 gives two columns, both
        // 50 wide.
        for (const std::string& e : entries)
            if (EntryCaption(e) == caption) {
                value = EntryValue(e);
                break;
            }
        int width;
        // At scale 1.5 a column of 50 pixels is saved as 33.3333333333333, which multiplies back
        // to just under 50 and would be cut to 49. A negative width becomes 0, which hides the
        // column.
        if (std::optional<double> w = ParseWidth(value)) {
            // A saved width is the pixels divided by the scale: a hair more keeps it whole.
            width = std::max(0, Trunc(*w * scale + 1e-6));
        } else {
            if (errors) errors->push_back("'" + value + "' is not a valid width of column " + caption);
            width = Trunc(kBadWidth * scale);
        }
        columns.push_back(GridColumn{caption, width});
    }
    return columns;
}

std::string SaveColumnList(const std::vector<GridColumn>& columns, double scale) {
    std::vector<std::string> entries;
    entries.reserve(columns.size());
    for (const GridColumn& c : columns) {
        char number[40];
        // Without a positive scale to divide by, the pixels are written as they are.
        const double w = scale > 0 ? c.width / scale : c.width;
        std::snprintf(number, sizeof number, "%.15g", w);
        entries.push_back(c.caption + "=" + number);
    }
    return StringUtil::JoinDelimitedText(entries, ',', '"', true);
}

std::string MakeHeaderText(std::string_view caption) {
    // Keeps the call repeatable: a text wrapped before comes back unchanged instead of wrapped
    // twice.
    if (caption.find(kHeadMarker) != std::string_view::npos) return std::string(caption);
    return "<FONT VALIGN=\"CENTER\">" + std::string(caption) + std::string(kFontEnd);
}

std::string ColumnCaption(std::string_view headerText) {
    const size_t at = headerText.find(kHeadMarker);
    if (at == std::string_view::npos) return std::string(headerText);
    std::string_view rest = headerText.substr(at + kHeadMarker.size());
    const size_t end = rest.find(kFontEnd);
    return std::string(end == std::string_view::npos ? rest : rest.substr(0, end));
}

GridLayout LayoutColumns(const std::vector<GridColumn>& columns, const SizeItems& items, double boxWidth,
                         double scale) {
    GridLayout layout;
    layout.widths.assign(columns.size(), 0);
    double w = std::max(0.0, boxWidth);
    // The tightest column: the smallest share-to-minimum quotient below 1.
    const SizeItem* tightest = nullptr;
    double best = 1;
    for (const auto& [caption, item] : items) {
        // The star column has a fixed width, so it has no say in how far the grid grows.
        if (caption == kBlankCaption || item.minWidth <= 0) continue;
        const double q = item.ratio * w / item.minWidth;
        if (q < best) {
            best = q;
            tightest = &item;
        }
    }
    // With a box of 400, a share of 0.25 and a minimum of 120, the column would get 100. The
    // quotient 0.83 is below 1, so the grid grows to 120 / 0.25 = 480. A zero share cannot be
    // divided by and leaves the width alone.
    if (tightest && tightest->ratio > 0 && w > 0) w = tightest->minWidth / tightest->ratio;
    double sum = 0;
    int last = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        auto it = items.find(columns[i].caption);
        // Hidden columns have no item and keep the width 0 assigned above.
        if (it == items.end()) continue;
        // A hair above the product: the share of the tightest column is its minimum exactly,
        // which float rounding would otherwise cut by a pixel.
        layout.widths[i] = i == 0 ? Trunc(kBlankWidth * scale) : Trunc(it->second.ratio * w + 1e-3);
        sum += layout.widths[i];
        last = static_cast<int>(i);
    }
    // The fixed star width and the cut fractions make the sum differ from w. A shortfall goes to
    // the last shown column; an excess is not taken back.
    if (last >= 0 && sum < w)
        layout.widths[static_cast<size_t>(last)] = Trunc(layout.widths[last] + (w - sum));
    layout.gridWidth = Trunc(w);
    return layout;
}

void CaptionIndex::Rebuild(const std::vector<GridColumn>& columns) {
    m_index.clear();
    for (size_t i = 0; i < columns.size(); ++i) m_index[columns[i].caption] = static_cast<int>(i);
}

int CaptionIndex::Find(const std::string& caption) const {
    auto it = m_index.find(caption);
    return it == m_index.end() ? -1 : it->second;
}

std::vector<std::string> KeptSortCaptions(std::string_view sortText, const std::vector<GridColumn>& columns) {
    std::vector<std::string> kept;
    for (const std::string& caption : StringUtil::SplitDelimitedText(sortText, ',', '"', true)) {
        bool found = false;
        for (const GridColumn& c : columns) found = found || c.caption == caption;
        if (found) kept.push_back(caption);
    }
    return kept;
}

}  // namespace Quillmead::Vostrel::VisitorGrid
