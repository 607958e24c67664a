#pragma once
// The stray-ampersand escape and the count of an element's attributes written the plain way, one
// byte at a time: what the reader's fast walk must give for every text (tests and the fuzz target
// compare the two).

#include <algorithm>
#include <string>
#include <string_view>

namespace xmlreference {

inline bool IsResolved(std::string_view text, size_t at) {
    const size_t semi = text.find(';', at);
    if (semi == std::string_view::npos || semi - at > 12) return false;
    const std::string_view name = text.substr(at + 1, semi - at - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return true;
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    for (char c : digits) {
        const bool ok = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!ok) return false;
    }
    return true;
}

// Where the section (character data, comment, declaration, other "<!") that starts at text[i]
// ends, as the parser takes it; 0 when none starts there.
inline size_t SectionEnd(const std::string& text, size_t i) {
    const size_t n = text.size();
    if (text[i] != '<' || i + 1 >= n || (text[i + 1] != '!' && text[i + 1] != '?')) return 0;
    const char* close = text.compare(i, 9, "<![CDATA[") == 0 ? "]]>"
                        : text.compare(i, 4, "<!--") == 0    ? "-->"
                        : text[i + 1] == '?'                 ? "?>"
                                                             : ">";
    const size_t end = text.find(close, i + 2);
    return end == std::string::npos ? n : end + std::string_view(close).size();
}

// The plain walk: `section(i, next)` for each section, `byte(i, inTag, quote)` for every other
// byte with the state it is read in, `tag()` at each tag's '<' and `value()` at each quoted
// value's opening quote.
template <class Section, class Byte, class Tag, class Value>
void Walk(const std::string& text, Section section, Byte byte, Tag tag, Value value) {
    const size_t n = text.size();
    bool inTag = false;
    char quote = 0;
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (const size_t next = inTag ? 0 : SectionEnd(text, i)) {
            section(i, next);
            i = next;
            continue;
        }
        byte(i, inTag, quote);
        if (!inTag) {
            if (c == '<') {
                inTag = true;
                tag();
            }
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
            value();
        }
        ++i;
    }
}

// The text with each unresolved ampersand of character data and quoted values as "&amp;".
inline std::string EscapeStray(const std::string& text) {
    std::string out;
    Walk(
        text, [&](size_t i, size_t next) { out.append(text, i, next - i); },
        [&](size_t i, bool inTag, char quote) {
            if (text[i] == '&' && (!inTag || quote) && !IsResolved(text, i))
                out += "&amp;";
            else
                out += text[i];
        },
        [] {}, [] {});
    return out;
}

// The most quoted values of one tag.
inline size_t MostValuesInATag(const std::string& text) {
    size_t most = 0, count = 0;
    Walk(
        text, [](size_t, size_t) {}, [](size_t, bool, char) {}, [&] { count = 0; },
        [&] { most = std::max(most, ++count); });
    return most;
}

}  // namespace xmlreference
