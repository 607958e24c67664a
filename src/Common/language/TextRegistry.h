#pragma once
// Every interface text the program looks up: section, key and built-in Chinese default. Each
// window library keeps a table per window class beside its code and hands its tables in with
// one registration function; the program's start-up calls them all before the first window.
// The shared section "String" (StringTexts) is always present and comes first.
//
// What the registry is for: the built-in pack (AppLanguage::WriteDefaultPack) is written from
// it, a loaded pack is checked against it (missing and unknown keys), and a caller may ask for a
// text by section and key alone. Call sites still pass their own default to AppLanguage.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

enum class TextForm : unsigned char {
    Plain,
    Columns,  // "name=width,..." column list: the same number of pairs, the same widths
    Filter,   // file-dialog filter "caption|pattern": the patterns after "|" unchanged
    List,     // "|"-separated list: the same number of items
    Font,     // a font family name for the script of the pack
};

struct TextEntry {
    const char* key;
    const char* text;
    TextForm form = TextForm::Plain;
};

struct TextTable {
    const char* section;
    const TextEntry* entries;
    std::size_t count;
};

template <std::size_t N>
constexpr TextTable MakeTextTable(const char* section, const TextEntry (&entries)[N]) {
    return TextTable{section, entries, N};
}

namespace TextRegistry {

// Adds a table (the arrays must live as long as the process). A section registered before is
// not added again; a table for it is logged as a fault of the program and ignored.
void Add(const TextTable& table);
void Add(std::initializer_list<TextTable> tables);

// The registered tables: "String" first, then by section name (case ignored).
std::vector<TextTable> Tables();
bool HasSection(const std::string& section);
// The entry of a key (section compared without regard to case); nullptr when none.
const TextEntry* Find(const std::string& section, const std::string& key);

}  // namespace TextRegistry
