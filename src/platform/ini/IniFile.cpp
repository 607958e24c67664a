#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <unordered_set>

#include "runtime/Loger.h"
#include "runtime/Utf8.h"

namespace fs = std::filesystem;

namespace {

// A name as SameName compares it: ASCII letters in lower case.
std::string FoldedName(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // the usual case: one spelling
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Trims characters up to the blank, as the class library's Trim did.
std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string Trim(const std::string& s) {
    return std::string(TrimView(s));
}

// Whether the text holds one of the bytes.
bool HasAnyOf(std::string_view t, std::initializer_list<char> bytes) {
    for (char c : bytes)
        if (!t.empty() && std::memchr(t.data(), c, t.size())) return true;
    return false;
}

// Whether the text has a byte beyond ASCII (only such a text can be other than UTF-8).
bool HasHighByte(std::string_view t) {
    const char* p = t.data();
    size_t n = t.size();
    uint64_t bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        bits |= w;
    }
    for (; n > 0; ++p, --n) bits |= static_cast<unsigned char>(*p);
    return (bits & 0x8080808080808080ull) != 0;
}

// UTF-16 (after its byte-order mark) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) -> char32_t {
        unsigned char a = static_cast<unsigned char>(bytes[i]);
        unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    return out;
}

// The run time's integer reading: optional blanks, a sign, then decimal digits or a hex number
// introduced by "$", "x", "X", "0x" or "0X"; the whole text must be used. Hex may use the full
// unsigned width (so "$FFFFFFFF" reads as -1 into 32 bits), decimal must fit the signed range.
bool ParseInteger(const std::string& text, int bits, int64_t& out) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    }
    if (i >= n) return false;
    uint64_t v = 0;
    const uint64_t hexMax = bits == 32 ? 0xFFFFFFFFull : 0xFFFFFFFFFFFFFFFFull;
    const uint64_t decMax = bits == 32 ? (neg ? 2147483648ull : 2147483647ull)
                                       : (neg ? 9223372036854775808ull : 9223372036854775807ull);
    for (; i < n; ++i) {
        char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9') {
            d = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            d = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            d = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        uint64_t base = hex ? 16 : 10;
        uint64_t limit = hex ? hexMax : decMax;
        if (v > (limit - d) / base) return false;
        v = v * base + d;
    }
    if (neg) v = 0 - v;  // two's complement, as the run time's reading wrapped
    out = bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v)))
                     : static_cast<int64_t>(v);
    return true;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

bool ReadAll(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return n == 0;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

IniFile::IniFile(std::string fileName) : m_fileName(std::move(fileName)) {
    Reload();
}

bool IniFile::Reload() {
    return Read(false);
}

bool IniFile::Refresh() {
    return Read(true);
}

bool IniFile::Read(bool keep) {
    // Kept only when what is in memory is what a parse of m_fileBytes gives (see m_settled).
    const bool keepable = keep && m_settled && !m_modified;
    std::string bytes;
    bool exists = false;
    bool readable = true;
    std::error_code ec;
    fs::file_status status = fs::status(m_fileName, ec);
    if (!m_fileName.empty() && fs::exists(status)) {
        exists = true;
        if (!fs::is_regular_file(status)) {
            // A folder, pipe or device in the file's place is no settings file: opening a pipe
            // would wait for a writer, and a save must not replace it.
            readable = false;
            LOG_ERROR(VPOS, "abnormal return: " + m_fileName + " is not a regular file");
        } else if (!ReadAll(m_fileName, bytes)) {
            // Also a read that fails part-way: what was read is not the whole file.
            readable = false;
            LOG_ERROR(VPOS, "abnormal return: cannot read " + m_fileName + " (" + ErrnoText() + ")");
        }
    }
    if (keepable && exists && readable && bytes == m_fileBytes) return true;

    m_sections.clear();
    m_brokenLines.clear();
    m_modified = false;
    m_settled = false;
    m_uniqueKnown = false;
    m_hintSection = m_hintLine = 0;
    m_fileBytes.clear();
    m_bom = false;
    m_crlf = false;
    m_finalBreak = true;
    m_loaded = readable;
    if (!exists) return true;  // a missing file is an empty one
    if (!readable) return false;
    m_fileBytes = bytes;
    std::string text;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        m_bom = true;
        text = bytes.substr(3);
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
               static_cast<unsigned char>(bytes[1]) == 0xFE) {
        m_bom = true;  // written back as UTF-8, with a mark as the old file had one
        text = Utf16ToUtf8(bytes, 2, false);
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
               static_cast<unsigned char>(bytes[1]) == 0xFF) {
        m_bom = true;
        text = Utf16ToUtf8(bytes, 2, true);
    } else {
        text = std::move(bytes);
    }
    Parse(text);
    if (!m_brokenLines.empty()) {
        std::string list;
        for (size_t i = 0; i < m_brokenLines.size() && i < 20; ++i) {
            if (i) list += ", ";
            list += std::to_string(m_brokenLines[i]);
        }
        if (m_brokenLines.size() > 20) list += ", ...";
        LOG_WARN(VPOS, "unreadable lines skipped in " + m_fileName + ": line " + list +
                           " (kept in the file as they are)");
    }
    m_settled = Settleable();
    return true;
}

// One line of text, without its break, and the break it ends with ("\n", "\r\n" or none at the end).
struct IniFile::RawLine {
    std::string_view text;
    std::string_view eol;
};

IniFile::RawLine IniFile::NextLine(std::string_view text, size_t& pos) {
    const size_t nl = text.find('\n', pos);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    RawLine line{text.substr(pos, end - pos), nl == std::string_view::npos ? "" : "\n"};
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
        line.eol = nl == std::string_view::npos ? "\r" : "\r\n";
    }
    return line;
}

// A header line opens a readable section, or a broken one whose keys are kept but not read.
void IniFile::AddHeader(Line&& line, std::string_view trimmed, int lineNo) {
    const size_t close = trimmed.find(']');
    const std::string_view rest = close == std::string_view::npos ? "" : TrimView(trimmed.substr(close + 1));
    if (close != std::string_view::npos && (rest.empty() || rest[0] == ';' || rest[0] == '#')) {
        line.kind = LineKind::Header;
        m_sections.push_back(Section{std::string(TrimView(trimmed.substr(1, close - 1))), true, {}});
    } else {
        // Keys below a broken header belong to no section we could name: kept, not read.
        line.kind = LineKind::Broken;
        m_brokenLines.push_back(lineNo);
        m_sections.push_back(Section{"", false, {}});
    }
    m_sections.back().lines.push_back(std::move(line));
}

// A line that is no header: blank, comment, entry, or broken.
void IniFile::ClassifyLine(Line& line, std::string_view trimmed, bool readable, int lineNo) {
    if (trimmed.empty()) {
        line.kind = LineKind::Blank;
        return;
    }
    if (trimmed[0] == ';' || trimmed[0] == '#') {
        line.kind = LineKind::Comment;
        return;
    }
    const size_t eq = trimmed.find('=');
    const std::string_view key = eq == std::string_view::npos ? "" : TrimView(trimmed.substr(0, eq));
    if (eq == std::string_view::npos || key.empty() || !readable) {
        line.kind = LineKind::Broken;
        m_brokenLines.push_back(lineNo);
        return;
    }
    line.kind = LineKind::Entry;
    line.key = key;
    line.value = TrimView(trimmed.substr(eq + 1));
}

void IniFile::Parse(const std::string& text) {
    m_sections.push_back(Section{"", false, {}});  // lines before the first header
    size_t pos = 0;
    int lineNo = 0;
    bool firstBreak = true;
    while (pos < text.size()) {
        const RawLine raw = NextLine(text, pos);
        ++lineNo;
        if (firstBreak && !raw.eol.empty() && raw.eol[0] == '\r') m_crlf = true;
        if (!raw.eol.empty() && raw.eol.back() == '\n') firstBreak = false;
        m_finalBreak = !raw.eol.empty();

        Line line;
        line.raw = raw.text;
        line.eol = raw.eol;
        Section* cur = &m_sections.back();
        if (!IsValidUtf8(raw.text)) {
            line.kind = LineKind::Broken;
            m_brokenLines.push_back(lineNo);
        } else {
            const std::string_view t = TrimView(raw.text);
            if (!t.empty() && t[0] == '[') {
                AddHeader(std::move(line), t, lineNo);
                continue;
            }
            ClassifyLine(line, t, cur->readable, lineNo);
        }
        cur->lines.push_back(std::move(line));
    }
}

IniFile::Section* IniFile::FindSection(const std::string& name) {
    for (auto& s : m_sections)
        if (s.readable && SameName(s.name, name)) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    for (const auto& s : m_sections)
        if (s.readable && SameName(s.name, name)) return &s;
    return nullptr;
}

const IniFile::Line* IniFile::FindEntry(const std::string& section, const std::string& key) const {
    // A section written twice reads as one: the first entry of a key wins.
    for (const auto& s : m_sections) {
        if (!s.readable || !SameName(s.name, section)) continue;
        for (const auto& l : s.lines)
            if (l.kind == LineKind::Entry && SameName(l.key, key)) return &l;
    }
    return nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    const Line* l = FindEntry(section, key);
    return l ? l->value : def;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
    const Line* l = FindEntry(section, key);
    int64_t v;
    if (!l || !ParseInteger(l->value, 32, v)) return def;
    return static_cast<int32_t>(v);
}

int64_t IniFile::ReadInt64(const std::string& section, const std::string& key, int64_t def) const {
    const Line* l = FindEntry(section, key);
    int64_t v;
    if (!l || !ParseInteger(l->value, 64, v)) return def;
    return v;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    const Line* l = FindEntry(section, key);
    if (!l) return def;
    std::string v = Trim(l->value);
    if (SameName(v, "true")) return true;
    if (SameName(v, "false")) return false;
    int64_t n;
    if (!ParseInteger(v, 64, n)) return def;
    return n != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
    const Line* l = FindEntry(section, key);
    if (!l) return def;
    std::string v = Trim(l->value);
    if (v.empty()) return def;
    const char* b = v.data();
    const char* e = v.data() + v.size();
    if (*b == '+') ++b;
    double d = 0;
    auto [p, err] = std::from_chars(b, e, d, std::chars_format::general);
    if (err != std::errc() || p != e || !std::isfinite(d)) return def;
    return d;
}

bool IniFile::CheckEntry(const std::string& section, const std::string& key, const std::string& value,
                         std::string_view& s, std::string_view& k, std::string_view& v,
                         std::string& fixed) const {
    k = TrimView(key);
    s = TrimView(section);
    if (k.empty() || HasAnyOf(k, {'=', '\r', '\n'}) || k[0] == '[' || k[0] == ';' || k[0] == '#' ||
        HasAnyOf(s, {']', '\r', '\n'}) || (HasHighByte(k) && !IsValidUtf8(k)) ||
        (HasHighByte(s) && !IsValidUtf8(s))) {
        LOG_WARN(VPOS, "abnormal return: name not writable to " + m_fileName + ": [" + std::string(s) + "] " +
                           std::string(k));
        return false;
    }
    v = value;
    if (HasAnyOf(v, {'\r', '\n'})) {
        fixed = value;
        for (char& c : fixed)
            if (c == '\r' || c == '\n') c = ' ';
        v = fixed;
        LOG_WARN(VPOS, "line breaks in the value of [" + std::string(s) + "] " + std::string(k) +
                           " written as blanks");
    }
    if (HasHighByte(v) && !IsValidUtf8(v)) {
        // The line would not read back (the file is UTF-8): the bytes that are not become U+FFFD.
        fixed = ToValidUtf8(v);
        v = fixed;
        LOG_WARN(VPOS, "the value of [" + std::string(s) + "] " + std::string(k) +
                           " is not UTF-8; invalid bytes written as U+FFFD");
    }
    return true;
}

// A parse may give a section name or a key twice; the writes below never add a second one.
bool IniFile::NamesUnique() {
    if (m_uniqueKnown) return m_unique;
    m_uniqueKnown = true;
    m_unique = true;
    std::unordered_set<std::string> sections;
    std::unordered_set<std::string> keys;
    for (const auto& sec : m_sections) {
        if (!sec.readable) continue;
        if (!sections.insert(FoldedName(sec.name)).second) return m_unique = false;
        keys.clear();
        for (const auto& l : sec.lines)
            if (l.kind == LineKind::Entry && !keys.insert(FoldedName(l.key)).second) return m_unique = false;
    }
    return true;
}

IniFile::Line* IniFile::FindWritable(std::string_view section, std::string_view key, Section*& sec) {
    sec = nullptr;
    if (!NamesUnique()) {
        // A section written twice reads as one: the first entry of a key wins.
        for (auto& candidate : m_sections) {
            if (!candidate.readable || !SameName(candidate.name, section)) continue;
            if (!sec) sec = &candidate;
            for (auto& l : candidate.lines)
                if (l.kind == LineKind::Entry && SameName(l.key, key)) return &l;
        }
        return nullptr;
    }
    // Each name once: the search starts after the line last found, where a section's writes,
    // made in the order its keys have in the file, find the next one.
    if (m_hintSection < m_sections.size() && m_sections[m_hintSection].readable &&
        SameName(m_sections[m_hintSection].name, section)) {
        sec = &m_sections[m_hintSection];
    } else {
        for (size_t i = 0; i < m_sections.size() && !sec; ++i) {
            if (!m_sections[i].readable || !SameName(m_sections[i].name, section)) continue;
            sec = &m_sections[i];
            m_hintSection = i;
            m_hintLine = 0;
        }
        if (!sec) return nullptr;
    }
    std::vector<Line>& lines = sec->lines;
    const size_t n = lines.size();
    const size_t start = m_hintLine + 1 < n ? m_hintLine + 1 : 0;
    for (size_t j = 0; j < n; ++j) {
        const size_t at = start + j < n ? start + j : start + j - n;
        if (lines[at].kind == LineKind::Entry && SameName(lines[at].key, key)) {
            m_hintLine = at;
            return &lines[at];
        }
    }
    return nullptr;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::string_view s, k, v;
    std::string fixed;
    if (!CheckEntry(section, key, value, s, k, v, fixed)) return false;
    Section* found = nullptr;
    if (Line* l = FindWritable(s, k, found)) {
        if (l->value == v) return true;  // unchanged: the line keeps its spelling and spacing
        l->value = v;
        l->edited = true;
        m_modified = true;
        return true;
    }
    m_modified = true;
    Line entry;
    entry.kind = LineKind::Entry;
    entry.key = k;
    entry.value = v;
    entry.edited = true;
    if (Section* sec = found) {
        size_t at = 1;  // after the header
        for (size_t i = 0; i < sec->lines.size(); ++i)
            if (sec->lines[i].kind == LineKind::Entry) at = i + 1;
        sec->lines.insert(sec->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        return true;
    }
    // A new section goes last, after a blank line.
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        if (it->lines.empty()) continue;
        if (it->lines.back().kind != LineKind::Blank) it->lines.push_back(Line{});
        break;
    }
    Section sec{std::string(s), true, {}};
    Line header;
    header.kind = LineKind::Header;
    header.raw.reserve(s.size() + 2);
    header.raw.append(1, '[').append(s).append(1, ']');
    sec.lines.push_back(std::move(header));
    sec.lines.push_back(std::move(entry));
    m_sections.push_back(std::move(sec));
    return true;
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteInt64(const std::string& section, const std::string& key, int64_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.15g", value);  // the class library wrote 15 significant digits
    return WriteString(section, key, buf);
}

bool IniFile::SectionExists(const std::string& section) const {
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindEntry(section, key) != nullptr;
}

bool IniFile::WriteSection(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
    EraseSection(section);
    // A name with blanks at an end erases nothing, yet its entries go to the section of the
    // trimmed name, beside its keys: names may then be given twice.
    const bool joined = FindSection(Trim(section)) != nullptr;
    std::unordered_set<std::string> written;
    bool all = true;
    Section* sec = nullptr;
    for (const auto& [key, value] : entries) {
        std::string_view s, k, v;
        std::string fixed;
        if (!CheckEntry(section, key, value, s, k, v, fixed)) {
            all = false;
            continue;
        }
        if (!written.insert(FoldedName(std::string(k))).second)
            continue;  // a key given twice keeps its first value
        if (!sec) {
            // The first entry makes the section as WriteString does; the rest follow it in order.
            if (!WriteString(std::string(s), std::string(k), std::string(v))) return false;
            sec = FindSection(std::string(s));
            continue;
        }
        Line entry;
        entry.kind = LineKind::Entry;
        entry.key = k;
        entry.value = v;
        entry.edited = true;
        sec->lines.push_back(std::move(entry));
    }
    if (joined) m_uniqueKnown = false;
    return all;
}

void IniFile::EraseSection(const std::string& section) {
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (it->readable && SameName(it->name, section)) {
            it = m_sections.erase(it);
            m_modified = true;
        } else {
            ++it;
        }
    }
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    for (auto& sec : m_sections) {
        if (!sec.readable || !SameName(sec.name, section)) continue;
        for (auto it = sec.lines.begin(); it != sec.lines.end();) {
            if (it->kind == LineKind::Entry && SameName(it->key, key)) {
                it = sec.lines.erase(it);
                m_modified = true;
            } else {
                ++it;
            }
        }
    }
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : ReadSectionValues(section)) keys.push_back(k);
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const auto& s : m_sections) {
        if (!s.readable) continue;
        bool seen = false;
        for (const auto& n : names) seen = seen || SameName(n, s.name);
        if (!seen) names.push_back(s.name);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(
    const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> out;
    std::unordered_set<std::string> seen;  // the keys taken, folded to lower case
    for (const auto& s : m_sections) {
        if (!s.readable || !SameName(s.name, section)) continue;
        for (const auto& l : s.lines) {
            if (l.kind != LineKind::Entry) continue;
            if (seen.insert(FoldedName(l.key)).second) out.emplace_back(l.key, l.value);
        }
    }
    return out;
}

void IniFile::Clear() {
    m_sections.clear();
    m_modified = true;
}

// Each line keeps the break it was read with (a file written on Windows stays CR LF, a mixed one
// stays mixed); new lines take the first line's. The end has a break only if the file had one.
std::string IniFile::Serialize() const {
    const std::string_view fallback = m_crlf ? "\r\n" : "\n";
    const Line* last = nullptr;
    for (const auto& s : m_sections)
        if (!s.lines.empty()) last = &s.lines.back();
    std::string out;
    out.reserve(m_fileBytes.size() + 256);
    if (m_bom) out += "\xEF\xBB\xBF";
    for (const auto& s : m_sections) {
        for (const auto& l : s.lines) {
            if (l.edited)
                out.append(l.key).append(1, '=').append(l.value);
            else
                out += l.raw;
            if (&l != last || m_finalBreak) out += l.eol.empty() ? fallback : std::string_view(l.eol);
        }
    }
    return out;
}

// The file a save replaces (a link's target, so the link stays) and its folder, created when
// missing; false with a log line when there is none to write.
bool IniFile::SaveTarget(fs::path& target, fs::path& dir) const {
    if (!m_loaded) {
        // The old content could not be read; writing ours would lose it.
        LOG_ERROR(VPOS, "abnormal return: " + m_fileName + " was not readable, not overwritten");
        return false;
    }
    if (m_fileName.empty()) {
        LOG_ERROR(VPOS, "abnormal return: no file name");
        return false;
    }
    std::error_code ec;
    target = fs::path(m_fileName);
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;  // replace the file the link points at, keep the link
    }
    dir = target.parent_path();
    if (dir.empty()) dir = ".";
    fs::create_directories(dir, ec);
    if (ec) {
        LOG_ERROR(VPOS, "abnormal return: cannot create folder " + dir.string() + " (" + ec.message() + ")");
        return false;
    }
    return true;
}

// The content written to a new temporary file beside the target, with the target's mode, and
// synced to the disk; its name, or "" (logged) when any step failed.
std::string IniFile::WriteTemporary(const fs::path& target, const fs::path& dir,
                                    const std::string& content) const {
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        LOG_ERROR(VPOS, "abnormal return: cannot create a temporary file in " + dir.string() + " (" +
                            ErrnoText() + "); " + target.string() + " unchanged");
        return "";
    }
    std::string tmp(name.data());
    auto fail = [&](const char* what) {
        std::string reason = ErrnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        LOG_ERROR(VPOS, std::string("abnormal return: ") + what + " failed for " + target.string() + " (" +
                            reason + "); the file is unchanged");
        return std::string();
    };
    mode_t mode = 0644;
    struct stat st {};
    if (m_forcedMode >= 0) {
        mode = static_cast<mode_t>(m_forcedMode);
    } else if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    }
    if (::fchmod(fd, mode) != 0) return fail("fchmod");
    if (!WriteAll(fd, content)) return fail("write");
    if (::fsync(fd) != 0) return fail("fsync");
    const int closeRc = ::close(fd);
    fd = -1;
    if (closeRc != 0) return fail("close");
    return tmp;
}

// After a save, or edits that gave back the file's bytes: the edited lines read as written. The
// content stays settled (as a parse of m_fileBytes would build it) when every edited value reads
// back as it is: a value with blanks at an end is trimmed by a reading.
void IniFile::Settle() {
    bool trimmed = true;
    for (auto& s : m_sections)
        for (auto& l : s.lines)
            if (l.edited) {
                l.raw.clear();
                l.raw.reserve(l.key.size() + 1 + l.value.size());
                l.raw.append(l.key).append(1, '=').append(l.value);
                l.edited = false;
                trimmed = trimmed && TrimView(l.value).size() == l.value.size();
            }
    m_modified = false;
    m_settled = trimmed && Settleable();
}

// Whether a parse of what Serialize gives builds this content again, so that a reading of those
// bytes may be skipped. A line without a break of its own takes the fallback, as it would get it
// from a reading, so it counts as one with it; what is required: no line was skipped (their
// numbers and the Warn line come from a reading), no line but the last ends with a lone CR (a
// parse ends lines at LF only), a last line written without a break has none of its own (a line
// written after it would take it), and the first break written is the one new lines take.
bool IniFile::Settleable() const {
    if (!m_brokenLines.empty()) return false;
    const Line* last = nullptr;
    bool decided = false;
    bool crlf = false;
    auto firstBreak = [&](const Line& l) {
        if (decided) return;
        decided = true;
        crlf = l.eol.empty() ? m_crlf : l.eol[0] == '\r';
    };
    for (const auto& s : m_sections)
        for (const auto& l : s.lines) {
            if (last) {
                if (last->eol == "\r") return false;
                firstBreak(*last);
            }
            last = &l;
        }
    if (last && m_finalBreak) firstBreak(*last);
    if (last && !m_finalBreak && !last->eol.empty()) return false;
    return crlf == m_crlf;
}

bool IniFile::UpdateFile() {
    return WriteContent(Serialize());
}

bool IniFile::SaveIfModified() {
    if (!m_modified) return true;
    std::string content = Serialize();
    if (content == m_fileBytes) {
        Settle();
        return true;
    }
    return WriteContent(std::move(content));
}

bool IniFile::WriteContent(std::string content) {
    fs::path target, dir;
    if (!SaveTarget(target, dir)) return false;
    const std::string tmp = WriteTemporary(target, dir, content);
    if (tmp.empty()) return false;
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const std::string reason = ErrnoText();
        ::unlink(tmp.c_str());
        LOG_ERROR(VPOS, "abnormal return: rename failed for " + target.string() + " (" + reason +
                            "); the file is unchanged");
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);  // makes the rename itself durable
        ::close(dfd);
    }
    m_fileBytes = std::move(content);
    Settle();
    return true;
}

bool IniFile::IsModified() const {
    return m_modified && Serialize() != m_fileBytes;
}
