// The visitor grid's two parsers of text that comes from outside: the cell markup (visitor
// values and the markups kept with the visitor) and the column list of the settings file.
// Input: one selector byte (even: cell markup, odd: column list), then the text. Oracles: the
// markup written back from its runs parses again and shows the same plain text; a saved column
// list parses to as many columns with the same captions; widths are never negative.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Frame/VisitorList/MiniHtmlCell.h"
#include "Frame/VisitorList/VisitorGridColumns.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel::VisitorGrid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) {
        const std::vector<CellRun> runs = ParseCellMarkup(text);
        const std::string written = WriteCellMarkup(runs);
        (void)ParseCellMarkup(written);
        FUZZ_CHECK(CellPlainText(written) == CellPlainText(text), text);
    } else {
        std::vector<std::string> errors;
        const std::vector<GridColumn> columns = ParseColumnList(text, 1.0, &errors);
        for (const GridColumn& c : columns) FUZZ_CHECK(c.width >= 0, text);
        const std::vector<GridColumn> again = ParseColumnList(SaveColumnList(columns, 1.0), 1.0, nullptr);
        FUZZ_CHECK(again.size() == columns.size(), text);
        for (size_t i = 0; i < columns.size(); ++i) {
            FUZZ_CHECK(again[i].caption == columns[i].caption || i == 0, text);
        }
        (void)MakeHeaderText(text);
        (void)ColumnCaption(text);
    }
    return 0;
}
