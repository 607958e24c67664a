// The workbook reader against workbooks written by libxlsxwriter (shared strings, and inline
// strings in its constant-memory mode), a hand-made one with rich text and a relation to a
// renamed sheet, and broken ones: not a zip, a damaged part, a part inflating past the bound.

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/xlsx/XlsxReader.h"

namespace Quillmead::Xlsx {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class XlsxReader : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("vostrel_xlsx_"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A workbook whose first sheet holds the rows from A1 on; a second sheet is added to show it
    // is not read.
    std::string Write(const std::string& name, const Rows& rows, bool inlineStrings = false) {
        const std::string path = (dir / name).string();
        lxw_workbook_options options{};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = nullptr;
        lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Replies");
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           rows[r][c].c_str(), nullptr);
        lxw_worksheet* other = workbook_add_worksheet(book, "Other");
        worksheet_write_string(other, 0, 2, std::string(9000, 'o').c_str(), nullptr);
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }
    std::map<int, std::string> ColumnC(const std::string& path, ReadResult* result = nullptr,
                                       const Bounds& bounds = Bounds()) {
        std::map<int, std::string> cells;
        const ReadResult r = ForEachCellInColumn(
            path, 2,
            [&](int row, const std::string& text) {
                cells[row] = text;
                return true;
            },
            bounds);
        if (result) *result = r;
        return cells;
    }
    std::filesystem::path dir;
};

TEST_F(XlsxReader, ReadsColumnCOfTheFirstSheetWithSharedAndInlineStrings) {
    const Rows rows = {{"目录", "标题", "内容", "备注"},
                       {"a", "b", "你好 & <welcome>", "ignored"},
                       {},
                       {"", "", std::string(5001, 'x'), ""},
                       {"", "", "", "only D"}};
    for (bool inlineStrings : {false, true}) {
        ReadResult result = ReadResult::Damaged;
        const auto cells =
            ColumnC(Write(inlineStrings ? "inline.xlsx" : "shared.xlsx", rows, inlineStrings), &result);
        EXPECT_EQ(result, ReadResult::Ok) << inlineStrings;
        const std::map<int, std::string> expected = {
            {0, "内容"}, {1, "你好 & <welcome>"}, {3, std::string(5001, 'x')}};
        EXPECT_EQ(cells, expected) << inlineStrings;
    }
}

TEST_F(XlsxReader, StopsWhenTheVisitorSaysSo) {
    const std::string path = Write("stop.xlsx", {{"", "", "one"}, {"", "", "two"}, {"", "", "three"}});
    std::vector<std::string> seen;
    EXPECT_EQ(ForEachCellInColumn(path, 2,
                                  [&](int, const std::string& text) {
                                      seen.push_back(text);
                                      return seen.size() < 2;
                                  }),
              ReadResult::Ok);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

// A stored (uncompressed) zip of the given parts, written by hand.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string out, central;
    auto le16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    auto le32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    for (const auto& [name, data] : parts) {
        const uint32_t crc =
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        const uint32_t offset = static_cast<uint32_t>(out.size());
        le32(out, 0x04034b50);
        le16(out, 10), le16(out, 0), le16(out, 0), le16(out, 0), le16(out, 0);
        le32(out, crc), le32(out, static_cast<uint32_t>(data.size())),
            le32(out, static_cast<uint32_t>(data.size()));
        le16(out, static_cast<uint16_t>(name.size())), le16(out, 0);
        out += name + data;
        le32(central, 0x02014b50);
        le16(central, 20), le16(central, 10), le16(central, 0), le16(central, 0), le16(central, 0),
            le16(central, 0);
        le32(central, crc), le32(central, static_cast<uint32_t>(data.size())),
            le32(central, static_cast<uint32_t>(data.size()));
        le16(central, static_cast<uint16_t>(name.size())), le16(central, 0), le16(central, 0),
            le16(central, 0), le16(central, 0);
        le32(central, 0), le32(central, offset);
        central += name;
    }
    const uint32_t at = static_cast<uint32_t>(out.size());
    out += central;
    le32(out, 0x06054b50);
    le16(out, 0), le16(out, 0), le16(out, static_cast<uint16_t>(parts.size())),
        le16(out, static_cast<uint16_t>(parts.size()));
    le32(out, static_cast<uint32_t>(central.size())), le32(out, at);
    le16(out, 0);
    return out;
}

const char* kWorkbook =
    "<workbook xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
    "<sheets><sheet name='S' sheetId='1' r:id='rId7'/></sheets></workbook>";
const char* kRels = "<Relationships><Relationship Id='rId7' Target='worksheets/data.xml'/></Relationships>";

TEST_F(XlsxReader, FollowsTheRelationAndReadsRichTextAndUnnumberedCells) {
    const std::string sheet =
        "<x:worksheet xmlns:x='main'><x:sheetData>"
        "<x:row r='2'><x:c r='C2' t='s'><x:v>0</x:v></x:c></x:row>"
        "<x:row><x:c/><x:c/><x:c "
        "t='inlineStr'><x:is><x:r><x:t>in</x:t></x:r><x:r><x:t>line</x:t></x:r></x:is></x:c>"
        "</x:row><x:row r='9'><x:c r='C9'><x:v>42</x:v></x:c><x:c r='D9' t='s'><x:v>0</x:v></x:c></x:row>"
        "<x:row r='10'><x:c r='C10' t='s'><x:v>1</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>";
    const std::string strings =
        "<sst><si><r><t>rich </t></r><r><t>text</t></r><rPh><t>ignored</t></rPh></si>"
        // A carriage return as the workbook escapes it, and an escaped "_x".
        "<si><t>a_x000D_b_x005F_x0041_</t></si></sst>";
    std::map<int, std::string> cells;
    EXPECT_EQ(ForEachCellInColumnOfBytes(StoredZip({{"xl/workbook.xml", kWorkbook},
                                                    {"xl/_rels/workbook.xml.rels", kRels},
                                                    {"xl/sharedStrings.xml", strings},
                                                    {"xl/worksheets/data.xml", sheet}}),
                                         2,
                                         [&](int row, const std::string& text) {
                                             cells[row] = text;
                                             return true;
                                         }),
              ReadResult::Ok);
    EXPECT_EQ(cells,
              (std::map<int, std::string>{{1, "rich text"}, {2, "inline"}, {8, "42"}, {9, "a\rb_x0041_"}}));
}

TEST_F(XlsxReader, BrokenWorkbooksAreReportedNotTrusted) {
    const std::string goodSheet =
        "<worksheet><sheetData><row r='1'><c r='C1' t='s'><v>0</v></c></row></sheetData></worksheet>";
    struct Case {
        const char* what;
        std::string bytes;
        ReadResult expected;
        Bounds bounds;
    } cases[] = {
        {"not a zip", "PK\x03\x04 this is no workbook", ReadResult::NotWorkbook, {}},
        {"an .xls file",
         std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
         ReadResult::NotWorkbook,
         {}},
        {"no workbook part",
         StoredZip({{"xl/worksheets/sheet1.xml", goodSheet}}),
         ReadResult::NotWorkbook,
         {}},
        {"no sheet",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
         ReadResult::NotWorkbook,
         {}},
        {"sheet not XML",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row"}}),
         ReadResult::Damaged,
         {}},
        {"string index beyond the table",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/worksheets/sheet1.xml", goodSheet}}),
         ReadResult::Damaged,
         {}},
        {"relation out of the package",
         StoredZip({{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels",
                     "<Relationships><Relationship Id='rId7' Target='../../etc/passwd'/></Relationships>"},
                    {"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"},
                    {"xl/worksheets/sheet1.xml", goodSheet}}),
         ReadResult::Ok,
         {}},
        {"shared strings not XML, whatever the sheet",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/sharedStrings.xml", "<sst><si><t>a</t></si>"}}),
         ReadResult::Damaged,
         {}},
        {"more shared strings than the bound, before a sheet part above it",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/sharedStrings.xml", "<sst><si><t>a</t></si><si><t>b</t></si></sst>"},
                    {"xl/worksheets/sheet1.xml", goodSheet + std::string(5000, ' ')}}),
         ReadResult::TooLarge, Bounds{64u << 20, 4096, 1}},
        {"missing sheet part",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"}}),
         ReadResult::Damaged,
         {}},
        {"part above the bound",
         StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                    {"xl/worksheets/sheet1.xml", goodSheet + std::string(5000, ' ')}}),
         ReadResult::TooLarge, Bounds{64u << 20, 4096, 1000}},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ForEachCellInColumnOfBytes(
                      c.bytes, 2, [](int, const std::string&) { return true; }, c.bounds, &why),
                  c.expected)
            << c.what << " (" << why << ")";
    }
    // A workbook part damaged inside the zip: its checksum no longer matches.
    std::string bytes = StoredZip({{"xl/workbook.xml", "<workbook><sheets><sheet/></sheets></workbook>"},
                                   {"xl/worksheets/sheet1.xml", goodSheet}});
    bytes[bytes.find("<worksheet>") + 2] = 'W';
    EXPECT_EQ(ForEachCellInColumnOfBytes(bytes, 2, [](int, const std::string&) { return true; }),
              ReadResult::Damaged);
    EXPECT_EQ(
        ForEachCellInColumn((dir / "missing.xlsx").string(), 2, [](int, const std::string&) { return true; }),
        ReadResult::NotFound);
}

TEST_F(XlsxReader, ASheetBrokenFurtherDownHandsOverNothing) {
    const std::string workbook = "<workbook><sheets><sheet/></sheets></workbook>";
    const std::string strings = "<sst><si><t>first</t></si></sst>";
    struct Case {
        const char* what;
        std::string sheet;
        ReadResult expected;
        std::vector<std::string> seen;
    } cases[] = {
        {"broken after a good cell",
         "<worksheet><sheetData><row><c r='C1' t='s'><v>0</v></c></row><row><c "
         "r='C2'><v>x</v></c></sheetData>",
         ReadResult::Damaged,
         {}},
        {"a bad index after a good cell",
         "<worksheet><sheetData><row><c r='C1' t='s'><v>0</v></c><c r='C2' t='s'><v>1</v></c>"
         "<c r='C3'><v>after</v></c></row></sheetData></worksheet>",
         ReadResult::Damaged,
         {"first"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        const std::string bytes = StoredZip({{"xl/workbook.xml", workbook},
                                             {"xl/sharedStrings.xml", strings},
                                             {"xl/worksheets/sheet1.xml", c.sheet}});
        EXPECT_EQ(ForEachCellInColumnOfBytes(bytes, 2,
                                             [&](int, const std::string& text) {
                                                 seen.push_back(text);
                                                 return true;
                                             }),
                  c.expected)
            << c.what;
        EXPECT_EQ(seen, c.seen) << c.what;
    }
}

// Readings one after the other on a thread: a short or cut-off sheet after a long one reads as
// it reads alone, nothing of the one before.
TEST_F(XlsxReader, ASheetAfterALongerOneReadsOnlyItself) {
    Rows rows(3000, {"", "", std::string(300, 'l')});
    const std::string longer = Write("longer.xlsx", rows);
    const std::string workbook = "<workbook><sheets><sheet/></sheets></workbook>";
    const std::string strings = "<sst><si><t>first</t></si></sst>";
    const std::string whole = StoredZip({{"xl/workbook.xml", workbook},
                                         {"xl/sharedStrings.xml", strings},
                                         {"xl/worksheets/sheet1.xml",
                                          "<worksheet><sheetData><row><c r='C1' t='s'><v>0</v></c></row>"
                                          "</sheetData></worksheet>"}});
    const std::string cut = StoredZip(
        {{"xl/workbook.xml", workbook},
         {"xl/sharedStrings.xml", strings},
         {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c r='C1' t='s'><v>0</v></c></row>"}});
    const std::string noStrings = StoredZip(
        {{"xl/workbook.xml", workbook},
         {"xl/worksheets/sheet1.xml",
          "<worksheet><sheetData><row><c r='C1' t='s'><v>0</v></c></row></sheetData></worksheet>"}});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ColumnC(longer).size(), rows.size());
        std::vector<std::string> seen;
        const auto collect = [&](int, const std::string& text) {
            seen.push_back(text);
            return true;
        };
        EXPECT_EQ(ForEachCellInColumnOfBytes(whole, 2, collect), ReadResult::Ok);
        EXPECT_EQ(seen, std::vector<std::string>{"first"});
        EXPECT_EQ(ColumnC(longer).size(), rows.size());
        seen.clear();
        EXPECT_EQ(ForEachCellInColumnOfBytes(cut, 2, collect), ReadResult::Damaged);
        EXPECT_TRUE(seen.empty());
        // The strings of the reading before are not this workbook's, which has none.
        EXPECT_EQ(ForEachCellInColumnOfBytes(whole, 2, collect), ReadResult::Ok);
        EXPECT_EQ(ForEachCellInColumnOfBytes(noStrings, 2, collect), ReadResult::Damaged);
        EXPECT_EQ(seen, std::vector<std::string>{"first"});
        // A reading from inside the visitor of another leaves the outer one's cells alone.
        seen.clear();
        EXPECT_EQ(ForEachCellInColumnOfBytes(whole, 2,
                                             [&](int row, const std::string& text) {
                                                 EXPECT_EQ(ColumnC(longer).size(), rows.size());
                                                 return collect(row, text);
                                             }),
                  ReadResult::Ok);
        EXPECT_EQ(seen, std::vector<std::string>{"first"});
    }
}

TEST_F(XlsxReader, APartInflatingPastTheBoundStops) {
    // 8 MB of one repeated row compresses to little; the reader stops at the bound, whatever the
    // zip's header claims.
    Rows rows(20000, {"", "", std::string(400, 'z')});
    const std::string path = Write("big.xlsx", rows);
    EXPECT_LT(std::filesystem::file_size(path), 2u << 20);
    ReadResult result = ReadResult::Ok;
    ColumnC(path, &result, Bounds{64u << 20, 1u << 20, 1000});
    EXPECT_EQ(result, ReadResult::TooLarge);
}

TEST(XlsxReference, ColumnsAndRowsOfReferences) {
    struct Case {
        const char* ref;
        int column, row;
    } cases[] = {
        {"A1", 0, 0},        {"C12", 2, 11},   {"Z3", 25, 2},  {"AA1", 26, 0}, {"XFD1048576", 16383, 1048575},
        {"XFE1", -1, 0},     {"AAAA1", -1, 0}, {"12", -1, 11}, {"C", 2, -1},   {"C0", 2, -1},
        {"C1048577", 2, -1}, {"c5", -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnOfReference(c.ref), c.column) << c.ref;
        EXPECT_EQ(RowOfReference(c.ref), c.row) << c.ref;
    }
}

}  // namespace
}  // namespace Quillmead::Xlsx
