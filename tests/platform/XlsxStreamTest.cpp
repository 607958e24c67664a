// The one-pass reading of sheets and shared strings over tricky parts: each case gives the cells
// or strings expected, and whether TinyXML-2 accepts the part as a document, which the scan must
// match exactly.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

#include "platform/xlsx/XlsxStream.h"

namespace Quillmead::Xlsx {
namespace {

bool TreeAccepts(const std::string& text) {
    tinyxml2::XMLDocument doc;
    return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

std::string Nested(int levels) {
    std::string out;
    for (int i = 0; i < levels; ++i) out += "<d>";
    for (int i = 0; i < levels; ++i) out += "</d>";
    return out;
}

std::string Sheet(const std::string& rows) {
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

TEST(XlsxStream, SheetCellsReadAsTheDocumentReadsThem) {
    StringTable shared;
    for (const char* s : {"zero", "", "two"}) shared.Add(s);
    struct Case {
        const char* what;
        std::string xml;
        ReadResult result;
        std::vector<ColumnCell> cells;
    } cases[] = {
        {"inline string with rich runs",
         Sheet("<row r='3'><c r='C3' t='inlineStr'><is><r><t>b</t></r><t>a</t><r><t>c</t><t>no</t></r>"
               "<rPh><t>no</t></rPh></is></c></row>"),
         ReadResult::Ok,
         {{2, "abc"}}},
        {"entities and character references",
         Sheet("<row><c r='C1' "
               "t='inlineStr'><is><t>&lt;&amp;&#x4E2D;&#20013;&quot;&apos;&gt;</t></is></c></row>"),
         ReadResult::Ok,
         {{0, "<&\xE4\xB8\xAD\xE4\xB8\xAD\"'>"}}},
        {"an unknown entity left the way the document leaves it",
         Sheet("<row><c r='C1'><v>&foo;</v></c><c r='C2'><v>&amp;&foo;</v></c></row>"),
         ReadResult::Ok,
         {{0, "&foo;"}, {1, "&afoo;"}}},
        {"CDATA kept as written, line ends made LF",
         Sheet("<row><c r='C1'><v><![CDATA[a&amp;<b>]]></v></c><c r='C2'><v>x\r\ny\rz</v></c></row>"),
         ReadResult::Ok,
         {{0, "a&amp;<b>"}, {1, "x\ny\nz"}}},
        {"escapes decoded in strings, not in values",
         Sheet("<row><c r='C1' t='inlineStr'><is><t>a_x000D_b_x005F_x0041_</t></is></c>"
               "<c r='C2'><v>a_x000D_</v></c></row>"),
         ReadResult::Ok,
         {{0, "a\rb_x0041_"}, {1, "a_x000D_"}}},
        {"attributes in odd order and quotes, a reference through an entity",
         Sheet("<row><c s='1' t=\"s\" r='C4'><v>2</v></c><c t='s' r='&#67;5'><v>0</v></c></row>"),
         ReadResult::Ok,
         {{3, "two"}, {4, "zero"}}},
        {"self-closing and unnumbered cells and rows",
         Sheet("<row r='2'><c r='A2'/><c/><c><v>x</v></c></row><row><c/><c/><c t='n'><v>1</v></c></row>"
               "<row r='junk'/><row><c/><c/><c><v>y</v></c><c><v>d</v></c></row>"),
         ReadResult::Ok,
         {{1, "x"}, {2, "1"}, {4, "y"}}},
        {"prefixed names, the first sheetData only",
         "<x:worksheet xmlns:x='m'><x:sheetData><x:row><x:c r='C1'><x:v>p</x:v></x:c></x:row></x:sheetData>"
         "<sheetData><row><c r='C1'><v>second</v></c></row></sheetData></x:worksheet>",
         ReadResult::Ok,
         {{0, "p"}}},
        {"a comment before a value's text (the text is still the first), an empty shared string",
         Sheet(
             "<row><c r='C1'><v><!--c-->5</v></c><c r='C2' t='s'><v>1</v></c><c r='C3'><v> 7 </v></c></row>"),
         ReadResult::Ok,
         {{0, "5"}, {2, " 7 "}}},
        {"a value whose first child is an element is no text",
         Sheet("<row><c r='C1'><v><x/>5</v></c></row>"),
         ReadResult::Ok,
         {}},
        {"a shared index beyond the table, after one good cell",
         Sheet("<row><c r='C1'><v>kept</v></c><c r='C2' t='s'><v>3</v></c><c r='C3'><v>later</v></c></row>"),
         ReadResult::Damaged,
         {{0, "kept"}}},
        {"a shared index that is no number",
         Sheet("<row><c r='C1' t='s'><v>1x</v></c></row>"),
         ReadResult::Damaged,
         {}},
        {"a stray end tag after the top element ends the part",
         Sheet("<row><c r='C1'><v>a</v></c></row>") + "</other><broken",
         ReadResult::Ok,
         {{0, "a"}}},
        {"declarations, a comment and a BOM before the top element",
         "\xEF\xBB\xBF<?xml version='1.0'?><?other?><!--c--><!DOCTYPE x>" +
             Sheet("<row><c r='C1'><v>a</v></c></row>"),
         ReadResult::Ok,
         {{0, "a"}}},
        {"mismatched end tag", Sheet("<row><c r='C1'><v>a</x></c></row>"), ReadResult::Damaged, {}},
        {"unclosed element",
         "<worksheet><sheetData><row><c r='C1'><v>a</v></c></row>",
         ReadResult::Damaged,
         {}},
        {"duplicate attribute", Sheet("<row><c r='C1' r='C2'><v>a</v></c></row>"), ReadResult::Damaged, {}},
        {"text after the top element", Sheet("") + "tail", ReadResult::Damaged, {}},
        {"a declaration after an element", Sheet("") + "<?xml?>", ReadResult::Damaged, {}},
        {"an unterminated comment", Sheet("<!-- row"), ReadResult::Damaged, {}},
        {"an unquoted attribute", Sheet("<row r=1/>"), ReadResult::Damaged, {}},
        {"nesting past the document's limit", Sheet(Nested(120)), ReadResult::Damaged, {}},
        {"nesting within the document's limit",
         Sheet("<row><c r='C1'><v>a</v></c></row>" + Nested(90)),
         ReadResult::Ok,
         {{0, "a"}}},
        {"nothing at all", "", ReadResult::Damaged, {}},
        {"only a comment", "<!-- -->", ReadResult::Damaged, {}},
    };
    for (const Case& c : cases) {
        std::vector<ColumnCell> cells;
        EXPECT_EQ(ScanSheetColumn(c.xml, 2, shared, cells), c.result) << c.what;
        EXPECT_EQ(cells, c.cells) << c.what;
        // Damaged with cells, or by a bad index, is a well-formed part.
        const bool wellFormed =
            c.result == ReadResult::Ok || !c.cells.empty() || c.xml.find("t='s'><v>1x") != std::string::npos;
        EXPECT_EQ(TreeAccepts(c.xml), wellFormed) << c.what;
    }
}

TEST(XlsxStream, SharedStringsReadAsTheDocumentReadsThem) {
    struct Case {
        const char* what;
        std::string xml;
        ReadResult result;
        std::vector<std::string> strings;
        std::size_t bound = 10;
    } cases[] = {
        {"plain, rich and phonetic items",
         "<sst><si><t>plain</t></si><si><r><rPr/><t>ri</t></r><r><t xml:space='preserve'> ch</t></r>"
         "<rPh><t>no</t></rPh></si><other><t>no</t></other><si/></sst>",
         ReadResult::Ok,
         {"plain", "ri ch", ""}},
        {"the item's own text before its runs, CDATA, escapes",
         "<x:sst xmlns:x='m'><x:si><x:r><x:t>b</x:t></x:r><x:t>a_x000A_</x:t></x:si>"
         "<si><t><![CDATA[<&amp;>]]></t></si><si><t>&#0;cut</t></si></x:sst>",
         ReadResult::Ok,
         {"a\nb", "<&amp;>", ""}},
        {"more items than the bound",
         "<sst><si><t>1</t></si><si><t>2</t></si><si><t>3</t></si></sst>",
         ReadResult::TooLarge,
         {"1", "2"},
         2},
        {"comments before an item's text are passed over",
         "<sst><si><t><!--a<!-->x</t></si><si><t><!--1--><!--2-->y</t></si></sst>",
         ReadResult::Ok,
         {"x", "y"}},
        {"not XML", "<sst><si><t>1</t></si>", ReadResult::Damaged, {}},
    };
    for (const Case& c : cases) {
        StringTable table;
        EXPECT_EQ(ScanSharedStrings(c.xml, c.bound, table), c.result) << c.what;
        std::vector<std::string> strings;
        for (std::size_t i = 0; i < table.Size(); ++i) strings.emplace_back(table.At(i));
        EXPECT_EQ(strings, c.strings) << c.what;
        EXPECT_EQ(TreeAccepts(c.xml), c.result != ReadResult::Damaged) << c.what;
    }
}

}  // namespace
}  // namespace Quillmead::Xlsx
