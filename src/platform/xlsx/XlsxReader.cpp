#include "platform/xlsx/XlsxReader.h"

#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <thread>
#include <vector>

#include "platform/xlsx/XlsxStream.h"

namespace Quillmead::Xlsx {

namespace {

// Buffers of a thread kept from one reading to the next: fresh ones of some megabytes cost more
// in page faults (and in giving them back) than the scans of them. Only modest ones are kept.
constexpr std::size_t kKeptBytes = 16u << 20;

inline std::size_t Room(const std::string& s) {
    return s.capacity();
}
inline std::size_t Room(const StringTable& t) {
    return t.Room();
}
template <typename T>
std::size_t Room(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
inline void Empty(std::string& s) {
    s.clear();
}
inline void Empty(StringTable& t) {
    t.Clear();
}
template <typename T>
void Empty(std::vector<T>& v) {
    v.clear();
}

// Holds the kept buffer while a reading uses it, and puts it back emptied afterwards.
template <typename T>
class Kept {
public:
    explicit Kept(T& home) : value(std::move(home)), m_home(home) {}
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() {
        if (Room(value) > kKeptBytes) return;
        Empty(value);
        m_home = std::move(value);
    }
    T value;

private:
    T& m_home;
};

// A read-only zip stream over a buffer, for minizip.
struct MemoryStream {
    const std::string* bytes = nullptr;
    ZPOS64_T at = 0;
};

voidpf MemOpen(voidpf opaque, const void*, int) {
    auto* s = static_cast<MemoryStream*>(opaque);
    s->at = 0;
    return s;
}
uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    const ZPOS64_T left = s->at < s->bytes->size() ? s->bytes->size() - s->at : 0;
    const uLong n = static_cast<uLong>(std::min<ZPOS64_T>(left, size));
    if (n) std::memcpy(buf, s->bytes->data() + s->at, n);
    s->at += n;
    return n;
}
uLong MemWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T MemTell(voidpf, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->at;
}
long MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = s->at;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = s->bytes->size();
            break;
        default:
            break;
    }
    const ZPOS64_T to = base + offset;
    if (to > s->bytes->size()) return -1;
    s->at = to;
    return 0;
}
int MemClose(voidpf, voidpf) {
    return 0;
}
int MemError(voidpf, voidpf) {
    return 0;
}

class Zip {
public:
    explicit Zip(const std::string& bytes) {
        m_stream.bytes = &bytes;
        zlib_filefunc64_def f{};
        f.zopen64_file = MemOpen;
        f.zread_file = MemRead;
        f.zwrite_file = MemWrite;
        f.ztell64_file = MemTell;
        f.zseek64_file = MemSeek;
        f.zclose_file = MemClose;
        f.zerror_file = MemError;
        f.opaque = &m_stream;
        m_zip = unzOpen2_64("workbook", &f);
    }
    ~Zip() {
        if (m_zip) unzClose(m_zip);
    }
    bool IsOpen() const { return m_zip != nullptr; }

    // The inflated part; NotWorkbook when it is missing.
    ReadResult Read(const std::string& name, std::size_t limit, std::string& out) {
        out.clear();
        if (unzLocateFile(m_zip, name.c_str(), 0) != UNZ_OK) return ReadResult::NotWorkbook;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return ReadResult::Damaged;
        if (info.uncompressed_size > limit) return ReadResult::TooLarge;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) return ReadResult::Damaged;
        // Inflate straight into the part's buffer, sized by the stated size as far as deflate
        // could produce it from the stored bytes; one spare byte shows data past the bound.
        const std::size_t plausible = static_cast<std::size_t>(
            std::min<ZPOS64_T>(info.uncompressed_size, info.compressed_size * 1032 + 1024));
        out.resize(std::min(plausible, limit) + 1);
        std::size_t length = 0;
        ReadResult result = ReadResult::Ok;
        for (;;) {
            if (length == out.size()) out.resize(std::min(out.size() * 2, limit + 1));
            const std::size_t room = std::min<std::size_t>(out.size() - length, 1u << 30);
            const int n = unzReadCurrentFile(m_zip, out.data() + length, static_cast<unsigned>(room));
            if (n < 0) {
                result = ReadResult::Damaged;
                break;
            }
            if (n == 0) break;
            length += static_cast<std::size_t>(n);
            // The stated size may lie: the bound holds for what actually inflates.
            if (length > limit) {
                result = ReadResult::TooLarge;
                break;
            }
        }
        out.resize(std::min(length, limit));
        // A wrong checksum shows here.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK && result == ReadResult::Ok) result = ReadResult::Damaged;
        return result;
    }

private:
    MemoryStream m_stream;
    unzFile m_zip = nullptr;
};

bool Parse(tinyxml2::XMLDocument& doc, const std::string& text) {
    return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

// Elements match by local name: writers differ in their namespace prefixes.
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

template <typename F>
void Children(const tinyxml2::XMLElement* parent, const char* local, F each) {
    for (auto* c = parent ? parent->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
        if (std::strcmp(LocalName(c), local) == 0) each(c);
}

// The first sheet's part name, by the workbook's first sheet and its relation.
ReadResult FirstSheetPart(Zip& zip, const Bounds& bounds, std::string& part, std::string* why) {
    std::string text;
    ReadResult r = zip.Read("xl/workbook.xml", bounds.maxPartBytes, text);
    if (r != ReadResult::Ok) {
        if (why) *why = "workbook part";
        return r;
    }
    tinyxml2::XMLDocument workbook;
    if (!Parse(workbook, text)) {
        if (why) *why = "workbook not XML";
        return ReadResult::Damaged;
    }
    const auto* sheet = Child(Child(workbook.RootElement(), "sheets"), "sheet");
    if (!sheet) {
        if (why) *why = "no sheet";
        return ReadResult::NotWorkbook;
    }
    const char* rid = nullptr;
    for (auto* a = sheet->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        const char* colon = std::strrchr(name, ':');
        if (colon && std::strcmp(colon + 1, "id") == 0) rid = a->Value();
    }
    part = "xl/worksheets/sheet1.xml";
    if (!rid) return ReadResult::Ok;
    if (zip.Read("xl/_rels/workbook.xml.rels", bounds.maxPartBytes, text) != ReadResult::Ok)
        return ReadResult::Ok;
    tinyxml2::XMLDocument rels;
    if (!Parse(rels, text)) return ReadResult::Ok;
    Children(rels.RootElement(), "Relationship", [&](const tinyxml2::XMLElement* rel) {
        const char* id = rel->Attribute("Id");
        const char* target = rel->Attribute("Target");
        if (!id || !target || std::strcmp(id, rid) != 0) return;
        std::string t = target;
        // Targets are relative to xl/ unless absolute; nothing may climb out of the package.
        if (t.find("..") != std::string::npos || t.empty()) return;
        part = t[0] == '/' ? t.substr(1) : "xl/" + t;
    });
    return ReadResult::Ok;
}

// The table refers into text, which must outlive it.
ReadResult SharedStrings(Zip& zip, const Bounds& bounds, std::string& text, StringTable& out,
                         std::string* why) {
    const ReadResult r = zip.Read("xl/sharedStrings.xml", bounds.maxPartBytes, text);
    if (r == ReadResult::NotWorkbook) return ReadResult::Ok;  // a workbook without strings
    if (r != ReadResult::Ok) {
        if (why) *why = "shared strings part";
        return r;
    }
    const ReadResult scanned = ScanSharedStrings(text, bounds.maxSharedStrings, out);
    if (scanned == ReadResult::Damaged && why) *why = "shared strings not XML";
    return scanned;
}

}  // namespace

int ColumnOfReference(const char* reference) {
    if (!reference) return -1;
    int column = 0;
    int letters = 0;
    for (const char* p = reference; *p; ++p) {
        const char c = *p;
        if (c >= 'A' && c <= 'Z') {
            if (++letters > 3) return -1;
            column = column * 26 + (c - 'A' + 1);
        } else {
            break;
        }
    }
    if (letters == 0 || column > 16384) return -1;
    return column - 1;
}

int RowOfReference(const char* reference) {
    if (!reference) return -1;
    const char* p = reference;
    while (*p >= 'A' && *p <= 'Z') ++p;
    if (*p < '1' || *p > '9') return -1;
    long row = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > 1048576) return -1;
    }
    return *p ? -1 : static_cast<int>(row - 1);
}

namespace {

// The shared strings from a reader of their own; a failure of any kind is a result, never thrown.
ReadResult ReadSharedStringsAside(const std::string& bytes, const Bounds& bounds, std::string& sharedText,
                                  StringTable& shared, std::string& sharedWhy) {
    ReadResult sharedResult = ReadResult::Ok;
    try {
        Zip own(bytes);
        sharedResult = own.IsOpen() ? SharedStrings(own, bounds, sharedText, shared, &sharedWhy)
                                    : ReadResult::NotWorkbook;
    } catch (const std::bad_alloc&) {
        sharedResult = ReadResult::TooLarge;
        sharedWhy = "shared strings part";
    } catch (...) {
        sharedResult = ReadResult::Damaged;
        sharedWhy = "shared strings part";
    }
    return sharedResult;
}

// The checked cells to the visitor, in order, until it says stop. One buffer carries the shared
// texts to the visitor.
ReadResult HandOverCells(const std::vector<SheetCell>& scanned, const StringTable& shared,
                         const CellVisitor& visit, std::string* why) {
    std::string value;
    for (const SheetCell& cell : scanned) {
        if (cell.index == SheetCell::kText) {
            if (!visit(cell.row, cell.text)) return ReadResult::Ok;
            continue;
        }
        if (cell.index >= shared.Size()) {
            if (why) *why = "shared string index out of range";
            return ReadResult::Damaged;
        }
        value.assign(shared.At(cell.index));
        if (!value.empty() && !visit(cell.row, value)) return ReadResult::Ok;
    }
    return ReadResult::Ok;
}

}  // namespace

ReadResult ForEachCellInColumnOfBytes(const std::string& bytes, int column, const CellVisitor& visit,
                                      const Bounds& bounds, std::string* why) {
    if (bytes.size() > bounds.maxFileBytes) return ReadResult::TooLarge;
    Zip zip(bytes);
    if (!zip.IsOpen()) {
        if (why) *why = "no zip container";
        return ReadResult::NotWorkbook;
    }
    std::string part;
    ReadResult r = FirstSheetPart(zip, bounds, part, why);
    if (r != ReadResult::Ok) return r;
    // The shared strings inflate and scan on a second reader of the same bytes while this thread
    // reads the sheet; the errors are then weighed in the order the parts are read. Both sides
    // work in this thread's buffers of the last reading.
    thread_local std::string keptSharedText;
    thread_local StringTable keptShared;
    thread_local std::string keptSheet;
    thread_local std::vector<SheetCell> keptCells;
    Kept<std::string> sharedBuffer(keptSharedText);
    Kept<StringTable> sharedTable(keptShared);
    Kept<std::string> sheetBuffer(keptSheet);
    Kept<std::vector<SheetCell>> cellsBuffer(keptCells);
    std::string& sharedText = sharedBuffer.value;
    StringTable& shared = sharedTable.value;
    std::string& text = sheetBuffer.value;
    std::vector<SheetCell>& scanned = cellsBuffer.value;
    std::string sharedWhy;
    ReadResult sharedResult = ReadResult::Ok;
    ReadResult sheetRead = ReadResult::Ok;
    ReadResult sheetScan = ReadResult::Ok;
    {
        std::jthread strings(
            [&] { sharedResult = ReadSharedStringsAside(bytes, bounds, sharedText, shared, sharedWhy); });
        sheetRead = zip.Read(part, bounds.maxPartBytes, text);
        if (sheetRead == ReadResult::Ok) sheetScan = ScanSheetCells(text, column, scanned);
    }
    if (sharedResult != ReadResult::Ok) {
        if (why) *why = sharedWhy;
        return sharedResult;
    }
    if (sheetRead != ReadResult::Ok) {
        if (why) *why = "sheet part";
        return sheetRead == ReadResult::NotWorkbook ? ReadResult::Damaged : sheetRead;
    }
    if (sheetScan != ReadResult::Ok) {
        if (why) *why = "sheet not XML";
        return sheetScan;
    }
    // The whole sheet is checked before any cell is handed over: a sheet broken further down
    // hands over nothing.
    return HandOverCells(scanned, shared, visit, why);
}

ReadResult ForEachCellInColumn(const std::string& path, int column, const CellVisitor& visit,
                               const Bounds& bounds, std::string* why) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::NotFound;
    const std::streamoff size = in.tellg();
    if (size < 0) return ReadResult::NotFound;
    if (static_cast<std::size_t>(size) > bounds.maxFileBytes) return ReadResult::TooLarge;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return ReadResult::NotFound;
    return ForEachCellInColumnOfBytes(bytes, column, visit, bounds, why);
}

const char* ResultName(ReadResult result) {
    switch (result) {
        case ReadResult::Ok:
            return "ok";
        case ReadResult::NotFound:
            return "not found";
        case ReadResult::NotWorkbook:
            return "not a workbook";
        case ReadResult::Damaged:
            return "damaged";
        case ReadResult::TooLarge:
            return "too large";
    }
    return "?";
}

}  // namespace Quillmead::Xlsx
