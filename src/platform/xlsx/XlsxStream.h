#pragma once
// The shared strings and the sheet of a workbook read in one pass over their XML each, without
// building a document tree. The scan accepts and refuses exactly what the TinyXML-2 document
// parser accepts and refuses, and gives the texts that parser's tree would give (line ends,
// entities, character references, first-child texts), so that a sheet reads the same either way.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xlsx/XlsxReader.h"

namespace Quillmead::Xlsx {

// The shared-string table. A plain text is kept as a view into the part's XML, which must
// outlive the table; others are held in the table's own buffer.
class StringTable {
public:
    void Add(std::string_view text) {
        m_entries.push_back({nullptr, m_own.size(), text.size()});
        m_own.append(text);
    }
    void AddView(std::string_view text) { m_entries.push_back({text.data(), 0, text.size()}); }
    std::size_t Size() const { return m_entries.size(); }
    // Empties the table and keeps its room.
    void Clear() {
        m_own.clear();
        m_entries.clear();
    }
    // The bytes of room the table holds.
    std::size_t Room() const { return m_own.capacity() + m_entries.capacity() * sizeof(Entry); }
    std::string_view At(std::size_t i) const {
        const Entry& e = m_entries[i];
        return e.view ? std::string_view(e.view, e.size) : std::string_view(m_own).substr(e.at, e.size);
    }

private:
    struct Entry {
        const char* view;
        std::size_t at;
        std::size_t size;
    };
    std::string m_own;
    std::vector<Entry> m_entries;
};

struct ColumnCell {
    int row = 0;
    std::string text;
    bool operator==(const ColumnCell&) const = default;
};

// The string items of a shared-strings part (which the table may refer to). Damaged when it is not XML,
// TooLarge when it holds more than maxStrings items.
ReadResult ScanSharedStrings(const std::string& xml, std::size_t maxStrings, StringTable& out);

// The non-empty cells of the 0-based column of a sheet part, in sheet order. Damaged without
// cells when the part is not XML; Damaged with the cells before it when a cell names a shared
// string beyond the table.
ReadResult ScanSheetColumn(const std::string& xml, int column, const StringTable& shared,
                           std::vector<ColumnCell>& cells, std::string* why = nullptr);

// A cell of a sheet before its shared string is looked up.
struct SheetCell {
    static constexpr std::size_t kText = static_cast<std::size_t>(-1);      // text holds the value
    static constexpr std::size_t kBadIndex = static_cast<std::size_t>(-2);  // names no string at all
    static constexpr std::size_t kMaxIndex = std::size_t{1} << 40;
    int row = 0;
    std::string text;
    std::size_t index = kText;  // else the shared string's index
};

// The cells of the column of a sheet part that hold a text or a shared index, in sheet order,
// up to and with the first bad index. Damaged without cells when the part is not XML.
ReadResult ScanSheetCells(const std::string& xml, int column, std::vector<SheetCell>& cells);
// The non-empty texts of scanned cells; Damaged with the texts before it when a cell names a
// string beyond the table. Moves the cells' texts out.
ReadResult ResolveCells(std::vector<SheetCell>& cells, const StringTable& shared,
                        std::vector<ColumnCell>& out, std::string* why = nullptr);

// Workbook texts write characters XML cannot hold (a carriage return, other controls) as
// "_xHHHH_", and a literal "_x" as "_x005F_x".
std::string DecodeEscapes(const char* text);

}  // namespace Quillmead::Xlsx
