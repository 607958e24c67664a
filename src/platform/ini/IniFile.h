#pragma once
// An INI file held in memory, with the reading rules of the class library the settings were
// written with: section and key names compare without regard to ASCII case, values are texts,
// numbers and flags fall back to the caller's default when missing or unreadable.
//
// The file is read once on construction (a missing file is an empty one) and written back only
// by UpdateFile. Everything that is not touched survives a save as it was: comments, blank
// lines, unknown sections and keys, lines that could not be read, each line's own line break
// and whether the file ends with one. A line that cannot be
// read (no '=', a header without ']', bytes that are not UTF-8, a key outside any section) is
// skipped; one Warn line per load names their line numbers.
//
// Saving writes a temporary file beside the target, syncs it and renames it over the target, so
// a crash or a full disk leaves either the old file or the new one, never a part of either.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniFile {
public:
    explicit IniFile(std::string fileName);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& GetFileName() const { return m_fileName; }
    // Reads the file again, dropping unsaved changes. False when the file exists but cannot be
    // read; the content is then empty and UpdateFile refuses to overwrite the file.
    bool Reload();
    // Reload, except that the content in memory is kept, without a parse, when the file still
    // holds the bytes last read or written and the content is what a reading of them gives (no
    // unsaved change, no skipped line). The bytes are compared, not the file's times or size: a
    // change by another program is always read.
    bool Refresh();
    // False when the file existed but could not be read.
    bool IsLoaded() const { return m_loaded; }
    // 1-based numbers of the lines the last load skipped.
    const std::vector<int>& GetBrokenLines() const { return m_brokenLines; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Whole-text decimal or hex ("$1F", "0x1F", "x1F") with an optional sign; anything else, or
    // a value out of range, gives the default.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
    int64_t ReadInt64(const std::string& section, const std::string& key, int64_t def) const;
    // A number (not 0 is true) or "true"/"false" in any case; anything else gives the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // Decimal number with '.' as separator.
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    // False (and nothing changed) for a name the file format cannot hold: an empty key, a key
    // with '=' or a line break, a section name with ']' or a line break. Line breaks in a value
    // would split it into lines, so they are written as blanks; bytes that are not UTF-8 would
    // make the line unreadable, so they are written as U+FFFD (with a Warn line).
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Writes the section anew with these entries in their order, in one pass (a key given twice
    // keeps its first value); false when an entry could not be written (the others are).
    bool WriteSection(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& entries);
    bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
    bool WriteInt64(const std::string& section, const std::string& key, int64_t value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);  // "1" / "0"
    bool WriteFloat(const std::string& section, const std::string& key, double value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    // Key names of a section in file order (first spelling of each), and all section names.
    std::vector<std::string> ReadSection(const std::string& section) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& section) const;
    // Empties the content (the file is untouched until UpdateFile).
    void Clear();

    // Mode given to the file on every save (for files only the user may read); by default an
    // existing file keeps its mode and a new one gets 0644.
    void SetFileMode(unsigned mode) { m_forcedMode = static_cast<int>(mode); }
    // True when the content differs from the file as it was last read or written: a save would
    // change it (edits that give back the same bytes do not count).
    bool IsModified() const;
    // Writes the content to the file; creates the folder when missing. False, with the old file
    // unchanged and a log line, when anything fails.
    bool UpdateFile();
    // UpdateFile when IsModified; true and nothing written otherwise (edits that give back the
    // same bytes then count as saved).
    bool SaveIfModified();

private:
    enum class LineKind { Blank, Comment, Header, Entry, Broken };
    struct Line {
        LineKind kind = LineKind::Blank;
        std::string raw;  // the line as read, without its line break
        std::string eol;  // the break it was read with; empty for a new line or a last one without
        std::string key;
        std::string value;
        bool edited = false;  // written by this object: rebuilt from key and value on save
    };
    struct Section {
        std::string name;
        bool readable = true;     // false: lines before the first header or after a broken header
        std::vector<Line> lines;  // a readable section starts with its header line
    };

    struct RawLine;
    void Parse(const std::string& text);
    static RawLine NextLine(std::string_view text, size_t& pos);
    void AddHeader(Line&& line, std::string_view trimmed, int lineNo);
    void ClassifyLine(Line& line, std::string_view trimmed, bool readable, int lineNo);
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;
    const Line* FindEntry(const std::string& section, const std::string& key) const;
    // The trimmed names and the value as they are written, or false for names the format cannot hold.
    // `v` is `value`, or `fixed` when the value had to be changed.
    bool CheckEntry(const std::string& section, const std::string& key, const std::string& value,
                    std::string_view& s, std::string_view& k, std::string_view& v, std::string& fixed) const;
    bool NamesUnique();
    // The entry a write of the key changes, or null; `sec` is the section a new entry goes to
    // (null when there is none).
    Line* FindWritable(std::string_view section, std::string_view key, Section*& sec);
    std::string Serialize() const;
    bool Read(bool keep);
    void Settle();
    bool Settleable() const;
    bool WriteContent(std::string content);
    bool SaveTarget(std::filesystem::path& target, std::filesystem::path& dir) const;
    std::string WriteTemporary(const std::filesystem::path& target, const std::filesystem::path& dir,
                               const std::string& content) const;

    std::string m_fileName;
    std::vector<Section> m_sections;
    std::vector<int> m_brokenLines;
    bool m_loaded = true;
    bool m_modified = false;
    bool m_settled = false;
    bool m_uniqueKnown = false;  // m_unique is known: each section name, and each key in a section, once
    bool m_unique = false;
    size_t m_hintSection = 0;  // where FindWritable found the last entry
    size_t m_hintLine = 0;     // the content is what a parse of m_fileBytes gives
    std::string m_fileBytes;   // the file's bytes as last read or written
    bool m_bom = false;
    bool m_crlf = false;       // the first line ends with CR LF: new lines do too
    bool m_finalBreak = true;  // the file ends with a line break (a new file does)
    int m_forcedMode = -1;
};
