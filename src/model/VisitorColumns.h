#pragma once
// The visitor list's columns, also the vocabulary of the queue sort, as the column table
// (Common/language/VisitorColumnTable.h) lists them. Each caption is the language text of
// section "String" under its key, with a Chinese default; all are resolved together on first
// use in each interface language. Every module that names a column uses these, never a copy of
// the text.

#include <string>
#include <string_view>
#include <vector>

#include "Common/language/VisitorColumnTable.h"

namespace Quillmead::Vostrel {

#define VOSTREL_VISITOR_COLUMN_NAME(name, key, caption, width, search) name,
// In the order of the column table.
enum class VisitorColumn : int { VOSTREL_VISITOR_COLUMNS(VOSTREL_VISITOR_COLUMN_NAME) Count };
#undef VOSTREL_VISITOR_COLUMN_NAME

// What the visitor list's search does with a column.
enum class ColumnSearch : unsigned char {
    Unsearched,  // skipped
    Searched,    // read; a match is not marked in the cell
    Marked,      // read; a match is marked in the cell
};

const std::string& VisitorColumnCaption(VisitorColumn column);
// The first column, in table order, whose caption equals the text exactly; Count when none.
VisitorColumn FindVisitorColumn(std::string_view caption);

// The captions read from the language pack now, in table order (what VisitorColumnCaption
// gives after its first use in that language).
std::vector<std::string> ResolveVisitorColumnCaptions();

// Language key and built-in default of a column.
const char* VisitorColumnKey(VisitorColumn column);
const char* VisitorColumnDefault(VisitorColumn column);
// What the search does with a column; Unsearched for Count.
ColumnSearch VisitorColumnSearch(VisitorColumn column);

}  // namespace Quillmead::Vostrel
