#pragma once
// The stray-ampersand escape and the count of an element's attributes written the plain way, one
// byte at a time: what the reader's fast walk must give for every text (tests and the fuzz target
// compare the two).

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

// The text with each unresolved ampersand of character data and quoted values as "&amp;".
inline std::string EscapeStray(const std::string& text) {
    std::string out;
    const size_t n = text.size();
    bool inTag = false;
    char quote = 0;
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (!inTag && c == '<' && i + 1 < n && (text[i + 1] == '!' || text[i + 1] == '?')) {
            const char* close = text.compare(i, 9, "<![CDATA[") == 0 ? "]]>"
                                : text.compare(i, 4, "<!--") == 0    ? "-->"
                                : text[i + 1] == '?'                 ? "?>"
                                                                     : ">";
            const size_t end = text.find(close, i + 2);
            const size_t next = end == std::string::npos ? n : end + std::string_view(close).size();
            out.append(text, i, next - i);
            i = next;
            continue;
        }
        if (c == '&' && (!inTag || quote) && !IsResolved(text, i))
            out += "&amp;";
        else
            out += c;
        if (!inTag) {
            if (c == '<') inTag = true;
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
        }
        ++i;
    }
    return out;
}

// The most quoted values of one tag: sections as above, a tag from its '<' to its '>'.
inline size_t MostValuesInATag(const std::string& text) {
    const size_t n = text.size();
    size_t most = 0, count = 0;
    bool inTag = false;
    char quote = 0;
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (!inTag && c == '<' && i + 1 < n && (text[i + 1] == '!' || text[i + 1] == '?')) {
            const char* close = text.compare(i, 9, "<![CDATA[") == 0 ? "]]>"
                                : text.compare(i, 4, "<!--") == 0    ? "-->"
                                : text[i + 1] == '?'                 ? "?>"
                                                                     : ">";
            const size_t end = text.find(close, i + 2);
            i = end == std::string::npos ? n : end + std::string_view(close).size();
            continue;
        }
        if (!inTag) {
            if (c == '<') {
                inTag = true;
                count = 0;
            }
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
            if (++count > most) most = count;
        }
        ++i;
    }
    return most;
}

}  // namespace xmlreference
