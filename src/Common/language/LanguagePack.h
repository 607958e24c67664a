#pragma once
// One language pack read from its bytes: UTF-8 text (a byte-order mark allowed, CR LF or LF
// line ends), "[Section]" headers and "key=text" lines; ";" or "#" start a comment line. In a
// text, "\n", "\r", "\t" and "\\" stand for a line break, a carriage return, a tab and a
// backslash, and a text in double quotes keeps its leading and trailing blanks (the quotes are
// not part of it). Section and key names compare without regard to case; a section written
// twice reads as one and the first text of a key wins.
//
// A pack comes from outside the program (an update package or a translator's editor): what
// cannot be read is counted and skipped, never fatal. A file larger than kMaxBytes is not read
// at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LanguagePack {
public:
    // A full pack of every window is some 100 KB.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    struct Problems {
        int brokenLines = 0;    // no "=", no key, no section above, unclosed header
        int invalidUtf8 = 0;    // lines that are not UTF-8 (or hold a NUL)
        int duplicateKeys = 0;  // later texts of a key already read
        bool tooLarge = false;
        bool empty() const { return brokenLines == 0 && invalidUtf8 == 0 && duplicateKeys == 0 && !tooLarge; }
    };

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // key, text; file order
    };

    LanguagePack() = default;
    static LanguagePack Parse(std::string_view bytes);

    // The text of the key, nullptr when the pack has none (an empty text is a text).
    const std::string* Find(std::string_view section, std::string_view key) const;
    // The first non-empty text of the key in any section, in file order; nullptr when none.
    const std::string* FindAny(std::string_view key) const;
    const std::vector<Section>& Sections() const { return m_sections; }
    const Section* FindSection(std::string_view section) const;
    const Problems& GetProblems() const { return m_problems; }
    bool HadBom() const { return m_bom; }

    // A text as a pack line holds it, and back.
    static std::string EscapeText(std::string_view text);
    static std::string UnescapeText(std::string_view written);

    // Names compared without regard to ASCII case, looked up without a lower-cased copy. The hash
    // takes a seed drawn once per process: no pack can be written ahead to make its keys collide.
    struct NoCaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual>;

    // The entry index of a key in a section found with FindSection; npos when none.
    std::size_t FindKey(const Section& section, std::string_view key) const;

private:
    // The keys of all sections in one open-addressed table of entry positions; the key itself is
    // read from the entry, so it is stored once (and positions stay right when entries grow).
    struct KeySlot {
        std::uint64_t hash = 0;
        std::uint32_t section = kNoSlot;  // kNoSlot: a free slot
        std::uint32_t entry = 0;
    };
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    static std::uint64_t KeyHash(std::size_t section, std::string_view key);
    // The entry of the key in the section, or npos after adding `entry` as its position.
    std::size_t AddKey(std::size_t section, std::string_view key, std::size_t entry);

    std::vector<Section> m_sections;
    NameIndex m_sectionIndex;         // section name -> m_sections
    std::vector<KeySlot> m_keySlots;  // a power of two long, at most half full
    std::size_t m_keyCount = 0;
    Problems m_problems;
    bool m_bom = false;
};
