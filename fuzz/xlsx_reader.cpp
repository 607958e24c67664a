// The workbook reader on the input's bytes as an .xlsx file, with small bounds so that inflating
// parts stay cheap; and the one-pass scans of the shared strings and of a sheet on the input as
// either part, checked against reading the same part through a TinyXML-2 document. Oracles:
// every cell handed over has a row in the sheet's range; a read that says Ok or stops early
// never reports more cells than it visited; both readings of a part accept and refuse the same
// inputs and give the same strings and cells.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/xlsx/XlsxReader.h"
#include "platform/xlsx/XlsxStream.h"

namespace {

using namespace Quillmead::Xlsx;

const char* LocalName(const tinyxml2::XMLElement* e) {
    const char* name = e->Name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

const tinyxml2::XMLElement* Child(const tinyxml2::XMLElement* parent, const char* local) {
    for (auto* c = parent ? parent->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
        if (std::strcmp(LocalName(c), local) == 0) return c;
    return nullptr;
}

std::string StringItem(const tinyxml2::XMLElement* si) {
    std::string out;
    if (auto* t = Child(si, "t"); t && t->GetText()) out += DecodeEscapes(t->GetText());
    for (auto* r = si ? si->FirstChildElement() : nullptr; r; r = r->NextSiblingElement())
        if (std::strcmp(LocalName(r), "r") == 0)
            if (auto* t = Child(r, "t"); t && t->GetText()) out += DecodeEscapes(t->GetText());
    return out;
}

bool Parse(tinyxml2::XMLDocument& doc, const std::string& text) {
    return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

// The document reading of a shared-strings part.
ReadResult TreeSharedStrings(const std::string& text, std::size_t max, std::vector<std::string>& out) {
    tinyxml2::XMLDocument doc;
    if (!Parse(doc, text)) return ReadResult::Damaged;
    ReadResult result = ReadResult::Ok;
    for (auto* si = doc.RootElement()->FirstChildElement(); si; si = si->NextSiblingElement()) {
        if (std::strcmp(LocalName(si), "si") != 0) continue;
        if (out.size() >= max)
            result = ReadResult::TooLarge;
        else
            out.push_back(StringItem(si));
    }
    return result;
}

// The document reading of a sheet's column.
ReadResult TreeSheetColumn(const std::string& text, int column, const std::vector<std::string>& shared,
                           std::vector<ColumnCell>& cells) {
    tinyxml2::XMLDocument sheet;
    if (!Parse(sheet, text)) return ReadResult::Damaged;
    int rowIndex = -1;
    for (auto* row = Child(Child(sheet.RootElement(), "sheetData"), "row"); row;
         row = row->NextSiblingElement()) {
        if (std::strcmp(LocalName(row), "row") != 0) continue;
        const int stated = row->IntAttribute("r", 0);
        rowIndex = stated > 0 ? stated - 1 : rowIndex + 1;
        int cellIndex = -1;
        for (auto* c = row->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (std::strcmp(LocalName(c), "c") != 0) continue;
            const char* ref = c->Attribute("r");
            const int at = ref ? ColumnOfReference(ref) : cellIndex + 1;
            cellIndex = at;
            if (at != column) continue;
            const int cellRow = ref && RowOfReference(ref) >= 0 ? RowOfReference(ref) : rowIndex;
            const char* type = c->Attribute("t");
            std::string value;
            if (type && std::strcmp(type, "inlineStr") == 0) {
                value = StringItem(Child(c, "is"));
            } else if (auto* v = Child(c, "v"); v && v->GetText()) {
                value = v->GetText();
                if (type && std::strcmp(type, "s") == 0) {
                    char* end = nullptr;
                    const unsigned long i = std::strtoul(value.c_str(), &end, 10);
                    if (!end || *end || i >= shared.size()) return ReadResult::Damaged;
                    value = shared[i];
                }
            }
            if (!value.empty()) cells.push_back({cellRow, value});
        }
    }
    return ReadResult::Ok;
}

void CompareParts(const std::string& text) {
    std::vector<std::string> treeStrings;
    const ReadResult treeShared = TreeSharedStrings(text, 50, treeStrings);
    StringTable table;
    if (ScanSharedStrings(text, 50, table) != treeShared) std::abort();
    if (treeShared != ReadResult::Damaged) {
        if (table.Size() != treeStrings.size()) std::abort();
        for (std::size_t i = 0; i < treeStrings.size(); ++i)
            if (table.At(i) != treeStrings[i]) std::abort();
    }
    // The sheet against the strings the input held as a part, or a few of its own.
    std::vector<std::string> shared = treeStrings;
    StringTable sharedTable;
    if (treeShared == ReadResult::Damaged) {
        shared = {"zero", "", "two"};
        for (const std::string& s : shared) sharedTable.Add(s);
    } else {
        for (const std::string& s : shared) sharedTable.Add(s);
    }
    for (int column : {0, 2}) {
        std::vector<ColumnCell> tree, scan;
        const ReadResult treeSheet = TreeSheetColumn(text, column, shared, tree);
        if (ScanSheetColumn(text, column, sharedTable, scan) != treeSheet || scan != tree) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Bounds bounds;
    bounds.maxFileBytes = 1u << 20;
    bounds.maxPartBytes = 1u << 20;
    bounds.maxSharedStrings = 10000;
    for (int column : {0, 2}) {
        int cells = 0;
        ForEachCellInColumnOfBytes(
            bytes, column,
            [&](int row, const std::string& text) {
                if (row < 0 || row > 1048575 || text.empty()) std::abort();
                return ++cells < 1000;
            },
            bounds);
    }
    CompareParts(bytes);
    return 0;
}
