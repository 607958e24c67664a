#pragma once
// The visitor grid's cell markup, a small subset of HTML that the cell delegate paints itself:
// picture tags <IMG src="idx:N" ...> naming a picture of the grid's list, <FONT ...> runs (a
// bgcolor="clRed" run is a search match), links <a href="...">text</a> and entity references.
// Every other tag is dropped; a "<" that starts no tag is text. Visitor values are escaped
// before any markup is added (CellEscape), so a name like <img src=x> arrives here as text.
// Qt-free, so the fuzz tree can build it.

#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Vostrel::VisitorGrid {

struct CellRun {
    enum class Kind { Text, Image, Link };
    Kind kind = Kind::Text;
    std::string text;  // plain text (entities decoded) of Text and Link runs
    int image = -1;    // picture index of an Image run
    bool red = false;  // inside a bgcolor="clRed" FONT run
    std::string href;  // Link only, as written (decoded)
};

// The runs of a cell text; adjacent text runs of the same look are merged. Input of any size
// and content is accepted; the work is linear in it.
std::vector<CellRun> ParseCellMarkup(std::string_view markup);
// The markup of runs: text escaped, red runs in <FONT bgcolor="clRed" VALIGN="CENTER">, plain
// runs in <FONT VALIGN="CENTER">, pictures as <IMG src="idx:N"align="center">.
std::string WriteCellMarkup(const std::vector<CellRun>& runs);

// A visitor value made safe for cell markup: & < > " escaped.
std::string CellEscape(std::string_view text);
// The same appended to out.
void AppendCellEscape(std::string& out, std::string_view text);
// <IMG src="idx:N"align="center"> (no blank before align).
std::string ImageMarkup(int index);

// The plain text of a cell: text and link runs joined, pictures left out.
std::string CellPlainText(std::string_view markup);

}  // namespace Quillmead::Vostrel::VisitorGrid
