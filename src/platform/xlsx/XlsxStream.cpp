#include "platform/xlsx/XlsxStream.h"

#include <tinyxml2.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace Quillmead::Xlsx {

namespace {

// The document parser's nesting limit, counted as it counts it.
constexpr int kMaxDepth = TINYXML2_MAX_ELEMENT_DEPTH;

struct Span {
    const char* b = nullptr;
    std::size_t n = 0;
    bool operator==(const Span& o) const {
        return n == o.n && (n == 0 || (*b == *o.b && std::memcmp(b, o.b, n) == 0));
    }
    template <std::size_t N>
    bool Is(const char (&s)[N]) const {
        return n == N - 1 && std::memcmp(b, s, N - 1) == 0;
    }
};

struct Attr {
    Span name;
    Span value;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
// Per byte: 1 may start a name, 2 may go on in one.
struct NameClasses {
    unsigned char of[256] = {};
    constexpr NameClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool start =
                c >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':' || c == '_';
            const bool more = start || (c >= '0' && c <= '9') || c == '.' || c == '-';
            of[c] = static_cast<unsigned char>((start ? 1 : 0) | (more ? 2 : 0));
        }
    }
};
constexpr NameClasses kNames;
inline bool IsNameStart(char c) {
    return kNames.of[static_cast<unsigned char>(c)] & 1;
}
inline bool IsNameChar(char c) {
    return kNames.of[static_cast<unsigned char>(c)] & 2;
}
const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
}

// Elements match by local name: writers differ in their namespace prefixes.
Span LocalOf(Span name) {
    for (std::size_t i = name.n; i > 0; --i)
        if (name.b[i - 1] == ':') return {name.b + i, name.n - i};
    return name;
}

// At '&': a character reference or one of the five named entities, written at q; an unknown one
// is passed over the way the tree passes it over.
void TreeReference(char*& p, char*& q) {
    static const struct {
        const char* pattern;
        int length;
        char value;
    } kEntities[] = {{"quot", 4, '"'}, {"amp", 3, '&'}, {"apos", 4, '\''}, {"lt", 2, '<'}, {"gt", 2, '>'}};
    if (p[1] == '#') {
        char value[10] = {};
        int length = 0;
        const char* adjusted = tinyxml2::XMLUtil::GetCharacterRef(p, value, &length);
        if (!adjusted) {
            *q++ = *p++;
        } else {
            p = const_cast<char*>(adjusted);
            std::memcpy(q, value, static_cast<std::size_t>(length));
            q += length;
        }
    } else {
        bool found = false;
        for (const auto& e : kEntities) {
            if (std::strncmp(p + 1, e.pattern, static_cast<std::size_t>(e.length)) == 0 &&
                p[e.length + 1] == ';') {
                *q++ = e.value;
                p += e.length + 2;
                found = true;
                break;
            }
        }
        if (!found) {
            // The tree leaves the byte already at the write position in place.
            ++p;
            ++q;
        }
    }
}

// A text, CDATA section or attribute value as the document tree hands it out: CR LF, LF CR and a
// lone CR become LF; with entities, the five named ones and character references are replaced
// (an unknown one is passed over the way the tree passes it over); the text ends at a NUL.
std::string TreeText(const char* b, std::size_t n, bool entities) {
    bool plain = true;
    const char amp = entities ? '&' : '\r';
    for (std::size_t i = 0; i < n; ++i) {
        const char c = b[i];
        if (c == '\r' || c == '\n' || c == amp) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(b, n);
    std::string buf(b, n);
    char* p = buf.data();
    char* q = p;
    char* const end = p + n;
    while (p < end) {
        if (*p == '\r') {
            p += p[1] == '\n' ? 2 : 1;
            *q++ = '\n';
        } else if (*p == '\n') {
            p += p[1] == '\r' ? 2 : 1;
            *q++ = '\n';
        } else if (entities && *p == '&') {
            TreeReference(p, q);
        } else {
            *q++ = *p++;
        }
    }
    buf.resize(static_cast<std::size_t>(q - buf.data()));
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}

// True when the text reads the same raw as through the tree and DecodeEscapes.
bool IsPlain(const char* b, std::size_t n, bool entities) {
    // Per byte: 1 changes through the tree, 2 only with entities, 4 may start "_x".
    static constexpr auto kSpecial = [] {
        std::array<unsigned char, 256> t{};
        t['\r'] = t['\n'] = 1;
        t['&'] = 2;
        t['_'] = 4;
        return t;
    }();
    const unsigned mask = entities ? 7u : 5u;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned k = kSpecial[static_cast<unsigned char>(b[i])] & mask;
        if (k && (k != 4 || (i + 1 < n && b[i + 1] == 'x'))) return false;
    }
    return true;
}

// A cell or row number as the tree's integer reading gives it.
int TreeInt(const std::string& text, int fallback) {
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (digits) return value;
    }
    int value = fallback;
    tinyxml2::XMLUtil::ToInt(text.c_str(), &value);
    return value;
}

template <std::size_t N>
std::string AttrText(const std::vector<Attr>& attrs, const char (&name)[N], bool* present = nullptr) {
    for (const Attr& a : attrs)
        if (a.name.Is(name)) {
            if (present) *present = true;
            if (a.value.n < 16 && IsPlain(a.value.b, a.value.n, true))
                return std::string(a.value.b, a.value.n);
            return TreeText(a.value.b, a.value.n, true);
        }
    if (present) *present = false;
    return {};
}

// Walks the XML as the document parser reads it and reports elements and texts to the handler:
//   Start(depth, name, attributes)  an element at depth (1: at the top)
//   End(depth)                      its end (right after Start when it is self-closing)
//   Text(depth, begin, size, cdata, first)  a text inside the element at depth, first: the
//                                   element's first child
// Parse() is true only when the whole part is well formed and has a top element.
template <typename Handler>
class Scanner {
public:
    explicit Scanner(Handler& handler) : m_h(handler) {}

    bool Parse(const char* p) {
        if (!*p) return false;
        p = SkipSpace(p);
        if (static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
            static_cast<unsigned char>(p[2]) == 0xBF)
            p += 3;
        if (!*p) return false;
        Children(p, nullptr, 0);
        return !m_error && m_haveTop;
    }

private:
    const char* Fail() {
        m_error = true;
        return nullptr;
    }

    // The tag after the '<' at p: its name and attributes (into m_attrs), whether it is an end
    // tag and whether it closes itself. The input after the tag; null on an error.
    const char* ReadTag(const char* p, Span& name, bool& closing, bool& sealed) {
        const char* q = SkipSpace(p + 1);
        closing = false;
        sealed = false;
        if (*q == '/') {
            closing = true;
            ++q;
        }
        if (!IsNameStart(*q)) return Fail();
        name = Span{q, 0};
        for (++q; *q && IsNameChar(*q);) ++q;
        name.n = static_cast<std::size_t>(q - name.b);
        m_attrs.clear();
        for (;;) {
            q = SkipSpace(q);
            if (!*q) return Fail();
            if (IsNameStart(*q)) {
                Attr a;
                a.name.b = q;
                for (++q; *q && IsNameChar(*q);) ++q;
                a.name.n = static_cast<std::size_t>(q - a.name.b);
                if (!*q) return Fail();
                q = SkipSpace(q);
                if (*q != '=') return Fail();
                q = SkipSpace(q + 1);
                if (*q != '"' && *q != '\'') return Fail();
                const char* e = std::strchr(q + 1, *q);
                if (!e) return Fail();
                a.value = {q + 1, static_cast<std::size_t>(e - q - 1)};
                q = e + 1;
                for (const Attr& o : m_attrs)
                    if (o.name == a.name) return Fail();
                m_attrs.push_back(a);
            } else if (*q == '>') {
                ++q;
                break;
            } else if (q[0] == '/' && q[1] == '>') {
                // "</a/>" is read as a self-closing "a", as the tree reads it.
                sealed = true;
                closing = false;
                q += 2;
                break;
            } else {
                return Fail();
            }
        }
        return q;
    }

    // At "<?" or "<!": a declaration (only before anything else at the top), a comment, a CDATA
    // section or other markup. Past it, or null on an error.
    const char* Markup(const char* p, int depth, bool& hadChild, bool& onlyDeclarations) {
        if (p[1] == '?') {
            const char* e = std::strstr(p + 2, "?>");
            if (!e || depth != 0 || !onlyDeclarations) return Fail();
            p = e + 2;
            hadChild = true;
        } else if (p[2] == '-' && p[3] == '-') {
            const char* e = std::strstr(p + 4, "-->");
            if (!e) return Fail();
            p = e + 3;
            // A comment does not count as a child: the text after it is still the first.
            onlyDeclarations = false;
        } else if (std::strncmp(p + 2, "[CDATA[", 7) == 0) {
            const char* b = p + 9;
            const char* e = std::strstr(b, "]]>");
            if (!e) return Fail();
            m_h.Text(depth, b, static_cast<std::size_t>(e - b), true, !hadChild);
            p = e + 3;
            hadChild = true;
            onlyDeclarations = false;
        } else {
            const char* e = std::strchr(p + 2, '>');
            if (!e) return Fail();
            p = e + 1;
            hadChild = true;
            onlyDeclarations = false;
        }
        return p;
    }

    // An element child of the element at depth, from past its start tag `name`: its content and
    // end tag unless the tag was sealed. Past it, or null on an error.
    const char* Element(const char* q, Span name, bool sealed, int depth) {
        const int d = depth + 1;
        m_h.Start(d, name, m_attrs);
        if (!sealed) {
            if (!*q) return Fail();
            Span end;
            q = Children(q, &end, d);
            if (!q || !(end == name)) return Fail();
        }
        m_h.End(d);
        if (depth == 0) m_haveTop = true;
        return q;
    }

    // The nodes inside the element at depth (0: the document) up to its end tag, whose name goes
    // to endTag. Null at the end of the input or on an error.
    const char* Children(const char* p, Span* endTag, int depth) {
        struct Level {
            int& d;
            ~Level() { --d; }
        } level{m_depth};
        if (++m_depth == kMaxDepth) m_error = true;
        if (m_error) return nullptr;
        bool hadChild = false;
        bool onlyDeclarations = true;
        while (p && *p) {
            const char* const start = p;
            p = SkipSpace(p);
            if (!*p) break;
            if (p[0] == '<' && (p[1] == '?' || p[1] == '!')) {
                p = Markup(p, depth, hadChild, onlyDeclarations);
                if (!p) return nullptr;
            } else if (*p == '<') {
                Span name;
                bool closing = false;
                bool sealed = false;
                const char* q = ReadTag(p, name, closing, sealed);
                if (!q) return nullptr;
                if (closing) {
                    // An end tag; at the top it ends the reading.
                    if (endTag) *endTag = name;
                    return q;
                }
                q = Element(q, name, sealed, depth);
                if (!q) return nullptr;
                p = q;
                hadChild = true;
                onlyDeclarations = false;
            } else {
                const char* e = std::strchr(start, '<');
                if (!e) return Fail();
                m_h.Text(depth, start, static_cast<std::size_t>(e - start), false, !hadChild);
                p = e;
                hadChild = true;
                onlyDeclarations = false;
            }
        }
        return nullptr;
    }

    Handler& m_h;
    std::vector<Attr> m_attrs;
    int m_depth = 0;
    bool m_error = false;
    bool m_haveTop = false;
};

// A rich or plain string item (<si> or <is>) at depth: the text of its first "t", then that of
// each run's first "t"; phonetic runs are left out.
class StringItem {
public:
    void Begin(int depth) {
        m_depth = depth;
        m_text.clear();
        m_runs.clear();
        m_haveT = false;
        m_inRun = false;
        m_capture = 0;
        m_view = {};
    }
    // The item as a view into the XML when it is one plain text.
    bool IsView() const { return m_runs.empty() && m_view.data(); }
    std::string_view View() const { return m_view; }
    void Start(int depth, Span local) {
        if (depth == m_depth + 1) {
            m_inRun = local.Is("r");
            m_runHasT = false;
            if (!m_haveT && local.Is("t")) {
                m_haveT = true;
                m_capture = depth;
                m_into = &m_text;
            }
        } else if (depth == m_depth + 2 && m_inRun && !m_runHasT && local.Is("t")) {
            m_runHasT = true;
            m_capture = depth;
            m_into = &m_runs;
        }
    }
    void End(int depth) {
        if (depth == m_capture) m_capture = 0;
        if (depth == m_depth + 1) m_inRun = false;
    }
    void Text(int depth, const char* b, std::size_t n, bool cdata, bool first) {
        if (depth != m_capture || !first) return;
        if (m_into == &m_text && IsPlain(b, n, !cdata)) {
            m_text.clear();
            m_view = std::string_view(b, n);
            return;
        }
        const std::string text = TreeText(b, n, !cdata);
        if (text.find("_x") == std::string::npos)
            m_into->append(text.c_str());  // up to a NUL, as the tree's text ends there
        else
            *m_into += DecodeEscapes(text.c_str());
    }
    std::string Take() {
        if (m_view.data()) m_text.assign(m_view);
        m_text += m_runs;
        return std::move(m_text);
    }

private:
    int m_depth = 0;
    int m_capture = 0;
    bool m_haveT = false;
    bool m_inRun = false;
    bool m_runHasT = false;
    std::string m_text;
    std::string m_runs;
    std::string* m_into = nullptr;
    std::string_view m_view;
};

class SharedStringsHandler {
public:
    SharedStringsHandler(std::size_t maxStrings, StringTable& out) : m_max(maxStrings), m_out(out) {}
    void Start(int depth, Span name, const std::vector<Attr>&) {
        if (depth == 1) {
            m_inTop = !m_topSeen;
            m_topSeen = true;
            return;
        }
        if (!m_inTop) return;
        const Span local = LocalOf(name);
        if (depth == 2) {
            m_inItem = local.Is("si");
            if (m_inItem) m_item.Begin(2);
        } else if (m_inItem) {
            m_item.Start(depth, local);
        }
    }
    void End(int depth) {
        if (depth == 1) {
            m_inTop = false;
        } else if (depth == 2 && m_inItem) {
            m_inItem = false;
            if (m_out.Size() >= m_max)
                tooLarge = true;
            else if (m_item.IsView())
                m_out.AddView(m_item.View());
            else
                m_out.Add(m_item.Take());
        } else if (m_inItem) {
            m_item.End(depth);
        }
    }
    void Text(int depth, const char* b, std::size_t n, bool cdata, bool first) {
        if (m_inItem) m_item.Text(depth, b, n, cdata, first);
    }
    bool tooLarge = false;

private:
    std::size_t m_max;
    StringTable& m_out;
    bool m_topSeen = false;
    bool m_inTop = false;
    bool m_inItem = false;
    StringItem m_item;
};

class SheetHandler {
public:
    SheetHandler(int column, std::vector<SheetCell>& cells) : m_column(column), m_cells(cells) {}
    void Start(int depth, Span name, const std::vector<Attr>& attrs) {
        if (depth == 1) {
            m_inTop = !m_topSeen;
            m_topSeen = true;
            return;
        }
        if (!m_inTop || badIndex) return;
        const Span local = LocalOf(name);
        switch (depth) {
            case 2:
                // Only the first sheetData counts.
                m_inData = !m_dataSeen && local.Is("sheetData");
                if (m_inData) m_dataSeen = true;
                break;
            case 3:
                StartRow(local, attrs);
                break;
            case 4:
                StartCell(local, attrs);
                break;
            case 5:
                StartValue(local);
                break;
            default:
                if (m_inItem) m_item.Start(depth, local);
                break;
        }
    }
    void StartRow(Span local, const std::vector<Attr>& attrs) {
        m_inRow = m_inData && local.Is("row");
        if (m_inRow) {
            // Rows without their number follow the one before.
            bool present = false;
            const std::string r = AttrText(attrs, "r", &present);
            const int stated = present ? TreeInt(r, 0) : 0;
            m_rowIndex = stated > 0 ? stated - 1 : m_rowIndex + 1;
            m_cellIndex = -1;
        }
    }
    // A cell of a row: only the one in the column is read.
    void StartCell(Span local, const std::vector<Attr>& attrs) {
        m_inCell = false;
        if (!m_inRow || !local.Is("c")) return;
        bool hasRef = false;
        const std::string ref = AttrText(attrs, "r", &hasRef);
        const int at = hasRef ? ColumnOfReference(ref.c_str()) : m_cellIndex + 1;
        m_cellIndex = at;
        if (at != m_column) return;
        m_inCell = true;
        m_cellRow = hasRef && RowOfReference(ref.c_str()) >= 0 ? RowOfReference(ref.c_str()) : m_rowIndex;
        bool hasType = false;
        const std::string type = AttrText(attrs, "t", &hasType);
        m_inline = hasType && type == "inlineStr";
        m_sharedType = hasType && type == "s";
        m_valueSeen = false;
        m_haveValue = false;
        m_value.clear();
        m_inValue = false;
        m_inItem = false;
    }
    // The cell's first value: an inline string or a <v>.
    void StartValue(Span local) {
        if (!m_inCell || m_valueSeen) return;
        if (m_inline && local.Is("is")) {
            m_valueSeen = true;
            m_inItem = true;
            m_item.Begin(5);
        } else if (!m_inline && local.Is("v")) {
            m_valueSeen = true;
            m_inValue = true;
        }
    }
    void End(int depth) {
        switch (depth) {
            case 1:
                m_inTop = false;
                break;
            case 2:
                m_inData = false;
                break;
            case 3:
                m_inRow = false;
                break;
            case 4:
                if (m_inCell && !badIndex) Finish();
                m_inCell = false;
                break;
            case 5:
                if (m_inItem) {
                    m_value = m_item.Take();
                    m_inItem = false;
                }
                m_inValue = false;
                break;
            default:
                if (m_inItem) m_item.End(depth);
                break;
        }
    }
    void Text(int depth, const char* b, std::size_t n, bool cdata, bool first) {
        if (!m_inCell) return;
        if (m_inValue && depth == 5 && first) {
            m_value = TreeText(b, n, !cdata);
            m_haveValue = true;
        } else if (m_inItem) {
            m_item.Text(depth, b, n, cdata, first);
        }
    }
    bool badIndex = false;

private:
    void Finish() {
        if (m_sharedType && !m_inline && m_haveValue) {
            char* end = nullptr;
            unsigned long i = 0;
            bool digits = !m_value.empty() && m_value.size() <= 9;
            for (std::size_t k = 0; digits && k < m_value.size(); ++k) {
                digits = m_value[k] >= '0' && m_value[k] <= '9';
                if (digits) i = i * 10 + static_cast<unsigned long>(m_value[k] - '0');
            }
            if (digits)
                end = m_value.data() + m_value.size();
            else
                i = std::strtoul(m_value.c_str(), &end, 10);
            if (!end || *end) {
                m_cells.push_back({m_cellRow, {}, SheetCell::kBadIndex});
                badIndex = true;
                return;
            }
            // Looked up once the table is read; an index past any table is bad already.
            m_cells.push_back({m_cellRow, {}, i > SheetCell::kMaxIndex ? SheetCell::kBadIndex : i});
            badIndex = i > SheetCell::kMaxIndex;
            return;
        }
        if (!m_value.empty()) m_cells.push_back({m_cellRow, std::move(m_value), SheetCell::kText});
        m_value.clear();
    }

    int m_column;
    std::vector<SheetCell>& m_cells;
    bool m_topSeen = false, m_inTop = false, m_dataSeen = false, m_inData = false, m_inRow = false;
    bool m_inCell = false, m_inline = false, m_sharedType = false, m_valueSeen = false, m_haveValue = false;
    bool m_inValue = false, m_inItem = false;
    int m_rowIndex = -1, m_cellIndex = -1, m_cellRow = 0;
    std::string m_value;
    StringItem m_item;
};

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string DecodeEscapes(const char* text) {
    const char* first = std::strstr(text, "_x");
    if (!first) return text;
    std::string out(text, first);
    for (const char* p = first; *p;) {
        if (p[0] == '_' && p[1] == 'x') {
            unsigned cp = 0;
            bool ok = true;
            for (int i = 2; i < 6 && ok; ++i) {
                const int d = HexDigit(p[i]);
                ok = d >= 0;
                cp = cp * 16 + static_cast<unsigned>(d < 0 ? 0 : d);
            }
            // Surrogate halves stand for nothing on their own here; they stay as written.
            if (ok && p[6] == '_' && (cp < 0xD800 || cp > 0xDFFF)) {
                AppendUtf8(out, cp);
                p += 7;
                continue;
            }
        }
        out.push_back(*p++);
    }
    return out;
}

ReadResult ScanSharedStrings(const std::string& xml, std::size_t maxStrings, StringTable& out) {
    out.Clear();
    SharedStringsHandler handler(maxStrings, out);
    Scanner<SharedStringsHandler> scanner(handler);
    if (!scanner.Parse(xml.c_str())) {
        out.Clear();
        return ReadResult::Damaged;
    }
    return handler.tooLarge ? ReadResult::TooLarge : ReadResult::Ok;
}

ReadResult ScanSheetCells(const std::string& xml, int column, std::vector<SheetCell>& cells) {
    cells.clear();
    SheetHandler handler(column, cells);
    Scanner<SheetHandler> scanner(handler);
    if (!scanner.Parse(xml.c_str())) {
        cells.clear();
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

ReadResult ResolveCells(std::vector<SheetCell>& cells, const StringTable& shared,
                        std::vector<ColumnCell>& out, std::string* why) {
    out.clear();
    out.reserve(cells.size());
    for (SheetCell& cell : cells) {
        if (cell.index == SheetCell::kText) {
            out.push_back({cell.row, std::move(cell.text)});
            continue;
        }
        if (cell.index >= shared.Size()) {
            if (why) *why = "shared string index out of range";
            return ReadResult::Damaged;
        }
        const std::string_view text = shared.At(cell.index);
        if (!text.empty()) out.push_back({cell.row, std::string(text)});
    }
    return ReadResult::Ok;
}

ReadResult ScanSheetColumn(const std::string& xml, int column, const StringTable& shared,
                           std::vector<ColumnCell>& cells, std::string* why) {
    cells.clear();
    std::vector<SheetCell> raw;
    if (ScanSheetCells(xml, column, raw) != ReadResult::Ok) {
        if (why) *why = "sheet not XML";
        return ReadResult::Damaged;
    }
    return ResolveCells(raw, shared, cells, why);
}

}  // namespace Quillmead::Xlsx
