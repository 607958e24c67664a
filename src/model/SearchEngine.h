#pragma once
// The process-wide table of known search engines: a visitor's arrival source shown as a name
// and as a picture of the visitor list's image list.

#include <map>
#include <string>

namespace Quillmead::Vostrel {

struct SearchEngineItem {
    std::string icon;  // grid markup <IMG src="idx:N"align="center">
    std::string name;  // display name, a language text
};

using SearchEngineTable = std::map<std::string, SearchEngineItem>;

// Empties the table and enters the 22 engines, names in the language then loaded.
void InitSearchEngineTable();
// Exact (case-sensitive) lookup; null when the table has no row for the engine.
const SearchEngineItem* FindSearchEngine(const std::string& key);
const SearchEngineTable& GetSearchEngineTable();

}  // namespace Quillmead::Vostrel
