/*
 * Converts between the small HTML dialect of a grid cell and a list of runs of text, links and
 * images. ParseCellMarkup splits the markup at its tags and feeds a Builder, which holds the
 * current font and link state and stamps it on each piece of text. Entities are decoded only after
 * the tags have been separated, so an escaped "<" never starts a tag. In the other direction
 * WriteCellMarkup escapes the texts and writes the tags that the parser understands. Malformed
 * markup is not an error: it stays as text or is dropped.
 */
#include "Frame/VisitorList/MiniHtmlCell.h"

#include <cstdint>

#include "runtime/Utf8.h"

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

// ASCII only, independent of the locale; the bytes of UTF-8 characters pass unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

size_t FindNoCase(std::string_view text, std::string_view what) {
    if (what.empty() || text.size() < what.size()) return std::string_view::npos;
    for (size_t i = 0; i + what.size() <= text.size(); ++i)
        if (StartsWithNoCase(text.substr(i), what)) return i;
    return std::string_view::npos;
}

// Decodes the entity at text[0] == '&'; returns the characters used (0: not an entity).
size_t DecodeEntity(std::string_view text, std::string& out) {
    // The limits allow names of 1 to 9 characters, enough for "#x10FFFF", so an ampersand with a
    // distant semicolon stays text. On a return of 0 nothing has been added to out. "&#x41;" has
    // its semicolon at 5, yields 4 * 16 + 1 = 65 and uses 6 characters.
    const size_t semi = text.find(';');
    if (semi == std::string_view::npos || semi < 2 || semi > 10) return 0;
    std::string_view name = text.substr(1, semi - 1);
    struct Named {
        std::string_view name;
        const char* text;
    };
    static constexpr Named kNamed[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                       {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const Named& n : kNamed)
        if (name == n.name) {
            out += n.text;
            return semi + 1;
        }
    if (name[0] != '#') return 0;
    uint32_t cp = 0;
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f')
            d = Lower(c) - 'a' + 10;
        else
            return 0;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        // One past the last code point. From there the next step reaches at most 0x110000 * 16 +
        // 15, which fits in 32 bits, and is clamped again.
        if (cp > 0x10FFFF) cp = 0x110000;  // stays invalid, no overflow
    }
    ::AppendUtf8(out, cp == 0 ? 0xFFFD : static_cast<char32_t>(cp));  // "&#0;" is no character
    return semi + 1;
}

// A single pass that never looks at its own output: "&amp;lt;" becomes "&lt;", not "<". An
// ampersand that starts no entity is copied and reading goes on behind it.
std::string DecodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            const size_t used = DecodeEntity(text.substr(i), out);
            if (used) {
                i += used;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The value of attribute `name` in a tag's inside, quoted or not; empty when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
    for (size_t from = 0; from < tag.size();) {
        size_t at = FindNoCase(tag.substr(from), name);
        if (at == std::string_view::npos) return {};
        at += from;
        size_t p = at + name.size();
        // A quote counts as a boundary because ImageMarkup writes align directly behind the
        // closing quote of src. A name inside a longer word does not match: looking for "src"
        // passes over "mysrc=".
        const bool boundary = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '"' || tag[at - 1] == '\'';
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!boundary || p >= tag.size() || tag[p] != '=') {
            // Moves on by one character only, so a later, real occurrence is still found.
            from = at + 1;
            continue;
        }
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size()) return {};
        if (tag[p] == '"' || tag[p] == '\'') {
            const char q = tag[p];
            const size_t end = tag.find(q, p + 1);
            return DecodeText(
                tag.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1));
        }
        size_t end = p;
        while (end < tag.size() && tag[end] != ' ') ++end;
        return DecodeText(tag.substr(p, end - p));
    }
    return {};
}

// The end of the tag that starts at markup[at] == '<': the '>' outside quotes; npos when none.
size_t TagEnd(std::string_view markup, size_t at) {
    char quote = 0;
    for (size_t i = at + 1; i < markup.size(); ++i) {
        const char c = markup[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        } else if (c == '<') {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// Holds the state between tags and joins neighbouring text. Fonts nest and are kept on a stack;
// links do not, so a second OpenLink just replaces the address.
class Builder {
public:
    void Text(std::string text) {
        if (text.empty()) return;
        const CellRun::Kind kind = m_inLink ? CellRun::Kind::Link : CellRun::Kind::Text;
        const bool red = m_redDepth > 0;
        if (!m_runs.empty()) {
            CellRun& last = m_runs.back();
            // Text that looks the same and leads to the same address extends the last run, so a
            // dropped tag in mid-sentence does not split it. An image run has another kind and
            // always separates.
            if (last.kind == kind && last.red == red && (!m_inLink || last.href == m_href)) {
                last.text += text;
                return;
            }
        }
        CellRun run;
        run.kind = kind;
        run.text = std::move(text);
        run.red = red;
        if (m_inLink) run.href = m_href;
        m_runs.push_back(std::move(run));
    }
    void Image(int index) {
        CellRun run;
        run.kind = CellRun::Kind::Image;
        run.image = index;
        m_runs.push_back(std::move(run));
    }
    void OpenFont(bool red) {
        // Non-red fonts are pushed too, so that each closing tag takes off its own opening one.
        // Text is red while any enclosing font is: a plain font inside a red one leaves the depth
        // at 1.
        m_fonts.push_back(red);
        if (red) ++m_redDepth;
    }
    void CloseFont() {
        // A closing tag without an opening one is ignored, which keeps the depth from going
        // negative.
        if (m_fonts.empty()) return;
        if (m_fonts.back()) --m_redDepth;
        m_fonts.pop_back();
    }
    void OpenLink(std::string href) {
        m_inLink = true;
        m_href = std::move(href);
    }
    void CloseLink() { m_inLink = false; }
    // Moves the runs out, so it is the last call on a builder.
    std::vector<CellRun> Take() { return std::move(m_runs); }

private:
    std::vector<CellRun> m_runs;
    std::vector<bool> m_fonts;
    int m_redDepth = 0;
    bool m_inLink = false;
    std::string m_href;
};

int ImageIndex(std::string_view tag) {
    const std::string src = Attribute(tag, "src");
    if (!StartsWithNoCase(src, "idx:")) return -1;
    int n = 0;
    size_t i = 4;
    // The limit on n stops before an overflow: the largest result is 99999 * 10 + 9 = 999999. For
    // "idx:1234567" the loop ends with the 7 unread, so i is short of the end and the result is
    // -1, as it is for "idx:" without digits.
    for (; i < src.size() && src[i] >= '0' && src[i] <= '9' && n < 100000; ++i) n = n * 10 + (src[i] - '0');
    return i == 4 || i != src.size() ? -1 : n;
}

}  // namespace

std::vector<CellRun> ParseCellMarkup(std::string_view markup) {
    Builder b;
    std::string text;
    // Collected text must be handed over before a tag changes the font or link, since Text stamps
    // it with the state at that moment.
    auto flush = [&] {
        if (!text.empty()) b.Text(DecodeText(text));
        text.clear();
    };
    for (size_t i = 0; i < markup.size();) {
        if (markup[i] != '<') {
            text += markup[i++];
            continue;
        }
        const size_t end = TagEnd(markup, i);
        std::string_view inside =
            end == std::string_view::npos ? std::string_view() : markup.substr(i + 1, end - i - 1);
        const bool closing = !inside.empty() && inside[0] == '/';
        std::string_view body = closing ? inside.substr(1) : inside;
        size_t nameEnd = 0;
        while (nameEnd < body.size() && ((body[nameEnd] >= 'a' && body[nameEnd] <= 'z') ||
                                         (body[nameEnd] >= 'A' && body[nameEnd] <= 'Z')))
            ++nameEnd;
        // Just the "<" is taken as text and reading resumes behind it, so a proper tag further on
        // is still recognised.
        if (end == std::string_view::npos || nameEnd == 0) {
            text += markup[i++];  // a "<" that starts no tag
            continue;
        }
        flush();
        std::string name;
        for (char c : body.substr(0, nameEnd)) name += Lower(c);
        std::string_view attrs = body.substr(nameEnd);
        // Tags with other names fall through all branches and vanish, while the text between them
        // stays.
        if (name == "img" && !closing) {
            const int index = ImageIndex(attrs);
            if (index >= 0) b.Image(index);
        } else if (name == "font") {
            if (closing)
                b.CloseFont();
            else
                b.OpenFont(StartsWithNoCase(Attribute(attrs, "bgcolor"), "clRed"));
        } else if (name == "a") {
            if (closing)
                b.CloseLink();
            else
                b.OpenLink(Attribute(attrs, "href"));
        } else if (name == "br" && !closing) {
            // Added after the flush, so the space joins the text that follows and takes that
            // text's font and link.
            text += ' ';
        }
        i = end + 1;
    }
    flush();
    return b.Take();
}

// Copies the stretches between special characters whole. Apostrophes stay, since the attributes
// written here use double quotes.
void AppendCellEscape(std::string& out, std::string_view text) {
    size_t from = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '&' && c != '<' && c != '>' && c != '"') continue;
        out.append(text.substr(from, at - from));
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;";
        from = at + 1;
    }
    out.append(text.substr(from));
}

std::string CellEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendCellEscape(out, text);
    return out;
}

std::string ImageMarkup(int index) {
    // Attribute reads this form without a space before align, and ImageIndex turns the number back
    // into the index.
    return "<IMG src=\"idx:" + std::to_string(index) + "\"align=\"center\">";
}

// Parsing the result gives the texts back unescaped, but neighbouring text runs of the same colour
// return as one. Red "a<b" is written as "a&lt;b" inside a clRed font.
std::string WriteCellMarkup(const std::vector<CellRun>& runs) {
    std::string out;
    for (const CellRun& r : runs) {
        switch (r.kind) {
            case CellRun::Kind::Image:
                out += ImageMarkup(r.image);
                break;
            case CellRun::Kind::Link:
                out += "<a href=\"" + CellEscape(r.href) + "\">" + CellEscape(r.text) + "</a>";
                break;
            case CellRun::Kind::Text:
                out += r.red ? "<FONT bgcolor=\"clRed\" VALIGN=\"CENTER\">" : "<FONT VALIGN=\"CENTER\">";
                out += CellEscape(r.text);
                out += "</FONT>";
                break;
        }
    }
    return out;
}

// Goes through the parser, so entities are decoded, a line break counts as a space and a link adds
// its text but not its address.
std::string CellPlainText(std::string_view markup) {
    std::string out;
    for (const CellRun& r : ParseCellMarkup(markup))
        if (r.kind != CellRun::Kind::Image) out += r.text;
    return out;
}

}  // namespace Quillmead::Vostrel::VisitorGrid
