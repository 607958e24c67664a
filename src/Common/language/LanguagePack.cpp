/*
 * Parses pack bytes into sections kept in file order and finds texts by names compared without
 * regard to ASCII case. Parse checks each line for UTF-8, resolves its section through
 * m_sectionIndex and registers a key with AddKey before appending the entry. FindSection and
 * FindKey use the same two indexes, and Find and FindAny build on them. Hash and equality both
 * work on words lowered by Lower8 and have to stay in step: names that compare equal must hash
 * alike.
 */
#include "Common/language/LanguagePack.h"

#include <chrono>
#include <cstring>
#include <random>

namespace {

// Strips blanks and tabs only. The result is a view into the caller's bytes, not a copy.
std::string_view PackTrim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;

// Copied with memcpy because p may have any alignment.
std::uint64_t Load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Widened to 64 bits so that ShortWord can shift the value by 32.
std::uint64_t Load32(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Eight bytes with the ASCII capitals among them lowered; every other byte as it is.
std::uint64_t Lower8(std::uint64_t w) {
    // Without its top bit a byte is at most 0x7F, and 0x7F + 0x3F is 0xBE, so neither addition
    // below carries into the neighbouring byte.
    const std::uint64_t low7 = w & ~kHigh;
    const std::uint64_t fromA = low7 + kOnes * (0x80 - 'A');  // high bit: at least 'A'
    const std::uint64_t pastZ = low7 + kOnes * (0x7F - 'Z');  // high bit: beyond 'Z'
    // For 'A' (0x41) fromA is 0x80 and pastZ 0x66, so the high bit survives; shifted right by 2 it
    // is 0x20, which makes 'a' (0x61). '[' (0x5B) brings pastZ to 0x80 and stays as it is. `~w`
    // excludes bytes of 0x80 and more, so the bytes of longer UTF-8 sequences are untouched.
    return w | (((fromA & ~pastZ) & ~w & kHigh) >> 2);
}

// The bytes of a name of fewer than 8 bytes in one word: the same bytes give the same word.
std::uint64_t ShortWord(const char* p, std::size_t n) {
    // From 4 to 7 bytes the two loads overlap: a name of 5 takes bytes 0-3 and 1-4. Shorter names
    // give their first, middle and last byte, so "a" and "aa" make the same word. The length is
    // therefore hashed and compared separately by the callers.
    if (n >= 4) return Load32(p) | Load32(p + n - 4) << 32;
    if (n == 0) return 0;
    return static_cast<unsigned char>(p[0]) | std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
           std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
}

// Folds the high bits into the low ones, which are the bits the slot mask picks.
std::uint64_t Mix(std::uint64_t h) {
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

std::uint64_t ProcessSeed() {
    // Drawn once, on first use, and thread-safe as a local static. It must not change afterwards,
    // because the key slots keep hashes computed with it. Hashes differ from one run to the next.
    static const std::uint64_t seed = [] {
        std::uint64_t s =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            s ^= std::uint64_t{device()} << 32 | device();
        } catch (...) {  // no entropy source: the clock alone
        }
        return Mix(s);
    }();
    return seed;
}

// Well-formed UTF-8 without NUL: no overlong forms, no surrogates, nothing above U+10FFFF.
// A run of ASCII goes eight bytes at a time; a sequence is held to the ranges of its lead byte.
bool PackCleanUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            if (c == 0) return false;
            // One byte is stepped over singly, so the outer loop advances even when the first
            // block of eight holds a byte that ends the fast path.
            ++p;
            while (end - p >= 8) {
                const std::uint64_t w = Load64(reinterpret_cast<const char*>(p));
                if ((w | ((w - kOnes) & ~w)) & kHigh) break;  // a byte of 0x80 or more, or a NUL
                p += 8;
            }
            continue;
        }
        std::ptrdiff_t n;
        unsigned lo = 0x80, hi = 0xBF;  // the second byte's range
        if (c < 0xC2) {
            return false;  // a continuation byte, or an overlong two-byte form
        } else if (c < 0xE0) {
            n = 2;
        } else if (c < 0xF0) {
            n = 3;
            if (c == 0xE0)
                lo = 0xA0;  // overlong
            else if (c == 0xED)
                hi = 0x9F;  // surrogates
        } else if (c < 0xF5) {
            n = 4;
            if (c == 0xF0)
                lo = 0x90;  // overlong
            else if (c == 0xF4)
                hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        // The length test comes first, so p[1] is not read past the end. E2 82 AC passes; ED A0
        // 80, a surrogate, fails because A0 is above 9F.
        if (end - p < n || p[1] < lo || p[1] > hi) return false;
        for (std::ptrdiff_t k = 2; k < n; ++k)
            if ((p[k] & 0xC0) != 0x80) return false;
        p += n;
    }
    return true;
}

}  // namespace

std::size_t LanguagePack::NoCaseHash::operator()(std::string_view s) const noexcept {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t h = ProcessSeed() ^ (n * 0x9E3779B97F4A7C15ull);
    if (n < 8) return Mix(h ^ Lower8(ShortWord(p, n)));
    // A name of 9 bytes takes bytes 0-7 here and 1-8 in the last load; one of exactly 8 needs only
    // the last load. NoCaseEqual cuts names the same way.
    for (std::size_t i = 0; i + 8 < n; i += 8) h = Mix(h ^ Lower8(Load64(p + i)));
    return Mix(h ^ Lower8(Load64(p + n - 8)));  // the last eight, overlapping the word before
}

bool LanguagePack::NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) return Lower8(ShortWord(a.data(), n)) == Lower8(ShortWord(b.data(), n));
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (Lower8(Load64(a.data() + i)) != Lower8(Load64(b.data() + i))) return false;
    return Lower8(Load64(a.data() + n - 8)) == Lower8(Load64(b.data() + n - 8));
}

std::uint64_t LanguagePack::KeyHash(std::size_t section, std::string_view key) {
    // The section number is mixed in so that the same key in many sections does not pile up in one
    // run of slots.
    return Mix(NoCaseHash{}(key) + section * 0x9E3779B97F4A7C15ull);
}

std::size_t LanguagePack::AddKey(std::size_t section, std::string_view key, std::size_t entry) {
    // Growing at half full keeps free slots in the table, and a free slot is what ends the probing
    // here and in FindKey for an absent key. 64 slots hold 32 keys; the 33rd doubles them to 128.
    // Doubling also keeps the size a power of two, which the mask needs.
    if ((m_keyCount + 1) * 2 > m_keySlots.size()) {
        std::vector<KeySlot> grown(m_keySlots.empty() ? 64 : m_keySlots.size() * 2);
        const std::size_t mask = grown.size() - 1;
        // The keys are already distinct, so each slot moves by its stored hash to the next free
        // place without comparing names.
        for (const KeySlot& slot : m_keySlots) {
            if (slot.section == kNoSlot) continue;
            std::size_t i = slot.hash & mask;
            while (grown[i].section != kNoSlot) i = (i + 1) & mask;
            grown[i] = slot;
        }
        m_keySlots = std::move(grown);
    }
    const std::uint64_t hash = KeyHash(section, key);
    const std::size_t mask = m_keySlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        KeySlot& slot = m_keySlots[i];
        if (slot.section == kNoSlot) {
            slot = KeySlot{hash, static_cast<std::uint32_t>(section), static_cast<std::uint32_t>(entry)};
            ++m_keyCount;
            // The new slot refers to an entry that is not there yet: the caller has to append it
            // at that position before the next lookup or insertion.
            return std::string::npos;
        }
        if (slot.hash == hash && slot.section == section &&
            NoCaseEqual{}(m_sections[section].entries[slot.entry].first, key))
            return slot.entry;
    }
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
        // Checked line by line, so a bad byte costs its own line and not the whole pack.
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
            // "[Main] ; note" is a header, "[Main] x" is not. Below a broken header the keys count
            // as broken lines too, instead of landing in the section before it.
            if (close == std::string_view::npos || name.empty() ||
                !(rest.empty() || rest[0] == ';' || rest[0] == '#')) {
                ++pack.m_problems.brokenLines;
                current = std::string::npos;
                continue;
            }
            if (auto it = pack.m_sectionIndex.find(name); it != pack.m_sectionIndex.end()) {
                current = it->second;
            } else {
                current = pack.m_sections.size();
                pack.m_sectionIndex.emplace(std::string(name), current);
                pack.m_sections.push_back(Section{std::string(name), {}});
            }
            continue;
        }
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? "" : PackTrim(line.substr(0, eq));
        if (key.empty() || current == std::string::npos) {
            ++pack.m_problems.brokenLines;
            continue;
        }
        // The reference survives the AddKey call, which reads m_sections but does not grow it.
        auto& entries = pack.m_sections[current].entries;
        if (pack.AddKey(current, key, entries.size()) != std::string::npos) {
            ++pack.m_problems.duplicateKeys;
            continue;
        }
        // Only the first "=" splits, so "a = b=c" gives the key "a" and the text "b=c". Trimming
        // comes before unescaping, so that enclosing quotes stand at the very ends where
        // UnescapeText looks for them.
        entries.emplace_back(std::string(key), UnescapeText(PackTrim(line.substr(eq + 1))));
    }
    return pack;
}

const LanguagePack::Section* LanguagePack::FindSection(std::string_view section) const {
    auto it = m_sectionIndex.find(section);
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

std::size_t LanguagePack::FindKey(const Section& section, std::string_view key) const {
    // Without slots the mask below would wrap around to the largest value and the loop would index
    // an empty vector.
    if (m_keySlots.empty()) return std::string::npos;
    // The index is computed from the address, so `section` must be an element of this pack's own
    // m_sections; a copy of it would give a meaningless number.
    const auto index = static_cast<std::size_t>(&section - m_sections.data());
    const std::uint64_t hash = KeyHash(index, key);
    const std::size_t mask = m_keySlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const KeySlot& slot = m_keySlots[i];
        if (slot.section == kNoSlot) return std::string::npos;
        if (slot.hash == hash && slot.section == index &&
            NoCaseEqual{}(section.entries[slot.entry].first, key))
            return slot.entry;
    }
}

const std::string* LanguagePack::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    const std::size_t k = FindKey(*s, key);
    return k == std::string::npos ? nullptr : &s->entries[k].second;
}

// Makes one table lookup per section. Unlike in Find, an empty text does not end the search.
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
    // A text that itself reads "hi" with its quotes is written as ""hi"", and UnescapeText removes
    // just the outer pair. Tabs at the ends need no quotes, as they have become \t by now.
    const bool quoted = out.size() >= 2 && out.front() == '"' && out.back() == '"';
    return edges || quoted ? "\"" + out + "\"" : out;
}

std::string LanguagePack::UnescapeText(std::string_view written) {
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        written = written.substr(1, written.size() - 2);
    size_t at = written.find('\\');
    if (at == std::string_view::npos) return std::string(written);
    std::string out;
    out.reserve(written.size());
    size_t from = 0;
    for (; at != std::string_view::npos; at = written.find('\\', from)) {
        out.append(written, from, at - from);
        from = at + 1;
        // A backslash at the very end has no successor; the '\0' leads to the default case, which
        // keeps the backslash.
        const char next = from < written.size() ? written[from] : '\0';
        switch (next) {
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
                out += '\\';  // kept as written, and what follows read as usual
                // Skips the increment below, so the character after the backslash is still unread:
                // a\qb comes out unchanged.
                continue;
        }
        // Steps over the escape letter. In \\n the second backslash is consumed here, so the n
        // stays an ordinary letter instead of making a line break.
        ++from;
    }
    out.append(written, from);
    return out;
}
