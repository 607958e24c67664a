#pragma once
// Reads the cells of one column of an .xlsx workbook's first sheet: the zip container through
// minizip, the workbook and its relations through TinyXML-2, the shared strings and the sheet in
// one pass each (XlsxStream.h). Only what a check of cell texts needs: texts of shared, inline
// and formula-string cells, numbers as written. Workbooks come from outside, so every part is
// bounded in size and a damaged or foreign file is reported, never trusted.

#include <cstddef>
#include <functional>
#include <string>

namespace Quillmead::Xlsx {

enum class ReadResult {
    Ok,
    NotFound,     // the file cannot be opened
    NotWorkbook,  // no zip container, or no workbook with a first sheet in it
    Damaged,      // a part cannot be inflated or parsed
    TooLarge,     // the file or a part is above the bounds
};

struct Bounds {
    std::size_t maxFileBytes = 64u << 20;   // the workbook file itself
    std::size_t maxPartBytes = 128u << 20;  // one inflated part (sheet, shared strings)
    std::size_t maxSharedStrings = 4u << 20;
};

// A cell's 0-based row and its text (UTF-8). Return false to stop the reading.
using CellVisitor = std::function<bool(int row, const std::string& text)>;

// Visits every non-empty cell of the 0-based column in the first sheet, in sheet order.
ReadResult ForEachCellInColumn(const std::string& path, int column, const CellVisitor& visit,
                               const Bounds& bounds = Bounds(), std::string* why = nullptr);
// The same over a workbook already in memory.
ReadResult ForEachCellInColumnOfBytes(const std::string& bytes, int column, const CellVisitor& visit,
                                      const Bounds& bounds = Bounds(), std::string* why = nullptr);

// The 0-based column of a cell reference ("C12" -> 2, "AA1" -> 26); -1 when it has no letters
// or is beyond the sheet's last column (XFD).
int ColumnOfReference(const char* reference);
// The 0-based row of a cell reference ("C12" -> 11); -1 without a row number.
int RowOfReference(const char* reference);

const char* ResultName(ReadResult result);

}  // namespace Quillmead::Xlsx
