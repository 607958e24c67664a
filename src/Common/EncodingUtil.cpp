/*
 * Converts text between its plain form and the forms used in URLs, XML and HTML, and holds Base64,
 * SHA-256 and GBK helpers. The escapers share one pattern: they scan for the next byte that must
 * change, append the untouched run before it in one piece, then write the replacement. The
 * fallible converters with an output parameter build their result in a local string and move it
 * out only on success, so the caller's string is unchanged after a false return. The Append
 * variants add to text already in the output, and their input must not view that same string,
 * because growing it can move its buffer. Entities is a shared name table, filled at first use and
 * afterwards read by Lookup and Decode.
 */
#include "Common/EncodingUtil.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "Common/XmlCarried.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "platform/aes/CryptoLibrary.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"

namespace {

// Upper-case digits go into percent escapes, lower-case digits into the SHA-256 text.
const char kHexUpper[] = "0123456789ABCDEF";
const char kHexLower[] = "0123456789abcdef";

// Gives 0 to 15, or -1 for a character that is no hex digit; TryUrlDecode relies on the negative
// value to detect broken and cut-off escapes alike.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes from 0x80 up fall to the default case, so each byte of a multi-byte UTF-8 character is
// escaped separately. '+' and '%' are absent on purpose of the round trip: a literal '+' has to
// become "%2B", since a bare one reads back as a blank.
bool IsUrlSafe(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '$':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '@':
        case '_':
            return true;
        default:
            return false;
    }
}

// The bytes a request-parameter value keeps as they are: IsUrlSafe without "(" and "@".
constexpr std::array<bool, 256> ParamValueStays() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // The same characters are spelled out again in the SSE2 branch of KeptRunEnd. A change
        // here must be made there too, or a byte would be treated differently depending on its
        // position in the text and on the build.
        t[c] = alnum || c == '!' || c == '$' || c == '\'' || c == ')' || c == '*' || c == '-' || c == '.' ||
               c == '_';
    }
    return t;
}
// Filled at compile time, so no initialisation order between units matters.
constexpr std::array<bool, 256> kParamValueStays = ParamValueStays();

// The end of the run of bytes from p on that a request-parameter value keeps. Sixteen bytes at a
// time where the processor allows, as most values (ids, numbers, channel names) keep every byte.
const char* KeptRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    // The comparisons are signed, so bytes from 0x80 up count as negative and fail the lower
    // bound; non-ASCII bytes are therefore never kept. The bounds are moved by one because SSE2
    // offers only strict greater and less comparisons here.
    const auto in = [](__m128i v, char lo, char hi) {  // lo <= v <= hi, as signed bytes
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(lo - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(hi + 1))));
    };
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // Needs sixteen readable bytes from p on; a shorter remainder is left to the table loops
    // below, so nothing past end is read.
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Setting bit 0x20 folds upper case onto lower case, so one range test covers both: 'A'
        // (0x41) becomes 'a' (0x61). The neighbours stay outside the range: '@' turns into 0x60
        // and '[' into 0x7B.
        const __m128i letter = in(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z');
        __m128i kept = _mm_or_si128(letter, in(v, '0', '9'));
        kept = _mm_or_si128(
            kept, _mm_or_si128(_mm_or_si128(is(v, '!'), is(v, '$')), _mm_or_si128(is(v, '\''), is(v, ')'))));
        kept = _mm_or_si128(
            kept, _mm_or_si128(_mm_or_si128(is(v, '*'), is(v, '-')), _mm_or_si128(is(v, '.'), is(v, '_'))));
        // One bit per byte, the lowest bit for p[0]. If only p[5] must be escaped, the mask is
        // 0xFFDF, the lowest set bit of its complement is bit 5, and p + 5 is returned.
        const int mask = _mm_movemask_epi8(kept);
        if (mask != 0xFFFF) return p + __builtin_ctz(~mask);
    }
#endif
    // The cast matters: a plain char may be signed, and a byte such as 0xE4 would then give a
    // negative index.
    auto stays = [](char c) { return kParamValueStays[static_cast<unsigned char>(c)]; };
    while (end - p >= 4 && stays(p[0]) && stays(p[1]) && stays(p[2]) && stays(p[3])) p += 4;
    while (p < end && stays(*p)) ++p;
    return p;
}

}  // namespace

namespace EncodeHelper {

// Differs from Encode2URLParamValue only in keeping "(" and "@": "a b(c)" gives "a+b(c)" here and
// "a+b%28c)" there. The reserve covers the worst case, in which each byte becomes a
// three-character escape.
std::string URLEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUrlSafe(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHexUpper[c >> 4];
            out += kHexUpper[c & 15];
        }
    }
    return out;
}

// Length of the leading part that encoding would leave as it is: 2 for "ab c". A result equal to
// text.size() means the value can be used without encoding.
size_t URLParamValueKeptPrefix(std::string_view text) {
    return static_cast<size_t>(KeptRunEnd(text.data(), text.data() + text.size()) - text.data());
}

void AppendURLParamValue(std::string& out, std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Runs of bytes that stay go in one append.
        const char* run = p;
        p = KeptRunEnd(p, end);
        out.append(run, static_cast<size_t>(p - run));
        // The run reached the end, so there is no byte left to escape and p must not be read.
        if (p == end) break;
        // KeptRunEnd stopped at a byte that does not stay, so it is consumed here; this is what
        // moves the loop forward when the run is empty, as with two blanks in a row.
        const auto c = static_cast<unsigned char>(*p++);
        if (c == ' ') {
            out += '+';
        } else {
            const char escape[3] = {'%', kHexUpper[c >> 4], kHexUpper[c & 15]};
            out.append(escape, 3);
        }
    }
}

std::string Encode2URLParamValue(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    AppendURLParamValue(out, text);
    return out;
}

namespace {
// Bytes at text[i] that XML 1.0 does not allow: a C0 control other than tab, line feed and
// carriage return (1), U+FFFE or U+FFFF (3); 0 for an allowed character.
// Whether the three bytes from p are U+FFFE or U+FFFF in UTF-8.
inline bool NoncharacterAt(const char* p) {
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8. Setting the lowest bit of the third
    // byte makes both end in BF, so one comparison serves. The caller must ensure that three bytes
    // are readable.
    return static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBF &&
           (static_cast<unsigned char>(p[2]) | 1) == 0xBF;
}
inline size_t DisallowedInXml(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
    // The length check comes first because NoncharacterAt reads three bytes; an EF cut off at the
    // end of the text counts as allowed.
    if (c == 0xEF && i + 2 < text.size() && NoncharacterAt(text.data() + i)) return 3;
    return 0;
}
// Quick filter in front of the switch in AppendEscaped; a character given a case there must pass
// here as well, or it would never reach it. 0xEF passes as the lead byte of U+FFFE and U+FFFF,
// although it also starts many allowed characters, which DisallowedInXml then lets through.
inline bool MayNeedXmlEscape(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0xEF || c == '"' || c == '&' || c == '\'' || c == '<' || c == '>';
}

// Drops the U+FFFE and U+FFFF that removals brought together in out from `at` on (the bytes on
// either side of a removed control character, say): each byte kept is checked with the two
// before it, so joins made by joins go in the same pass.
void DropJoinedNoncharacters(std::string& out, size_t at) {
    // Compacts in place: r reads, w writes and never overtakes r. For EF 01 BF BE the caller has
    // already removed 01, and the remaining EF BF BE is recognised when BE is written, so w steps
    // back by three. The look-back can reach bytes before `at`, so a character completed across
    // the old end of out is dropped too.
    size_t w = at;
    for (size_t r = at; r < out.size(); ++r) {
        out[w++] = out[r];
        if (w >= 3 && NoncharacterAt(out.data() + w - 3)) w -= 3;
    }
    out.resize(w);
}

// kXml: an attribute value's escapes (quotes too, and line feeds and tabs as references, which an
// attribute would read as blanks); crAsReference: a carriage return as "&#13;". What XML 1.0
// cannot hold is dropped, also where a removal joins the bytes around it into it.
template <bool kXml>
void AppendEscaped(std::string& out, std::string_view text, bool crAsReference) {
    // Remembered so that the join pass starts at the appended part and does not rescan everything
    // already in out.
    const size_t start = out.size();
    bool dropped = false;
    // Start of the input not yet copied. For "a<b" the '<' at index 1 flushes "a", writes "&lt;"
    // and sets from to 2; the append after the loop adds "b".
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!MayNeedXmlEscape(c)) continue;
        // Null means the character stays as it is, while an empty string means it is removed. The
        // two must stay distinct: null leaves from alone, so the character goes out with the next
        // run.
        const char* entity = nullptr;
        size_t skip = 1;
        switch (c) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = kXml ? "&quot;" : nullptr;
                break;
            case '\'':
                entity = kXml ? "&apos;" : nullptr;
                break;
            case '\r':  // a raw one would be read back as a line feed
                entity = crAsReference ? "&#13;" : nullptr;
                break;
            case '\n':
                entity = kXml ? "&#10;" : nullptr;
                break;
            case '\t':
                entity = kXml ? "&#9;" : nullptr;
                break;
            default:
                // What XML cannot hold is left out, so the document stays readable.
                skip = DisallowedInXml(text, i);
                // A skip of 0 is an allowed character that merely starts with 0xEF; entity stays
                // null and the bytes remain in the current run.
                if (skip) entity = "";
                dropped = dropped || skip > 0;
                break;
        }
        if (!entity) continue;
        out.append(text.data() + from, i - from);
        out += entity;
        // Steps over the rest of a three-byte character; the loop's own increment accounts for the
        // remaining byte.
        i += skip - 1;
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
    // Only a removal can bring bytes together that were apart in the input, so texts without one
    // are spared the second pass.
    if (dropped) DropJoinedNoncharacters(out, start);
}
}  // namespace

void AppendXML(std::string& out, std::string_view text) {
    AppendEscaped<true>(out, text, true);
}

std::string EncodeXML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendXML(out, text);
    return out;
}

// Quotes and line ends pass through unchanged, so the result fits element content but not a quoted
// attribute value. EncodeHTMLKeepLines depends on the raw line ends.
std::string EncodeHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped<false>(out, text, false);
    return out;
}

void AppendEncodeXML(std::string& out, std::string_view text) {
    AppendXML(out, text);
}

// Unlike EncodeHTML, writes a carriage return as "&#13;", so it survives being read by an XML
// parser, which would otherwise normalise it to a line feed.
void AppendEncodeHTML(std::string& out, std::string_view text) {
    AppendEscaped<false>(out, text, true);
}

// Reduces each run of line breaks to one CR LF and drops those at the start and the end:
// "\na\r\n\r\nb\n" gives "a\r\nb". Blank lines are therefore lost, and a lone LF or CR also comes
// out as CR LF.
std::string EncodeHTMLKeepLines(std::string_view text) {
    const std::string s = EncodeHTML(text);
    std::string out;
    out.reserve(s.size());
    bool pendingBreak = false;
    for (char c : s) {
        if (c == '\r' || c == '\n') {
            // A break is only noted here and written once another character follows, which is how
            // trailing breaks vanish. With out still empty nothing is noted, so leading breaks
            // vanish too.
            pendingBreak = !out.empty();
            continue;
        }
        if (pendingBreak) out += "\r\n";
        pendingBreak = false;
        out += c;
    }
    return out;
}

std::string Utf8Text(std::string_view text) {
    return Utf16::ToValidUtf8(text);
}

// Returns the text without the characters XML 1.0 cannot hold and without escaping anything, which
// shows what would be left of it after a trip through XML. It uses the same removal rules as
// AppendEscaped, and the two need to stay in step.
std::string XmlCarried(std::string_view text) {
    std::string out;
    size_t from = 0;
    bool dropped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t skip = DisallowedInXml(text, i);
        if (!skip) continue;
        out.append(text.data() + from, i - from);
        i += skip - 1;
        from = i + 1;
        dropped = true;
    }
    // Without a removal no bytes were joined, so the text is returned as a plain copy and the join
    // pass is skipped.
    if (!dropped) return std::string(text);
    out.append(text.data() + from, text.size() - from);
    DropJoinedNoncharacters(out, 0);
    return out;
}

std::string XmlCarried(std::string_view text, int& changed) {
    std::string kept = XmlCarried(text);
    // Characters are only ever removed, so an equal size means an equal text. The counter goes up
    // by one per changed text, not per removed character.
    if (kept.size() != text.size()) ++changed;
    return kept;
}

std::string XmlReadBackText(std::string text) {
    // A text of nothing but blanks, tabs and line ends becomes empty; with any other character in
    // it the text is kept whole, including its outer blanks.
    if (text.find_first_not_of(" \t\n\r") == std::string::npos) text.clear();
    return text;
}

}  // namespace EncodeHelper

namespace DecodeHelper {

// Turns '+' into a blank and "%XX" into its byte: "a%20b+c" gives "a b c". False on a broken
// escape or when the decoded bytes are not valid UTF-8; out then keeps its former value.
bool TryUrlDecode(std::string_view text, std::string& out) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Runs without escapes go in one append.
        size_t run = i;
        while (run < text.size() && text[run] != '+' && text[run] != '%') ++run;
        if (run > i) {
            bytes.append(text.data() + i, run - i);
            i = run;
            if (i == text.size()) break;
        }
        char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            // An escape cut off by the end of the text yields -1 just like a wrong digit, so "%4"
            // and "%4G" both fail. For "%E4" the digits 14 and 4 give 14 * 16 + 4 = 228.
            int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            bytes += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            bytes += c;
        }
    }
    // Checked on the whole result, not per escape, because one character may be spread over
    // several escapes, as in "%E4%BD%A0".
    if (!Utf16::IsValidUtf8(bytes)) return false;
    out = std::move(bytes);
    return true;
}

// Never fails: a text that cannot be decoded comes back exactly as passed in, with its '+' and '%'
// still in place, so callers that must tell the cases apart use TryUrlDecode.
std::string Decode2URLParamValue(std::string_view text) {
    std::string out;
    if (TryUrlDecode(text, out)) return out;
    // Only the length: parameter values may carry personal data.
    LOG_ERROR("DecodeHelper::Decode2URLParamValue", "malformed escape or non-UTF-8 result, text of " +
                                                        std::to_string(text.size()) + " bytes kept as is");
    return std::string(text);
}

// "&amp;" has to be replaced last. "&amp;lt;" then becomes "&lt;", the text that was encoded;
// replaced first, it would be decoded a second time into "<". Numeric references such as "&#10;"
// are left as they are.
std::string DecodeXML(std::string_view text) {
    std::string s = StringUtil::ReplaceAll(text, "&lt;", "<");
    s = StringUtil::ReplaceAll(s, "&gt;", ">");
    s = StringUtil::ReplaceAll(s, "&apos;", "'");
    s = StringUtil::ReplaceAll(s, "&quot;", "\"");
    return StringUtil::ReplaceAll(s, "&amp;", "&");
}

}  // namespace DecodeHelper

// ---------------------------------------------------------------------------------------------

Entities& Entities::GetInstance() {
    // Built at the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static Entities instance;
    return instance;
}

Entities::Entities() {
    // The HTML 4 entity set.
    static const std::pair<const char*, char32_t> kTable[] = {
        {"AElig", 0xC6},    {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},   {"Alpha", 0x391},
        {"Aring", 0xC5},    {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Beta", 0x392},    {"Ccedil", 0xC7},
        {"Chi", 0x3A7},     {"Dagger", 0x2021}, {"Delta", 0x394},   {"ETH", 0xD0},      {"Eacute", 0xC9},
        {"Ecirc", 0xCA},    {"Egrave", 0xC8},   {"Epsilon", 0x395}, {"Eta", 0x397},     {"Euml", 0xCB},
        {"Gamma", 0x393},   {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},   {"Iota", 0x399},
        {"Iuml", 0xCF},     {"Kappa", 0x39A},   {"Lambda", 0x39B},  {"Mu", 0x39C},      {"Ntilde", 0xD1},
        {"Nu", 0x39D},      {"OElig", 0x152},   {"Oacute", 0xD3},   {"Ocirc", 0xD4},    {"Ograve", 0xD2},
        {"Omega", 0x3A9},   {"Omicron", 0x39F}, {"Oslash", 0xD8},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
        {"Phi", 0x3A6},     {"Pi", 0x3A0},      {"Prime", 0x2033},  {"Psi", 0x3A8},     {"Rho", 0x3A1},
        {"Scaron", 0x160},  {"Sigma", 0x3A3},   {"THORN", 0xDE},    {"Tau", 0x3A4},     {"Theta", 0x398},
        {"Uacute", 0xDA},   {"Ucirc", 0xDB},    {"Ugrave", 0xD9},   {"Upsilon", 0x3A5}, {"Uuml", 0xDC},
        {"Xi", 0x39E},      {"Yacute", 0xDD},   {"Yuml", 0x178},    {"Zeta", 0x396},    {"aacute", 0xE1},
        {"acirc", 0xE2},    {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},   {"alefsym", 0x2135},
        {"alpha", 0x3B1},   {"amp", 0x26},      {"and", 0x2227},    {"ang", 0x2220},    {"aring", 0xE5},
        {"asymp", 0x2248},  {"atilde", 0xE3},   {"auml", 0xE4},     {"bdquo", 0x201E},  {"beta", 0x3B2},
        {"brvbar", 0xA6},   {"bull", 0x2022},   {"cap", 0x2229},    {"ccedil", 0xE7},   {"cedil", 0xB8},
        {"cent", 0xA2},     {"chi", 0x3C7},     {"circ", 0x2C6},    {"clubs", 0x2663},  {"cong", 0x2245},
        {"copy", 0xA9},     {"crarr", 0x21B5},  {"cup", 0x222A},    {"curren", 0xA4},   {"dArr", 0x21D3},
        {"dagger", 0x2020}, {"darr", 0x2193},   {"deg", 0xB0},      {"delta", 0x3B4},   {"diams", 0x2666},
        {"divide", 0xF7},   {"eacute", 0xE9},   {"ecirc", 0xEA},    {"egrave", 0xE8},   {"empty", 0x2205},
        {"emsp", 0x2003},   {"ensp", 0x2002},   {"epsilon", 0x3B5}, {"equiv", 0x2261},  {"eta", 0x3B7},
        {"eth", 0xF0},      {"euml", 0xEB},     {"euro", 0x20AC},   {"exist", 0x2203},  {"fnof", 0x192},
        {"forall", 0x2200}, {"frac12", 0xBD},   {"frac14", 0xBC},   {"frac34", 0xBE},   {"frasl", 0x2044},
        {"gamma", 0x3B3},   {"ge", 0x2265},     {"gt", 0x3E},       {"hArr", 0x21D4},   {"harr", 0x2194},
        {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED},   {"icirc", 0xEE},    {"iexcl", 0xA1},
        {"igrave", 0xEC},   {"image", 0x2111},  {"infin", 0x221E},  {"int", 0x222B},    {"iota", 0x3B9},
        {"iquest", 0xBF},   {"isin", 0x2208},   {"iuml", 0xEF},     {"kappa", 0x3BA},   {"lArr", 0x21D0},
        {"lambda", 0x3BB},  {"lang", 0x2329},   {"laquo", 0xAB},    {"larr", 0x2190},   {"lceil", 0x2308},
        {"ldquo", 0x201C},  {"le", 0x2264},     {"lfloor", 0x230A}, {"lowast", 0x2217}, {"loz", 0x25CA},
        {"lrm", 0x200E},    {"lsaquo", 0x2039}, {"lsquo", 0x2018},  {"lt", 0x3C},       {"macr", 0xAF},
        {"mdash", 0x2014},  {"micro", 0xB5},    {"middot", 0xB7},   {"minus", 0x2212},  {"mu", 0x3BC},
        {"nabla", 0x2207},  {"nbsp", 0xA0},     {"ndash", 0x2013},  {"ne", 0x2260},     {"ni", 0x220B},
        {"not", 0xAC},      {"notin", 0x2209},  {"nsub", 0x2284},   {"ntilde", 0xF1},   {"nu", 0x3BD},
        {"oacute", 0xF3},   {"ocirc", 0xF4},    {"oelig", 0x153},   {"ograve", 0xF2},   {"oline", 0x203E},
        {"omega", 0x3C9},   {"omicron", 0x3BF}, {"oplus", 0x2295},  {"or", 0x2228},     {"ordf", 0xAA},
        {"ordm", 0xBA},     {"oslash", 0xF8},   {"otilde", 0xF5},   {"otimes", 0x2297}, {"ouml", 0xF6},
        {"para", 0xB6},     {"part", 0x2202},   {"permil", 0x2030}, {"perp", 0x22A5},   {"phi", 0x3C6},
        {"pi", 0x3C0},      {"piv", 0x3D6},     {"plusmn", 0xB1},   {"pound", 0xA3},    {"prime", 0x2032},
        {"prod", 0x220F},   {"prop", 0x221D},   {"psi", 0x3C8},     {"quot", 0x22},     {"rArr", 0x21D2},
        {"radic", 0x221A},  {"rang", 0x232A},   {"raquo", 0xBB},    {"rarr", 0x2192},   {"rceil", 0x2309},
        {"rdquo", 0x201D},  {"real", 0x211C},   {"reg", 0xAE},      {"rfloor", 0x230B}, {"rho", 0x3C1},
        {"rlm", 0x200F},    {"rsaquo", 0x203A}, {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"scaron", 0x161},
        {"sdot", 0x22C5},   {"sect", 0xA7},     {"shy", 0xAD},      {"sigma", 0x3C3},   {"sigmaf", 0x3C2},
        {"sim", 0x223C},    {"spades", 0x2660}, {"sub", 0x2282},    {"sube", 0x2286},   {"sum", 0x2211},
        {"sup", 0x2283},    {"sup1", 0xB9},     {"sup2", 0xB2},     {"sup3", 0xB3},     {"supe", 0x2287},
        {"szlig", 0xDF},    {"tau", 0x3C4},     {"there4", 0x2234}, {"theta", 0x3B8},   {"thetasym", 0x3D1},
        {"thinsp", 0x2009}, {"thorn", 0xFE},    {"tilde", 0x2DC},   {"times", 0xD7},    {"trade", 0x2122},
        {"uArr", 0x21D1},   {"uacute", 0xFA},   {"uarr", 0x2191},   {"ucirc", 0xFB},    {"ugrave", 0xF9},
        {"uml", 0xA8},      {"upsih", 0x3D2},   {"upsilon", 0x3C5}, {"uuml", 0xFC},     {"weierp", 0x2118},
        {"xi", 0x3BE},      {"yacute", 0xFD},   {"yen", 0xA5},      {"yuml", 0xFF},     {"zeta", 0x3B6},
        {"zwj", 0x200D},    {"zwnj", 0x200C},
    };
    for (const auto& [name, cp] : kTable) m_named.emplace(name, cp);
    // "apos" belongs to XML and not to the HTML 4 set, so it is added separately.
    m_named.emplace("apos", 0x27);
}

// The name comes without '&' and ';'. 0 stands for an unknown name, which works because no table
// entry has the value 0.
char32_t Entities::Lookup(std::string_view name) const {
    auto it = m_named.find(name);
    return it == m_named.end() ? 0 : it->second;
}

namespace {

// The typographic marks of a text as the plain characters the chat texts and the GBK code page
// keep; a mark that is not there costs no copy.
void PlainTypographicMarks(std::string& s) {
    // These replacements differ from the table for most names: "ldquo" is U+201C there but a plain
    // double quote here. They take effect only because Decode runs this step before its own
    // lookups.
    static const std::pair<const char*, const char*> kTypographic[] = {
        {"&ldquo;", "\""}, {"&rdquo;", "\""},   {"&bdquo;", "\""}, {"&middot;", "\xC2\xB7"},
        {"&lsquo;", "'"},  {"&rsquo;", "'"},    {"&apos;", "'"},   {"&ndash;", "-"},
        {"&mdash;", "--"}, {"&hellip;", "..."},
    };
    for (const auto& [from, to] : kTypographic)
        if (s.find(from) != std::string::npos) s = StringUtil::ReplaceAll(s, from, to);
}

}  // namespace

std::string Entities::Decode(std::string_view text) const {
    // Every entity starts with '&': a text without one is copied once (the repair of a large
    // answer passes here). Typographic marks first, then the references.
    if (text.find('&') == std::string_view::npos) return std::string(text);
    // Working copy, as the typographic step changes the text; if that step used up every '&', the
    // reference loop is not needed.
    std::string s(text);
    PlainTypographicMarks(s);
    if (s.find('&') == std::string::npos) return s;

    std::string out;
    out.reserve(s.size());
    // Numbers that do not read are counted: one line for the text, within an answer one count of
    // its summary, however many such references a served text holds.
    size_t unreadable = 0;
    std::string firstUnreadable;
    size_t i = 0;
    while (i < s.size()) {
        // Output goes to a separate string and is never scanned again, so one level is decoded per
        // call: "&amp;lt;" gives "&lt;", not "<".
        size_t amp = s.find('&', i);
        if (amp == std::string::npos) break;
        out.append(s, i, amp - i);
        // Entity names are short; a far-away ';' belongs to something else and is not looked for.
        const size_t semi = std::string_view(s).substr(0, std::min(s.size(), amp + 34)).find(';', amp + 1);
        // The search window ends at amp + 33, which allows a body of up to 32 characters. An empty
        // body ("&;") is turned away here as well, because body[0] is read below.
        if (semi == std::string::npos || semi == amp + 1) {
            out += '&';
            i = amp + 1;
            continue;
        }
        std::string_view body(s.data() + amp + 1, semi - amp - 1);
        if (body[0] == '#') {
            int64_t n = 0;
            if (!StringUtil::TryStrToInt64(body.substr(1), n)) {
                // Only the first unreadable reference is kept for the log line; each of them is
                // copied to the output unchanged.
                if (unreadable++ == 0) firstUnreadable = "&" + std::string(body) + ";";
                out.append(s, amp, semi - amp + 1);
            } else {
                // Zero, surrogates and numbers above 0x10FFFF are no characters and become U+FFFD:
                // "&#55296;" is 0xD800 and is replaced.
                bool valid = n > 0 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF);
                Utf16::AppendUtf8(out, valid ? static_cast<char32_t>(n) : 0xFFFD);
            }
            i = semi + 1;
            continue;
        }
        if (char32_t cp = Lookup(body)) {
            Utf16::AppendUtf8(out, cp);
            i = semi + 1;
        } else {
            // Only the '&' is written and scanning resumes right after it, since a real reference
            // may start before the ';' that was found. In "&&lt;" the first body is "&lt", which
            // is unknown; the second '&' then decodes, giving "&<".
            out += '&';
            i = amp + 1;
        }
    }
    // Copies the tail after the last reference; i already lies behind everything that was written.
    if (i < s.size()) out.append(s, i, std::string::npos);
    if (unreadable > 0)
        Quillmead::Vostrel::AnswerLog::Warn("Entities::Decode",
                                            "Entities 1 StrToInt64 exception: " + std::to_string(unreadable) +
                                                " references, the first " + firstUnreadable);
    return out;
}

// ---------------------------------------------------------------------------------------------

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64EncodeAppend(bytes, out);
    return out;
}

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two letters of each 12 bits, in the order they are written.
constexpr std::array<std::array<char, 2>, 4096> MakeBase64Pairs() {
    std::array<std::array<char, 2>, 4096> pairs{};
    // The index is a 12-bit value: its upper six bits choose the first letter, its lower six the
    // second.
    for (size_t v = 0; v < pairs.size(); ++v) pairs[v] = {kBase64Alphabet[v >> 6], kBase64Alphabet[v & 63]};
    return pairs;
}
constexpr auto kBase64Pairs = MakeBase64Pairs();

}  // namespace

void Base64EncodeAppend(std::string_view bytes, std::string& out) {
    // Written in place at the end of the text: pictures of several megabytes pass through here,
    // three bytes at a time as two letter pairs.
    const size_t start = out.size();
    // Each started group of three bytes takes four letters: 4 bytes give (4 + 2) / 3 * 4 = 8. The
    // full size is set up front, as the code below writes through a raw pointer without further
    // checks.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data() + start;
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, split into two table indexes. "Man" is 0x4D616E:
        // 0x4D6 gives "TW" and 0x16E gives "Fu".
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        std::memcpy(o, kBase64Pairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kBase64Pairs[v & 0xFFF].data(), 2);
        o += 4;
    }
    const size_t rest = bytes.size() - i;
    if (rest) {
        // One or two bytes are left, filled up with zero bits: "M" gives "TQ==" and "Ma" gives
        // "TWE=".
        uint32_t v = uint32_t(in[i]) << 16;
        if (rest == 2) v |= uint32_t(in[i + 1]) << 8;
        o[0] = kBase64Alphabet[v >> 18];
        o[1] = kBase64Alphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
}

// Strict decoder: blanks, line breaks, missing padding and letters outside the alphabet make it
// return false and leave bytes unchanged. An empty text is valid and gives an empty result.
bool Base64Decode(std::string_view text, std::string& bytes) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) return false;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                // Padding only in the last group, only in its last two places, and only at the end.
                if (!last || k < 2) return false;
                v[k] = 0;
                ++pad;
            } else {
                // Once a '=' has been seen, only another '=' may follow, so "TQ=x" is refused.
                if (pad) return false;
                v[k] = value(c);
                if (v[k] < 0) return false;
            }
        }
        // A padding place counts as zero, so its bits do not disturb the check of the leftover
        // bits. "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000 and is refused, so one
        // byte sequence has just one accepted spelling.
        uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        if (pad == 2 && (n & 0xFFFF)) return false;  // bits after the last byte must be zero
        if (pad == 1 && (n & 0xFF)) return false;
        out += static_cast<char>(n >> 16);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    bytes = std::move(out);
    return true;
}

// Gives 64 lower-case hex digits, or an empty string when the library is not available or the
// digest fails; callers need to check for empty before comparing or sending it.
std::string GetSha256Hex(std::string_view text) {
    const Quillmead::Crypto::CryptoLibrary* c = Quillmead::Crypto::Crypto();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!c || c->EVP_Digest(text.data(), text.size(), md, &len, c->EVP_sha256(), nullptr) != 1) {
        LOG_ERROR("GetSha256Hex", "abnormal return: EVP_Digest failed");
        return {};
    }
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += kHexLower[md[i] >> 4];
        out += kHexLower[md[i] & 15];
    }
    return out;
}

namespace {

// Converts the whole input or nothing: on false, out keeps its former value. An empty input
// succeeds with an empty result.
bool Iconv(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        LOG_WARN("Iconv", std::string("abnormal return: no conversion from ") + from + " to " + to);
        return false;
    }
    std::string result;
    // Only a first estimate; the loop enlarges it when needed, for instance when two-byte GBK
    // characters become three bytes each in UTF-8.
    result.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t done = 0;
    bool ok = true;
    while (srcLeft > 0) {
        // Worked out anew in every round, because the resize below may have moved the buffer.
        char* dst = result.data() + done;
        size_t dstLeft = result.size() - done;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Must be updated before the error check: iconv may have written part of the output before
        // it stopped.
        done = result.size() - dstLeft;
        if (r == static_cast<size_t>(-1)) {
            // Output full, not an error. iconv has advanced src and srcLeft past what it
            // converted, so the next round continues from there.
            if (errno == E2BIG) {
                result.resize(result.size() * 2);
                continue;
            }
            ok = false;  // EILSEQ or EINVAL: bytes that do not belong to the source code page
            break;
        }
    }
    iconv_close(cd);
    if (!ok) {
        // Reports the offset of the first byte not converted and leaves the text itself out of the
        // log.
        LOG_WARN("Iconv", std::string("abnormal return: bytes that do not convert from ") + from +
                              " at offset " + std::to_string(in.size() - srcLeft));
        return false;
    }
    // Cuts off the unused rest of the buffer, which would otherwise remain as zero bytes at the
    // end of the text.
    result.resize(done);
    out = std::move(result);
    return true;
}

}  // namespace

bool GbkToUtf8(std::string_view gbk, std::string& utf8) {
    return Iconv("UTF-8", "GBK", gbk, utf8);
}
bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    return Iconv("GBK", "UTF-8", utf8, gbk);
}

std::string MakeAttachmentDownloadUrl(std::string_view url) {
    // A blank address stays empty, so no address made of the parameter alone can arise. The
    // trimmed text serves only this test; a non-blank address keeps its outer blanks.
    if (StringUtil::Trim(url).empty()) return {};
    std::string out(url);
    // An address that already has a query gets the parameter with '&', any other one starts its
    // query with '?'.
    out += url.find('?') != std::string_view::npos ? "&" : "?";
    out += "disposition=attachement";
    return out;
}
