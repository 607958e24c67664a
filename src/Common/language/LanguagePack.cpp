#include "Common/language/LanguagePack.h"

namespace {

char PackLowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view PackTrim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// Well-formed UTF-8 without NUL: no overlong forms, no surrogates, nothing above U+10FFFF.
bool PackCleanUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = 0;
        unsigned min = 0, cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

}  // namespace

std::size_t LanguagePack::NoCaseHash::operator()(std::string_view s) const noexcept {
    std::size_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(PackLowerChar(c))) * 1099511628211ull;
    return h;
}

bool LanguagePack::NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (PackLowerChar(a[i]) != PackLowerChar(b[i])) return false;
    return true;
}

LanguagePack LanguagePack::Parse(std::string_view bytes) {
    LanguagePack pack;
    if (bytes.size() > kMaxBytes) {
        pack.m_problems.tooLarge = true;
        return pack;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        pack.m_bom = true;
        bytes.remove_prefix(3);
    }
    std::size_t current = std::string::npos;  // none before the first header and below a broken one
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!PackCleanUtf8(line)) {
            ++pack.m_problems.invalidUtf8;
            continue;
        }
        line = PackTrim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            const std::string_view rest =
                close == std::string_view::npos ? "" : PackTrim(line.substr(close + 1));
            const std::string_view name =
                close == std::string_view::npos ? "" : PackTrim(line.substr(1, close - 1));
            if (close == std::string_view::npos || name.empty() ||
                !(rest.empty() || rest[0] == ';' || rest[0] == '#')) {
                ++pack.m_problems.brokenLines;
                current = std::string::npos;
                continue;
            }
            auto [it, added] = pack.m_sectionIndex.try_emplace(std::string(name), pack.m_sections.size());
            if (added) {
                pack.m_sections.push_back(Section{std::string(name), {}});
                pack.m_keyIndex.emplace_back();
            }
            current = it->second;
            continue;
        }
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? "" : PackTrim(line.substr(0, eq));
        if (key.empty() || current == std::string::npos) {
            ++pack.m_problems.brokenLines;
            continue;
        }
        Section& section = pack.m_sections[current];
        if (!pack.m_keyIndex[current].try_emplace(std::string(key), section.entries.size()).second) {
            ++pack.m_problems.duplicateKeys;
            continue;
        }
        section.entries.emplace_back(std::string(key), UnescapeText(PackTrim(line.substr(eq + 1))));
    }
    return pack;
}

const LanguagePack::Section* LanguagePack::FindSection(std::string_view section) const {
    auto it = m_sectionIndex.find(section);
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

std::size_t LanguagePack::FindKey(const Section& section, std::string_view key) const {
    const auto& index = m_keyIndex[static_cast<std::size_t>(&section - m_sections.data())];
    auto it = index.find(key);
    return it == index.end() ? std::string::npos : it->second;
}

const std::string* LanguagePack::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    const std::size_t k = FindKey(*s, key);
    return k == std::string::npos ? nullptr : &s->entries[k].second;
}

const std::string* LanguagePack::FindAny(std::string_view key) const {
    for (const auto& section : m_sections) {
        const std::size_t k = FindKey(section, key);
        if (k != std::string::npos && !section.entries[k].second.empty()) return &section.entries[k].second;
    }
    return nullptr;
}

std::string LanguagePack::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    // Blanks at either end would be trimmed, and a text in quotes would lose them.
    const bool edges = !out.empty() && (out.front() == ' ' || out.back() == ' ');
    const bool quoted = out.size() >= 2 && out.front() == '"' && out.back() == '"';
    return edges || quoted ? "\"" + out + "\"" : out;
}

std::string LanguagePack::UnescapeText(std::string_view written) {
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        written = written.substr(1, written.size() - 2);
    std::string out;
    out.reserve(written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\\' || i + 1 == written.size()) {
            out += written[i];
            continue;
        }
        switch (written[i + 1]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += written[i];
                continue;  // kept as written
        }
        ++i;
    }
    return out;
}
