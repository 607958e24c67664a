#include "Common/HtmlSanitizer.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"

using StringUtil::LowerCase;
using StringUtil::StartsWith;

namespace {

inline bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsAsciiAlnum(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
inline bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool OneOf(std::string_view v, std::initializer_list<std::string_view> list) {
    for (auto s : list)
        if (v == s) return true;
    return false;
}

// The classes of bytes in references: 1 decimal digit, 2 other hex digit, 4 other letter.
constexpr std::array<unsigned char, 256> kReferenceChars = [] {
    std::array<unsigned char, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[c] = 1;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = c <= 'f' ? 2 : 4;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = c <= 'F' ? 2 : 4;
    return t;
}();
inline unsigned char ReferenceClass(char c) {
    return kReferenceChars[static_cast<unsigned char>(c)];
}

// Length of a well-formed entity reference at s[i] == '&' ("&amp;", "&#65;", "&#x41;"), else 0.
size_t EntityLength(std::string_view s, size_t i) {
    size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
        ++j;
        bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex) ++j;
        const unsigned char digit = hex ? 3 : 1;
        size_t start = j;
        while (j < s.size() && (ReferenceClass(s[j]) & digit) != 0) ++j;
        if (j == start || j - start > 8) return 0;
    } else {
        size_t start = j;
        while (j < s.size() && ReferenceClass(s[j]) != 0) ++j;
        if (j == start || j - start > 32 || !IsAsciiAlpha(s[start])) return 0;
    }
    return (j < s.size() && s[j] == ';') ? j - i + 1 : 0;
}

// The bytes AppendEscaped stops at: 1 for "&", "<" and ">", 2 for the quotes.
constexpr std::array<unsigned char, 256> kEscapeStops = [] {
    std::array<unsigned char, 256> t{};
    t['&'] = t['<'] = t['>'] = 1;
    t['"'] = t['\''] = 2;
    return t;
}();

// The first position from i on whose byte AppendEscaped stops at, or text.size(). Sixteen bytes
// at a time where the processor allows: most chat text has no such byte at all.
size_t NextEscapeStop(std::string_view text, size_t i, bool quotes) {
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
    const __m128i dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt)), _mm_cmpeq_epi8(v, gt));
        if (quotes) hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, dq), _mm_cmpeq_epi8(v, sq)));
        if (const int mask = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    // The last bytes: the text's last sixteen, with those before i masked off, instead of a byte
    // loop whose every turn is a branch the processor cannot foresee.
    if (i < text.size() && text.size() >= 16) {
        const size_t last = text.size() - 16;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + last));
        __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt)), _mm_cmpeq_epi8(v, gt));
        if (quotes) hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, dq), _mm_cmpeq_epi8(v, sq)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)) >> (i - last);
        return mask ? i + static_cast<size_t>(__builtin_ctz(mask)) : text.size();
    }
#endif
    const unsigned char stopAt = quotes ? 2 : 1;
    for (; i < text.size(); ++i) {
        const unsigned char stop = kEscapeStops[static_cast<unsigned char>(text[i])];
        if (stop != 0 && stop <= stopAt) return i;
    }
    return i;
}

// Appends `text` with "&" (unless it starts a well-formed reference and keepEntities is set),
// "<" and ">" escaped; with quotes also '"' and "'". Runs of other bytes go in whole.
void AppendEscaped(std::string& out, std::string_view text, bool keepEntities, bool quotes) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        i = NextEscapeStop(text, i, quotes);
        if (i == text.size()) break;
        std::string_view with;
        switch (text[i]) {
            case '&':
                if (keepEntities) {
                    if (const size_t len = EntityLength(text, i)) {
                        i += len - 1;  // kept as written, part of the run
                        continue;
                    }
                }
                with = "&amp;";
                break;
            case '<':
                with = "&lt;";
                break;
            case '>':
                with = "&gt;";
                break;
            case '"':
                if (!quotes) continue;
                with = "&quot;";
                break;
            case '\'':
                if (!quotes) continue;
                with = "&#39;";
                break;
            default:
                continue;
        }
        out.append(text.data() + run, i - run);
        out.append(with);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

std::string EscapeChars(std::string_view text, bool keepEntities, bool quotes) {
    std::string out;
    out.reserve(text.size() + 16);
    AppendEscaped(out, text, keepEntities, quotes);
    return out;
}

// Attribute values as a browser would hand them to the page: named and numeric references
// decoded (with their ';'); anything else stays as written.
std::string DecodeAttribute(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size();) {
        size_t len = v[i] == '&' ? EntityLength(v, i) : 0;
        if (!len) {
            out += v[i++];
            continue;
        }
        std::string_view body = v.substr(i + 1, len - 2);
        char32_t cp = 0;
        if (body[0] == '#') {
            bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            uint32_t n = 0;
            for (char c : body.substr(hex ? 2 : 1)) {
                int d = IsAsciiDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
                n = n * (hex ? 16 : 10) + static_cast<uint32_t>(d);
            }
            cp = (n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) ? 0xFFFD : n;
        } else {
            cp = Entities::GetInstance().Lookup(body);
        }
        if (cp) {
            Utf16::AppendUtf8(out, cp);
        } else {
            out.append(v.substr(i, len));
        }
        i += len;
    }
    return out;
}

// A URL's scheme in lower case, or "" for a relative address.
std::string SchemeOf(std::string_view url) {
    size_t end = url.find_first_of(":/?#");
    if (end == std::string_view::npos || url[end] != ':' || end == 0) return {};
    std::string_view s = url.substr(0, end);
    if (!IsAsciiAlpha(s[0])) return {};
    for (char c : s)
        if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') return {};
    return LowerCase(s);
}

// Values of id and name: plain words are refused because an element with such a name can
// shadow a property of the page's document ("cookie", "body", ...). Action-anchor names are
// refused in outside markup; the client's own lines may carry them, with their "|", and their
// plain-word ids ("accept").
bool IsSafeIdentifier(std::string_view v, bool ownNotice) {
    if (v.empty() || v.size() > 128) return false;
    if (HtmlSanitizer::IsActionAnchorName(v) && !ownNotice) return false;
    bool nonLetter = false;
    for (char c : v) {
        if (!IsAsciiAlnum(c) && c != '_' && c != '-' && c != '@' && !(ownNotice && c == '|')) return false;
        if (!IsAsciiAlpha(c)) nonLetter = true;
    }
    return nonLetter || ownNotice || v == "jietu";
}

bool AllChars(std::string_view v, bool (*ok)(char)) {
    if (v.empty()) return false;
    for (char c : v)
        if (!ok(c)) return false;
    return true;
}

bool IsCssColor(std::string_view v) {
    if (v.empty() || v.size() > 40) return false;
    if (v[0] == '#')
        return v.size() >= 4 && v.size() <= 9 && AllChars(v.substr(1), [](char c) {
                   return std::isxdigit(static_cast<unsigned char>(c)) != 0;
               });
    if (AllChars(v, [](char c) { return IsAsciiAlpha(c); })) return true;
    std::string l = LowerCase(v);
    size_t open = l.find('(');
    if ((l.substr(0, open) != "rgb" && l.substr(0, open) != "rgba") || l.back() != ')') return false;
    return AllChars(std::string_view(l).substr(open + 1, l.size() - open - 2),
                    [](char c) { return IsAsciiDigit(c) || c == '.' || c == '%' || c == ',' || c == ' '; });
}

bool IsCssFontSize(std::string_view v) {
    if (v.empty() || v.size() > 20) return false;
    if (AllChars(v, [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; })) return true;
    size_t i = 0;
    while (i < v.size() && IsAsciiDigit(v[i])) ++i;
    if (i == 0) return false;
    if (i < v.size() && v[i] == '.') {
        size_t d = ++i;
        while (i < v.size() && IsAsciiDigit(v[i])) ++i;
        if (i == d) return false;
    }
    return OneOf(v.substr(i), {"", "px", "pt", "em", "rem", "%"});
}

bool IsFontFamily(std::string_view v) {
    if (v.empty() || v.size() > 200) return false;
    int dq = 0, sq = 0;
    for (char c : v) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"')
            ++dq;
        else if (c == '\'')
            ++sq;
        else if (!(IsAsciiAlnum(c) || c == ' ' || c == ',' || c == '-' || c == '_' || u >= 0x80))
            return false;
    }
    return dq % 2 == 0 && sq % 2 == 0;
}

bool IsFontWeight(std::string_view v) {
    return OneOf(v, {"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700",
                     "800", "900"});
}

// The allow-list's tags (br, hr and img are void).
constexpr std::string_view kTags[] = {"b",    "i",    "u",  "strong", "em",  "p", "div",
                                      "span", "font", "br", "hr",     "img", "a"};
constexpr int kTagCount = static_cast<int>(std::size(kTags));

// Index in kTags of a lower-case name, or -1.
int TagIndex(std::string_view lowerName) {
    for (int i = 0; i < kTagCount; ++i)
        if (kTags[i] == lowerName) return i;
    return -1;
}
bool IsVoidTagIndex(int i) {
    return kTags[i] == "br" || kTags[i] == "hr" || kTags[i] == "img";
}

// Every attribute name FilterAttribute can keep; any other name it drops whatever its value.
constexpr std::string_view kKnownAttributes[] = {
    "id",       "name", "class", "title",  "style",  "color",      "size",  "face", "align", "src",
    "data-src", "alt",  "width", "height", "border", "actualsize", "imgid", "href", "target"};
static_assert(std::size(kKnownAttributes) <= 32, "one bit each in a 32-bit mask");

int KnownAttributeIndex(std::string_view lowerName) {
    for (size_t i = 0; i < std::size(kKnownAttributes); ++i)
        if (kKnownAttributes[i] == lowerName) return static_cast<int>(i);
    return -1;
}

struct Attr {
    std::string name;   // lower case
    std::string value;  // decoded
};

// The attributes of <font> after the shared ones: colour, size and face.
bool FilterFontAttribute(const std::string& n, const std::string& v, std::string& out) {
    if (n == "color" && IsCssColor(StringUtil::Trim(v))) return out = StringUtil::Trim(v), true;
    if (n == "size") {
        std::string t = StringUtil::Trim(v);
        std::string_view d = t;
        if (!d.empty() && (d[0] == '+' || d[0] == '-')) d.remove_prefix(1);
        if (d.empty() || d.size() > 2 || !AllChars(d, [](char c) { return IsAsciiDigit(c); })) return false;
        return out = t, true;
    }
    if (n == "face" && IsFontFamily(StringUtil::Trim(v))) return out = StringUtil::Trim(v), true;
    return false;
}

// The attributes of <img> after the shared ones: its address, text, size, place and ids.
bool FilterImageAttribute(const std::string& n, const std::string& v, std::string& out) {
    if (n == "src" || n == "data-src") {
        if (!HtmlSanitizer::IsSafeImageUrl(v)) return false;
        return out = HtmlSanitizer::CleanUrl(v), true;
    }
    if (n == "alt") return out = Utf16::Truncate(v, 512), true;
    if (n == "width" || n == "height" || n == "border") {
        std::string t = StringUtil::Trim(v);
        std::string_view d = t;
        if (StringUtil::EndsWith(d, "px"))
            d.remove_suffix(2);
        else if (StringUtil::EndsWith(d, "%"))
            d.remove_suffix(1);
        if (d.size() > 6 || !AllChars(d, [](char c) { return IsAsciiDigit(c); })) return false;
        return out = t, true;
    }
    if (n == "align") {
        std::string l = LowerCase(StringUtil::Trim(v));
        if (!OneOf(l, {"left", "right", "center", "top", "middle", "bottom", "absmiddle"})) return false;
        return out = l, true;
    }
    if (n == "actualsize") {
        if (v.size() > 40 || !AllChars(v, [](char c) {
                return IsAsciiDigit(c) || c == 'x' || c == 'X' || c == '*' || c == ',' || c == '.' ||
                       c == ' ';
            }))
            return false;
        return out = v, true;
    }
    if (n == "imgid") {
        if (v.size() > 64 || !AllChars(v, [](char c) { return IsAsciiAlnum(c) || c == '_' || c == '-'; }))
            return false;
        return out = v, true;
    }
    return false;
}

// The attributes of <a> after the shared ones: its address and target.
bool FilterLinkAttribute(const std::string& n, const std::string& v, std::string& out) {
    if (n == "href") {
        if (!HtmlSanitizer::IsSafeLinkUrl(v)) return false;
        return out = HtmlSanitizer::CleanUrl(v), true;
    }
    if (n == "target") {
        std::string l = LowerCase(StringUtil::Trim(v));
        if (!OneOf(l, {"_blank", "_self", "_parent", "_top"})) return false;
        return out = l, true;
    }
    return false;
}

// Checks one attribute of an allowed tag; returns false to drop it, or sets `out` to the value to
// write.
bool FilterAttribute(const std::string& tag, const Attr& a, bool ownNotice, std::string& out) {
    const std::string& n = a.name;
    const std::string& v = a.value;
    if (n == "id" || n == "name") {
        if (!IsSafeIdentifier(v, ownNotice)) return false;
        out = v;
        return true;
    }
    if (n == "class" || n == "title") {
        out = Utf16::Truncate(v, 512);
        return true;
    }
    if (n == "style" && (tag == "span" || tag == "font")) {
        out = HtmlSanitizer::FilterStyle(v);
        return !out.empty();
    }
    if (tag == "font") return FilterFontAttribute(n, v, out);
    if ((tag == "p" || tag == "div") && n == "align") {
        std::string l = LowerCase(StringUtil::Trim(v));
        if (!OneOf(l, {"left", "right", "center", "justify"})) return false;
        return out = l, true;
    }
    if (tag == "img") return FilterImageAttribute(n, v, out);
    if (tag == "a") return FilterLinkAttribute(n, v, out);
    return false;
}

// One pass over the text, linear in its length whatever it holds: a tag, end tag or comment
// that reaches the end of the text unfinished (which a browser would drop whole) makes the
// rest text at once instead of being tried again from each later "<".
struct Parser {
    std::string_view s;
    bool ownNotice = false;
    size_t pos = 0;
    std::string out;
    // kTags indexes, innermost last; a string, so that usual nesting needs no allocation.
    std::string open;
    std::array<int, kTagCount> openCount{};  // of each tag in `open`

    void EscapeRaw(size_t from, size_t to) { AppendEscaped(out, s.substr(from, to - from), false, false); }
    void EscapeRest(size_t from) {
        EscapeRaw(from, s.size());
        pos = s.size();
    }
    int Innermost() const { return static_cast<unsigned char>(open.back()); }
    void CloseInnermost() {
        out += "</";
        out += kTags[Innermost()];
        out += '>';
        --openCount[Innermost()];
        open.pop_back();
    }

    // Text up to the next '<'.
    void Text() {
        size_t next = s.find('<', pos);
        if (next == std::string_view::npos) next = s.size();
        AppendEscaped(out, s.substr(pos, next - pos), true, false);
        pos = next;
    }

    // At "<!": a comment is dropped; anything else that starts so is shown as text.
    void Markup() {
        if (s.substr(pos, 4) == "<!--") {
            size_t end = s.find("-->", pos + 4);
            if (end == std::string_view::npos) return EscapeRest(pos);
            pos = end + 3;
            return;
        }
        EscapeRaw(pos, pos + 1);
        ++pos;
    }

    void EndTag() {
        size_t p = pos + 2;
        size_t nameStart = p;
        while (p < s.size() && !IsHtmlSpace(s[p]) && s[p] != '/' && s[p] != '>') ++p;
        std::string name = LowerCase(s.substr(nameStart, p - nameStart));
        size_t gt = s.find('>', p);
        if (gt == std::string_view::npos) return EscapeRest(pos);
        size_t tagEnd = gt + 1;
        if (const int tag = TagIndex(name); tag >= 0 && openCount[tag] > 0) {
            while (Innermost() != tag) CloseInnermost();
            CloseInnermost();
            pos = tagEnd;
            return;
        }
        EscapeRaw(pos, tagEnd);  // closes nothing that is open here
        pos = tagEnd;
    }

    // The tag's attributes from `p` on, which ends past its '>'; false when the text ends first.
    bool ReadAttributes(size_t& p, std::vector<Attr>& attrs) const {
        bool closed = false;
        while (p < s.size()) {
            while (p < s.size() && (IsHtmlSpace(s[p]) || s[p] == '/')) ++p;
            if (p >= s.size()) break;
            if (s[p] == '>') {
                closed = true;
                ++p;
                break;
            }
            size_t an = p++;
            while (p < s.size() && !IsHtmlSpace(s[p]) && s[p] != '/' && s[p] != '>' && s[p] != '=') ++p;
            Attr a{LowerCase(s.substr(an, p - an)), {}};
            size_t q = p;
            while (q < s.size() && IsHtmlSpace(s[q])) ++q;
            if (q < s.size() && s[q] == '=') {
                p = q + 1;
                while (p < s.size() && IsHtmlSpace(s[p])) ++p;
                if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
                    size_t close = s.find(s[p], p + 1);
                    if (close == std::string_view::npos) break;  // unterminated value
                    a.value = DecodeAttribute(s.substr(p + 1, close - p - 1));
                    p = close + 1;
                } else {
                    size_t vs = p;
                    while (p < s.size() && !IsHtmlSpace(s[p]) && s[p] != '>') ++p;
                    a.value = DecodeAttribute(s.substr(vs, p - vs));
                }
            }
            attrs.push_back(std::move(a));
        }
        return closed;
    }

    void StartTag() {
        const size_t start = pos;
        size_t p = pos + 1;
        while (p < s.size() && !IsHtmlSpace(s[p]) && s[p] != '/' && s[p] != '>') ++p;
        std::string name = LowerCase(s.substr(start + 1, p - start - 1));
        std::vector<Attr> attrs;
        const bool closed = ReadAttributes(p, attrs);
        if (!closed) return EscapeRest(start);  // the tag runs to the end of the text
        pos = p;
        const int tag = TagIndex(name);
        if (tag < 0) {
            EscapeRaw(start, p);
            return;
        }
        WriteStartTag(name, tag, attrs);
    }

    // An allowed tag with the attributes that pass, each name once.
    void WriteStartTag(const std::string& name, int tag, const std::vector<Attr>& attrs) {
        out += '<';
        out += name;
        uint32_t seen = 0;  // known names met; unknown ones are dropped anyway
        bool blank = false;
        for (const Attr& a : attrs) {
            const int known = KnownAttributeIndex(a.name);
            if (known < 0) continue;
            const uint32_t bit = uint32_t{1} << known;
            if (seen & bit) continue;  // the first one counts, as for a browser
            seen |= bit;
            std::string value;
            if (!FilterAttribute(name, a, ownNotice, value)) continue;
            if (a.name == "target" && value == "_blank") blank = true;
            out += ' ';
            out += a.name;
            out += "=\"";
            AppendEscaped(out, value, false, true);
            out += '"';
        }
        if (blank) out += " rel=\"noopener noreferrer\"";
        if (IsVoidTagIndex(tag)) {
            out += "/>";
        } else {
            out += '>';
            ++openCount[tag];
            open.push_back(static_cast<char>(tag));
        }
    }

    void Run() {
        while (pos < s.size()) {
            if (s[pos] != '<') {
                Text();
            } else if (pos + 1 < s.size() && s[pos + 1] == '!') {
                Markup();
            } else if (pos + 2 < s.size() && s[pos + 1] == '/' && IsAsciiAlpha(s[pos + 2])) {
                EndTag();
            } else if (pos + 1 < s.size() && IsAsciiAlpha(s[pos + 1])) {
                StartTag();
            } else {
                EscapeRaw(pos, pos + 1);
                ++pos;
            }
        }
        while (!open.empty()) CloseInnermost();
    }
};

}  // namespace

bool HtmlSanitizer::IsAllowedTag(std::string_view name) {
    return TagIndex(LowerCase(name)) >= 0;
}

bool HtmlSanitizer::IsVoidTag(std::string_view name) {
    const int tag = TagIndex(LowerCase(name));
    return tag >= 0 && IsVoidTagIndex(tag);
}

std::string HtmlSanitizer::CleanUrl(std::string_view url) {
    // Control characters have no business in an address (tabs and line breaks a browser drops
    // too; it would keep some others). They go first, so that what they hid at either end is
    // trimmed as well and a second cleaning finds nothing to do.
    std::string out;
    out.reserve(url.size());
    for (char c : url)
        if (static_cast<unsigned char>(c) >= 32 && c != 0x7F) out += c;
    size_t b = 0, e = out.size();
    while (b < e && out[b] == ' ') ++b;
    while (e > b && out[e - 1] == ' ') --e;
    return out.substr(b, e - b);
}

bool HtmlSanitizer::IsSafeLinkUrl(std::string_view url) {
    std::string u = CleanUrl(url);
    if (u.empty()) return false;
    if (u[0] == '#') return true;
    std::string scheme = SchemeOf(u);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool HtmlSanitizer::IsSafeImageUrl(std::string_view url) {
    std::string u = CleanUrl(url);
    if (u.empty()) return false;
    std::string scheme = SchemeOf(u);
    if (scheme.empty()) return true;  // relative to the page
    if (scheme == "http" || scheme == "https") return true;
    if (scheme != "data") return false;
    std::string l = LowerCase(std::string_view(u).substr(0, 32));
    for (std::string_view type : {"png", "gif", "jpeg", "jpg", "webp", "bmp"}) {
        std::string prefix = "data:image/" + std::string(type);
        if (StartsWith(l, prefix) && l.size() > prefix.size() &&
            (l[prefix.size()] == ';' || l[prefix.size()] == ','))
            return true;
    }
    return false;
}

std::string HtmlSanitizer::EscapeText(std::string_view text, bool keepEntities) {
    return EscapeChars(text, keepEntities, false);
}

std::string HtmlSanitizer::EscapeAttribute(std::string_view value) {
    return EscapeChars(value, false, true);
}

std::string HtmlSanitizer::FilterStyle(std::string_view style) {
    std::string out;
    for (const std::string& decl : StringUtil::Split(style, ';')) {
        size_t colon = decl.find(':');
        if (colon == std::string::npos) continue;
        std::string prop = LowerCase(StringUtil::Trim(std::string_view(decl).substr(0, colon)));
        std::string value = StringUtil::Trim(std::string_view(decl).substr(colon + 1));
        bool ok = (prop == "color" && IsCssColor(value)) || (prop == "font-size" && IsCssFontSize(value)) ||
                  (prop == "font-family" && IsFontFamily(value)) ||
                  (prop == "font-weight" && IsFontWeight(LowerCase(value)));
        if (!ok) continue;
        if (!out.empty()) out += ';';
        out += prop + ":" + value;
    }
    return out;
}

namespace {

// The first position from which escaping changes the text (its length when escaping keeps it
// whole): the first "<" or ">", or the first "&" that is not kept as written (with
// keepEntities, one that starts no well-formed reference). Before it the text is runs of plain
// bytes and kept references, which the escaping copies as they are.
size_t FirstEscapeChange(std::string_view text, bool keepEntities) {
    const size_t n = text.size();
    size_t i = 0;
    while (true) {
        i = NextEscapeStop(text, i, false);
        if (i >= n) return n;
        const size_t len = keepEntities && text[i] == '&' ? EntityLength(text, i) : 0;
        if (len == 0) return i;
        i += len;
    }
}

// Whether the sanitiser gives the text back unchanged: with no "<" it is one text run, which
// only its "&" not starting a well-formed reference, and its ">", would change.
bool NeedsNoChange(std::string_view text) {
    return FirstEscapeChange(text, true) == text.size();
}

std::string RunSanitizer(std::string_view html, bool ownNotice) {
    // Without a "<" the parse is one text run: its escaping alone gives the same result.
    if (html.find('<') == std::string_view::npos) return EscapeChars(html, true, false);
    Parser p;
    p.s = html;
    p.ownNotice = ownNotice;
    p.out.reserve(html.size() + 32);
    p.Run();
    return p.out;
}

}  // namespace

std::string HtmlSanitizer::Sanitize(std::string_view html) {
    return RunSanitizer(html, false);
}

std::string HtmlSanitizer::SanitizeOwned(std::string&& html) {
    if (NeedsNoChange(html)) return std::move(html);
    return RunSanitizer(html, false);
}

std::string HtmlSanitizer::EscapeTextOwned(std::string&& text, bool keepEntities) {
    // One walk: what comes before the first change is copied as it is.
    const size_t first = FirstEscapeChange(text, keepEntities);
    if (first == text.size()) return std::move(text);
    std::string out;
    out.reserve(text.size() + 16);
    out.append(text, 0, first);
    AppendEscaped(out, std::string_view(text).substr(first), keepEntities, false);
    return out;
}

std::string HtmlSanitizer::SanitizeOwnNotice(std::string_view html) {
    return RunSanitizer(html, true);
}

bool HtmlSanitizer::IsSafeIdValue(std::string_view value) {
    return IsSafeIdentifier(value, false);
}

bool HtmlSanitizer::IsActionAnchorName(std::string_view value) {
    return StringUtil::StartsText(value, "@Pc@");
}

std::string HtmlSanitizer::PageAddress(std::string_view url, AddressUse use) {
    const std::string clean = CleanUrl(url);
    const bool ok = use == AddressUse::Link ? IsSafeLinkUrl(clean) : IsSafeImageUrl(clean);
    if (!ok) return std::string();
    // A page that pastes a relative address into markup decodes character references in it, and
    // "javascript&colon;..." would gain a scheme there. An address with a scheme keeps it.
    if (SchemeOf(clean).empty() && clean.find('&') != std::string::npos) return std::string();
    return StringUtil::ReplaceChars(
        clean, {{'"', "%22"}, {'\'', "%27"}, {'<', "%3C"}, {'>', "%3E"}, {'`', "%60"}, {' ', "%20"}});
}

std::string HtmlSanitizer::EscapePlainText(std::string_view text) {
    return EscapeChars(text, true, true);
}

std::string HtmlSanitizer::MarkupToPlainText(std::string_view html) {
    // The sanitised form quotes and escapes every attribute value, so a tag ends at the next ">".
    const std::string clean = Sanitize(html);
    std::string text;
    text.reserve(clean.size());
    std::size_t i = 0;
    while (i < clean.size()) {
        if (clean[i] != '<') {
            text += clean[i++];
            continue;
        }
        const std::size_t end = clean.find('>', i);
        if (end == std::string::npos) break;
        std::string_view tag(clean.data() + i + 1, end - i - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
        std::string name(tag.substr(0, nameEnd));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "br" || (closing && (name == "p" || name == "div" || name == "li"))) text += '\n';
        i = end + 1;
    }
    return text;
}
