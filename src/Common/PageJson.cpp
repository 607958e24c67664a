#include "Common/PageJson.h"

#include <json/reader.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"

namespace PageJson {

namespace {

constexpr uint64_t kByteOnes = 0x0101010101010101ull;
constexpr uint64_t kByteHighs = 0x8080808080808080ull;

// The high bit of each of the eight bytes of w that is a quote, a backslash or below 0x20; the
// lowest flag is exact (a false one only follows a true one).
inline uint64_t QuoteBackslashOrControl(uint64_t w) {
    const auto zero = [](uint64_t x) { return (x - kByteOnes) & ~x & kByteHighs; };
    return zero(w ^ (kByteOnes * '"')) | zero(w ^ (kByteOnes * '\\')) |
           ((w - kByteOnes * 0x20) & ~w & kByteHighs);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits at s[i], or -1.
int32_t Hex4(std::string_view s, size_t i) {
    if (i + 4 > s.size()) return -1;
    int32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int d = HexDigit(s[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of bytes from s[i] that a string holds as they are: the index of the first
// quote, backslash or control character from i, or s.size(). Eight bytes at a time while none
// of them is one.
size_t StringRunEnd(std::string_view s, size_t run) {
    while (run + 8 <= s.size()) {
        uint64_t w;
        std::memcpy(&w, s.data() + run, 8);
        const uint64_t special = QuoteBackslashOrControl(w);
        if (special) {
            // The lowest flag of each test is exact (a false one only follows a true one), so
            // the lowest of all is the first special byte of the eight.
            if constexpr (std::endian::native == std::endian::little)
                return run + static_cast<size_t>(std::countr_zero(special)) / 8;
            break;
        }
        run += 8;
    }
    while (run < s.size()) {
        const auto b = static_cast<unsigned char>(s[run]);
        if (b == '"' || b == '\\' || b < 0x20) break;
        ++run;
    }
    return run;
}

// The \u escape whose 'u' is at s[i] (a surrogate pair takes the next escape too); returns the
// index of its last digit, or npos with the reason. The character is appended to decoded.
size_t ReadUnicodeEscape(std::string_view s, size_t i, std::string* decoded, std::string& why) {
    const int32_t u = Hex4(s, i + 1);
    if (u < 0) {
        why = "bad \\u escape";
        return std::string_view::npos;
    }
    i += 4;
    char32_t cp = static_cast<char32_t>(u);
    if (u >= 0xD800 && u <= 0xDBFF) {
        const int32_t low = (i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') ? Hex4(s, i + 3) : -1;
        if (low < 0xDC00 || low > 0xDFFF) {
            why = "unpaired surrogate escape";
            return std::string_view::npos;
        }
        i += 6;
        cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
        why = "unpaired surrogate escape";
        return std::string_view::npos;
    }
    if (decoded) Utf16::AppendUtf8(*decoded, cp);
    return i;
}

// The escape whose letter is at s[i]; returns the index of its last character, or npos with the
// reason. The character is appended to decoded.
size_t ReadEscape(std::string_view s, size_t i, std::string* decoded, std::string& why) {
    char plain = 0;
    switch (const char e = s[i]) {
        case '"':
        case '\\':
        case '/':
            plain = e;
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            return ReadUnicodeEscape(s, i, decoded, why);
        default:
            why = "unknown escape in a string";
            return std::string_view::npos;
    }
    if (decoded) *decoded += plain;
    return i;
}

// Reads a string token whose opening quote is at s[i]; returns the index of its closing quote,
// or npos with the reason. Checks what the reader lets pass: raw control characters, unknown
// escapes, unpaired surrogates. With `decoded` set the value is decoded into it.
size_t ScanString(std::string_view s, size_t i, std::string* decoded, std::string& why) {
    for (++i; i < s.size(); ++i) {
        // A run of plain bytes is taken at once.
        const size_t run = StringRunEnd(s, i);
        if (decoded && run > i) decoded->append(s.data() + i, run - i);
        i = run;
        if (i >= s.size()) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"') return i;
        if (c < 0x20) {
            why = "raw control character in a string";
            return std::string_view::npos;
        }
        if (++i >= s.size()) break;
        i = ReadEscape(s, i, decoded, why);
        if (i == std::string_view::npos) return i;
    }
    why = "unterminated string";
    return std::string_view::npos;
}

// Length of the number token at s[i] by the JSON grammar, 0 when it is none.
size_t NumberLength(std::string_view s, size_t i) {
    const size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size() || !IsDigit(s[i])) return 0;
    if (s[i] == '0') {
        ++i;
    } else {
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && s[i] == '.') {
        if (++i >= s.size() || !IsDigit(s[i])) return 0;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size() || !IsDigit(s[i])) return 0;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    // "01" or "1.2.3" would read as more than one token
    if (i < s.size() &&
        (IsDigit(s[i]) || s[i] == '.' || s[i] == 'e' || s[i] == 'E' || s[i] == '-' || s[i] == '+'))
        return 0;
    return i - start;
}

// The checks the reader's strict mode leaves out; the reader then checks the grammar.
bool CheckTokens(std::string_view s, std::string& why) {
    if (s.size() >= 3 && std::memcmp(s.data(), "\xEF\xBB\xBF", 3) == 0) {
        why = "byte order mark";
        return false;
    }
    if (!Utf16::IsValidUtf8(s)) {
        why = "not UTF-8";
        return false;
    }
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            i = ScanString(s, i, nullptr, why);
            if (i == std::string_view::npos) return false;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || IsDigit(c)) {
            const size_t len = NumberLength(s, i);
            if (!len) {
                why = "malformed number";
                return false;
            }
            i += len - 1;
        } else if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':' ||
                     (c >= 'a' && c <= 'z'))) {
            // Anything else outside strings: the reader skips comments even in strict mode and
            // takes a NUL byte for the end of the text.
            why = "unexpected character outside strings";
            return false;
        }
    }
    return true;
}

Json::CharReader& StrictReader() {
    thread_local std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder b;
        Json::CharReaderBuilder::strictMode(&b.settings_);
        b["strictRoot"] = false;  // a member value ("des", a quotation) may be any JSON value
        b["stackLimit"] = kMaxDepth + 8;
        return std::unique_ptr<Json::CharReader>(b.newCharReader());
    }();
    return *reader;
}

template <typename List>
bool EndsWithAny(std::string_view name, const List& tails) {
    for (std::string_view t : tails)
        if (StringUtil::EndsWith(name, t)) return true;
    return false;
}

template <typename List>
bool ContainsAny(std::string_view name, const List& parts) {
    for (std::string_view p : parts)
        if (name.find(p) != std::string_view::npos) return true;
    return false;
}

constexpr std::string_view kPictureNames[] = {"img",  "pic",   "image",     "poster", "icon",  "avatar",
                                              "logo", "thumb", "thumbnail", "cover",  "photo", "src"};
constexpr std::string_view kLinkNames[] = {"url", "uri", "link", "href"};

inline bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The grammar walk of IsValid: true only when the text is one JSON value by the grammar, with
// the token rules of CheckTokens, no repeated member names and at most kMaxDepth levels.
// `plain` is cleared when a number is one the reader decodes as a double whose range it checks
// (exponents, long digit runs): Parse then has the last word.
class GrammarWalk {
public:
    GrammarWalk(std::string_view s, bool& plain) : s(s), n(s.size()), plain(plain) {}

    bool Run() {
        for (;;) {
            Skip();
            if (i >= n) return false;
            // A value at s[i].
            const char c = s[i];
            if (c == '{' || c == '[') {
                const Next opened = Open(c);
                if (opened == Next::Fail) return false;
                if (opened == Next::Value) continue;
            } else if (!Scalar(c)) {
                return false;
            }
            const Next after = AfterValue();
            if (after != Next::Value) return after == Next::End;
        }
    }

private:
    // What the walk does next: give up, end (the text is one value), or read a value.
    enum class Next { Fail, End, Value, After };
    struct Level {
        bool object = false;
        std::vector<std::string_view> names;
        // One bit for each (length, first byte) of the names: a name whose bit is clear has no
        // equal among them, and most names are told apart so without comparing.
        uint64_t seen = 0;
    };
    static uint64_t BitOf(std::string_view name) {
        const unsigned first = name.empty() ? 0u : static_cast<unsigned char>(name.front());
        return uint64_t{1} << ((name.size() * 7 + first) & 63);
    }

    void Skip() {
        while (i < n && static_cast<unsigned char>(s[i]) <= ' ' && IsJsonSpace(s[i])) ++i;
    }
    // The member name whose opening quote is at s[i]: as written when it has no escapes (most
    // do), else decoded into `decoded`. npos as ScanString.
    size_t ReadName(std::string_view& name) {
        const size_t end = ScanString(s, i, nullptr, why);
        if (end == std::string_view::npos) return end;
        name = s.substr(i + 1, end - i - 1);
        if (name.find('\\') != std::string_view::npos) {
            decoded.emplace_back();
            ScanString(s, i, &decoded.back(), why);
            name = decoded.back();
        }
        return end;
    }
    // An object or array opening at s[i]: After for an empty one, else Value (after the first
    // member's name and colon for an object).
    Next Open(char c) {
        if (static_cast<int>(depth) >= kMaxDepth) return Next::Fail;
        if (levels.size() <= depth) levels.emplace_back();
        levels[depth].object = c == '{';
        levels[depth].names.clear();
        levels[depth].seen = 0;
        ++depth;
        ++i;
        Skip();
        if (i < n && s[i] == (c == '{' ? '}' : ']')) {
            ++i;
            --depth;
            return Next::After;
        }
        if (c != '{') return Next::Value;
        // The first member's name.
        if (i >= n || s[i] != '"') return Next::Fail;
        std::string_view name;
        const size_t end = ReadName(name);
        if (end == std::string_view::npos) return Next::Fail;
        i = end + 1;
        Skip();
        if (i >= n || s[i] != ':') return Next::Fail;
        ++i;
        levels[depth - 1].names.push_back(name);
        levels[depth - 1].seen = BitOf(name);
        return Next::Value;
    }
    // A string, number or literal at s[i].
    bool Scalar(char c) {
        if (c == '"') {
            const size_t end = ScanString(s, i, nullptr, why);
            if (end == std::string_view::npos) return false;
            i = end + 1;
        } else if (c == '-' || IsDigit(c)) {
            const size_t len = NumberLength(s, i);
            if (!len) return false;
            for (size_t k = i; k < i + len; ++k)
                if (s[k] == 'e' || s[k] == 'E') plain = false;
            if (len > 15) plain = false;
            i += len;
        } else if (s.compare(i, 4, "true") == 0 || s.compare(i, 4, "null") == 0) {
            i += 4;
        } else if (s.compare(i, 5, "false") == 0) {
            i += 5;
        } else {
            return false;
        }
        return true;
    }
    // What follows a value: a comma (and the next member's name), the end of the container, or
    // the end of the text at the top.
    Next AfterValue() {
        for (;;) {
            Skip();
            if (depth == 0) return i == n ? Next::End : Next::Fail;
            if (i >= n) return Next::Fail;
            Level& level = levels[depth - 1];
            if (s[i] == (level.object ? '}' : ']')) {
                ++i;
                --depth;
                continue;
            }
            if (s[i] != ',') return Next::Fail;
            ++i;
            if (level.object && !NextMember(level)) return Next::Fail;
            return Next::Value;
        }
    }
    // The name and colon of an object's next member, refused when the name is repeated.
    bool NextMember(Level& level) {
        Skip();
        if (i >= n || s[i] != '"') return false;
        std::string_view name;
        const size_t end = ReadName(name);
        if (end == std::string_view::npos) return false;
        // Many members are left to the reader rather than compared pairwise here.
        if (level.names.size() >= 64) {
            plain = false;
            return false;
        }
        const uint64_t bit = BitOf(name);
        if (level.seen & bit)
            for (const std::string_view seen : level.names)
                if (seen == name) return false;
        level.seen |= bit;
        level.names.push_back(name);
        i = end + 1;
        Skip();
        if (i >= n || s[i] != ':') return false;
        ++i;
        return true;
    }

    const std::string_view s;
    const size_t n;
    bool& plain;
    size_t i = 0;
    // Levels are kept for reuse as the walk goes down and up again.
    std::vector<Level> levels;
    size_t depth = 0;
    std::deque<std::string> decoded;
    std::string why;
};

bool WalkGrammar(std::string_view s, bool& plain) {
    return GrammarWalk(s, plain).Run();
}

}  // namespace

bool IsValid(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) return false;
    if (!Utf16::IsValidUtf8(text)) return false;
    bool plain = true;
    // A text the walk refuses, or one with numbers the reader range-checks, goes to the reader.
    if (WalkGrammar(text, plain) && plain) return true;
    return Parse(text);
}

bool Parse(std::string_view text, Json::Value* out, std::string* error) {
    std::string why;
    bool ok = CheckTokens(text, why);
    if (ok) {
        Json::Value value;
        try {
            ok = StrictReader().parse(text.data(), text.data() + text.size(), &value, &why);
        } catch (const std::exception& e) {
            ok = false;
            why = e.what();
        }
        if (ok && out) *out = std::move(value);
    }
    if (!ok && error) *error = why;
    return ok;
}

size_t PlainStringPrefix(std::string_view text) {
    const size_t n = text.size();
    const char* data = text.data();
    // A quote, a backslash, a byte below 0x20 or one from 0x80 among eight; the lowest flag is
    // exact (a false one only follows a true one).
    const auto special = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return QuoteBackslashOrControl(w) | (w & kByteHighs);
    };
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 8) {
            size_t i = 0;
            for (; i + 8 <= n; i += 8)
                if (const uint64_t flags = special(data + i))
                    return i + static_cast<size_t>(std::countr_zero(flags)) / 8;
            if (i == n) return n;
            // The last eight bytes, without the flags of those already read (all plain).
            const size_t seen = 8 - (n - i);
            const uint64_t flags = special(data + n - 8) >> (8 * seen);
            return flags ? i + static_cast<size_t>(std::countr_zero(flags)) / 8 : n;
        }
        if (n == 0) return 0;
        // One to seven bytes as one word, read as two pieces that may overlap, blanks (which
        // are plain) above them.
        uint64_t w;
        if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, data, 4);
            std::memcpy(&b, data + n - 4, 4);
            w = a | (uint64_t{b} << (8 * (n - 4)));
        } else if (n >= 2) {
            uint16_t a, b;
            std::memcpy(&a, data, 2);
            std::memcpy(&b, data + n - 2, 2);
            w = a | (uint64_t{b} << (8 * (n - 2)));
        } else {
            w = static_cast<unsigned char>(data[0]);
        }
        w |= (kByteOnes * ' ') << (8 * n);
        const uint64_t flags = QuoteBackslashOrControl(w) | (w & kByteHighs);
        return flags ? static_cast<size_t>(std::countr_zero(flags)) / 8 : n;
    }
    size_t i = 0;
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x20 || c >= 0x80 || c == '\\' || c == '"') break;
    }
    return i;
}

void AppendStringBody(std::string& out, std::string_view text, bool lineBreaksAsBr) {
    static const char* const hex = "0123456789abcdef";
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        // A run of characters written as they are is copied at once.
        const size_t run = i + PlainStringPrefix(text.substr(i));
        if (run > i) {
            out.append(text.data() + i, run - i);
            i = run - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t len = 0;
            Utf16::DecodeAt(text, i, len);
            if (len == 1) {
                out += "\xEF\xBF\xBD";  // not UTF-8: U+FFFD
            } else {
                out.append(text.substr(i, len));
                i += len - 1;
            }
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\r':
            case '\n':
                if (lineBreaksAsBr) {
                    out += "<br/>";
                    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
                    break;
                }
                [[fallthrough]];
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

std::string SanitizeStringValue(std::string_view memberName, std::string_view value) {
    if (value.empty()) return std::string();
    std::string name = StringUtil::LowerCase(memberName);
    if (name.size() > 1 && name.back() == 's') name.pop_back();  // "pics", "urls", "images"
    const bool picture = EndsWithAny(name, kPictureNames) ||
                         (EndsWithAny(name, kLinkNames) && ContainsAny(name, kPictureNames));
    const bool address = picture || EndsWithAny(name, kLinkNames);
    if (address) {
        // Such a member may hold a picture tag instead ("image" of a location): markup that is
        // still a tag after the sanitiser, never text that a page could take for an address.
        if (StringUtil::TrimLeft(value).rfind('<', 0) == 0) {
            std::string markup = HtmlSanitizer::Sanitize(value);
            return markup.rfind('<', 0) == 0 ? markup : std::string();
        }
        return HtmlSanitizer::PageAddress(
            value, picture ? HtmlSanitizer::AddressUse::Picture : HtmlSanitizer::AddressUse::Link);
    }
    if (value.find_first_of("<>&") == std::string_view::npos) return std::string(value);
    return HtmlSanitizer::Sanitize(value);
}

namespace {

// A level of the JSON text that SanitizeStrings walks.
struct SanitizeLevel {
    bool object;
    bool expectName;
    std::string name;  // of the member being read; an array's items take the array's name
};

// The string token whose opening quote is at s[i]: a member name kept (and noted as the name of
// the member being read), a value written in its page form. i becomes the index of its closing
// quote; false when it has none (the caller keeps the rest as it is).
bool AppendSafeString(std::string_view s, size_t& i, std::vector<SanitizeLevel>& levels, std::string& out) {
    std::string decoded;
    std::string why;
    const size_t end = ScanString(s, i, &decoded, why);
    if (end == std::string_view::npos) return false;
    const std::string_view token = s.substr(i, end - i + 1);
    i = end;
    if (!levels.empty() && levels.back().object && levels.back().expectName) {
        levels.back().name = decoded;
        levels.back().expectName = false;
        out.append(token);
        return true;
    }
    const std::string safe = SanitizeStringValue(levels.empty() ? "" : levels.back().name, decoded);
    if (safe == decoded) {
        out.append(token);
    } else {
        out += '"';
        AppendStringBody(out, safe);
        out += '"';
    }
    return true;
}

}  // namespace

std::string SanitizeStrings(std::string_view s) {
    std::vector<SanitizeLevel> levels;
    std::string out;
    out.reserve(s.size() + 16);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '{':
            case '[': {
                const std::string inherited = levels.empty() ? std::string() : levels.back().name;
                levels.push_back({c == '{', c == '{', c == '{' ? std::string() : inherited});
                out += c;
                break;
            }
            case '}':
            case ']':
                if (!levels.empty()) levels.pop_back();
                out += c;
                break;
            case ',':
                if (!levels.empty() && levels.back().object) levels.back().expectName = true;
                out += c;
                break;
            case '"':
                if (!AppendSafeString(s, i, levels, out)) {  // not from Parse; keep the rest as it is
                    out.append(s.substr(i));
                    return out;
                }
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace PageJson
