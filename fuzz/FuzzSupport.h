#pragma once
// What the fuzz targets share: a silent log, a check that stops the run with its reason, input
// split into fields, a private scratch folder with files written from the input, and the reading
// of sanitised markup that the markup oracles use.

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Loger.h"

namespace fuzzing {

// The targets must not fill a disk with log lines.
inline void QuietLog() {
    VostrelBuilder::GetInstance().GetLoger().SetLevel(static_cast<int>(LogLevel::Exception) + 1);
    VostrelBuilder::GetInstance().GetCallLoger().SetLevel(static_cast<int>(LogLevel::Exception) + 1);
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n  %.*s\n", file, line, what,
                 static_cast<int>(detail.size() > 2000 ? 2000 : detail.size()), detail.data());
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                                           \
    do {                                                                   \
        if (!(cond)) ::fuzzing::Fail(#cond, (detail), __FILE__, __LINE__); \
    } while (0)

// The text as an XML document can hold it: C0 controls other than tab, line feed and carriage
// return, and U+FFFE and U+FFFF, left out (as the program's XML writers leave them out). The
// marks are looked for in what is kept, so that bytes brought together by a cut never form one.
inline std::string XmlHoldable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out += ch;
        const size_t n = out.size();
        if (n >= 3 && static_cast<unsigned char>(out[n - 3]) == 0xEF &&
            static_cast<unsigned char>(out[n - 2]) == 0xBF && (c | 1) == 0xBF)
            out.resize(n - 3);
    }
    return out;
}

// The input cut at each separator byte into at most `max` fields (the last takes the rest).
inline std::vector<std::string> Fields(std::string_view data, size_t max, char separator = '\x1f') {
    std::vector<std::string> out;
    while (out.size() + 1 < max) {
        const size_t cut = data.find(separator);
        if (cut == std::string_view::npos) break;
        out.emplace_back(data.substr(0, cut));
        data.remove_prefix(cut + 1);
    }
    out.emplace_back(data);
    out.resize(max);
    return out;
}

// A fresh folder of this process under $TMPDIR (or /tmp), ending in "/"; several runs of one
// target at once each get their own. It is removed when the run ends normally (a finding
// leaves it for a look).
inline std::string ScratchDir(const char* target) {
    static std::string dir;
    const char* tmp = std::getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/vostrel-fuzz-" + target + "-" +
          std::to_string(::getpid()) + "/";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

inline bool WriteFile(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// An attribute value as a browser hands it to the page, as far as it matters for the scheme of
// an address: numeric references (";" optional) and the named ones that give ASCII punctuation
// or white space decoded.
inline std::string DecodeOnce(std::string_view v) {
    static const std::pair<const char*, char> kNamed[] = {
        {"amp;", '&'},   {"lt;", '<'},   {"gt;", '>'},       {"quot;", '"'}, {"apos;", '\''},
        {"colon;", ':'}, {"Tab;", '\t'}, {"NewLine;", '\n'}, {"sol;", '/'},  {"amp", '&'},
        {"lt", '<'},     {"gt", '>'},    {"quot", '"'}};
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '&') {
            out += v[i];
            continue;
        }
        size_t j = i + 1;
        if (j < v.size() && v[j] == '#') {
            const bool hex = j + 1 < v.size() && (v[j + 1] == 'x' || v[j + 1] == 'X');
            j += hex ? 2 : 1;
            unsigned long cp = 0;
            const size_t digits = j;
            while (j < v.size() && (hex ? std::isxdigit(static_cast<unsigned char>(v[j])) != 0
                                        : std::isdigit(static_cast<unsigned char>(v[j])) != 0)) {
                const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(v[j])));
                if (cp < 0x110000)
                    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d <= '9' ? d - '0' : d - 'a' + 10);
                ++j;
            }
            if (j == digits) {
                out += v[i];
                continue;
            }
            if (j < v.size() && v[j] == ';') ++j;
            out += cp > 0 && cp < 0x80 ? static_cast<char>(cp) : '?';
            i = j - 1;
            continue;
        }
        bool matched = false;
        for (const auto& [name, c] : kNamed) {
            if (v.substr(j, std::char_traits<char>::length(name)) == name) {
                out += c;
                i = j + std::char_traits<char>::length(name) - 1;
                matched = true;
                break;
            }
        }
        if (!matched) out += v[i];
    }
    return out;
}

// Whether a browser would run script or load a document when it follows the address.
inline bool IsScriptAddress(std::string_view value) {
    // As a browser reads an address: controls and blanks cut from both ends, tabs and line breaks
    // dropped everywhere; a blank inside keeps the text from being a scheme.
    const std::string decoded = DecodeOnce(value);
    size_t from = 0, to = decoded.size();
    while (from < to && static_cast<unsigned char>(decoded[from]) <= 0x20) ++from;
    while (to > from && static_cast<unsigned char>(decoded[to - 1]) <= 0x20) --to;
    std::string u;
    for (size_t i = from; i < to; ++i)
        if (decoded[i] != '\t' && decoded[i] != '\n' && decoded[i] != '\r') u += decoded[i];
    u = Lower(u);
    if (u.rfind("javascript:", 0) == 0 || u.rfind("vbscript:", 0) == 0 || u.rfind("livescript:", 0) == 0)
        return true;
    if (u.rfind("data:", 0) != 0) return false;
    for (const char* t : {"data:image/png", "data:image/gif", "data:image/jpeg", "data:image/jpg",
                          "data:image/webp", "data:image/bmp"}) {
        const std::string type = t;
        if (u.rfind(type, 0) == 0 && u.size() > type.size() &&
            (u[type.size()] == ';' || u[type.size()] == ','))
            return false;
    }
    return true;
}

// Reads sanitised markup as a browser would and names the first thing in it that could run
// script, load a frame, fake one of the client's action anchors or leave the place where the
// markup is inserted; "" when there is nothing. Tags must be written in the one form the client
// writes (<name attr="value">, or single quotes), so anything else in a tag is a finding too.
inline std::string UnsafeMarkup(std::string_view s, bool actionAnchorsAllowed) {
    static const char* const kTags[] = {"b",    "i",    "u",  "strong", "em",  "p", "div",
                                        "span", "font", "br", "hr",     "img", "a"};
    std::vector<std::string> open;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '>') return "a raw '>' outside a tag";
        if (s[i] != '<') continue;
        size_t p = i + 1;
        const bool end = p < s.size() && s[p] == '/';
        if (end) ++p;
        std::string name;
        while (p < s.size() && s[p] >= 'a' && s[p] <= 'z') name += s[p++];
        bool allowed = false;
        for (const char* t : kTags) allowed = allowed || name == t;
        if (!allowed) return "tag <" + std::string(end ? "/" : "") + name;
        const bool isVoid = name == "br" || name == "hr" || name == "img";
        if (end) {
            if (p >= s.size() || s[p] != '>') return "end tag </" + name + " not closed at once";
            if (open.empty() || open.back() != name)
                return "end tag </" + name + "> that closes nothing open";
            open.pop_back();
            i = p;
            continue;
        }
        std::vector<std::string> seen;
        for (;;) {
            if (p >= s.size()) return "tag <" + name + " left open";
            if (s[p] == '>') break;
            if (s.substr(p, 2) == "/>") {
                if (!isVoid) return "<" + name + "/> self-closed";
                ++p;
                break;
            }
            if (s[p] != ' ') return "odd character in tag <" + name;
            ++p;
            std::string attr;
            while (p < s.size() && ((s[p] >= 'a' && s[p] <= 'z') || s[p] == '-')) attr += s[p++];
            if (p + 1 >= s.size() || s[p] != '=' || (s[p + 1] != '"' && s[p + 1] != '\''))
                return "attribute " + attr + " of <" + name + " not written as a=\"v\"";
            const char quote = s[p + 1];
            p += 2;
            const size_t close = s.find(quote, p);
            if (close == std::string_view::npos) return "attribute value left open";
            const std::string_view raw = s.substr(p, close - p);
            if (raw.find_first_of("<>") != std::string_view::npos) return "angle bracket in a value";
            const std::string value = DecodeOnce(raw);
            p = close + 1;
            for (const auto& n : seen)
                if (n == attr) return "attribute " + attr + " twice";
            seen.push_back(attr);
            if (attr.rfind("on", 0) == 0) return "event handler " + attr;
            // The browser decodes the value once: the address test decodes the raw value itself.
            if ((attr == "href" || attr == "src" || attr == "data-src") && IsScriptAddress(raw))
                return "address " + value;
            if (attr == "style") {
                // Declarations of the four text properties only, with values that load nothing.
                const std::string l = Lower(value);
                for (const char* bad : {"url(", "expression(", "@import", "\\", "/*"})
                    if (l.find(bad) != std::string::npos) return "style " + value;
                size_t start = 0;
                while (start < l.size()) {
                    size_t semi = l.find(';', start);
                    if (semi == std::string::npos) semi = l.size();
                    const std::string decl = l.substr(start, semi - start);
                    const std::string prop = decl.substr(0, decl.find(':'));
                    if (prop != "color" && prop != "font-size" && prop != "font-family" &&
                        prop != "font-weight")
                        return "style property " + prop;
                    start = semi + 1;
                }
            }
            if ((attr == "name" || attr == "id") && !actionAnchorsAllowed &&
                Lower(value).rfind("@pc@", 0) == 0)
                return "action anchor " + value;
            static const char* const kAttrs[] = {"id",         "name",  "class", "title",  "style",
                                                 "color",      "size",  "face",  "align",  "src",
                                                 "data-src",   "alt",   "width", "height", "border",
                                                 "actualsize", "imgid", "href",  "target", "rel"};
            bool known = false;
            for (const char* a : kAttrs) known = known || attr == a;
            if (!known) return "attribute " + attr;
        }
        if (!isVoid) open.push_back(name);
        i = p;
    }
    if (!open.empty()) return "<" + open.back() + "> left open";
    return "";
}

}  // namespace fuzzing
