#pragma once
// The text-correction cache: corrections the AI returned, by the MD5 digest of the text that was
// sent, so that a text corrected once is not sent again. Each entry counts its hits since it was
// last stored; at 10000 entries the tenth least used (the oldest among equals) make room.
//
// On disk one file per operator account (Open names its folder): data.json, UTF-8 with a byte
// order mark, one line of compact JSON and CR LF, an array of objects with the string members
// "Key", "UpdateTime", "AccessTimes" and "CorrectInfo" in that order. It is written through a
// temporary file and a rename and is readable by its owner only. Reading skips what it cannot
// use (an element without the four members, an empty key or correction, a hit count that is not
// a whole number) and keeps the rest.
//
// Thread-safe: results are stored from message processing, looked up from the chat input.

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Vostrel {

struct CacheInfo {
    std::string Key;         // 32 lower-case hex digits
    std::string UpdateTime;  // "yyyy_mm_dd_hh_nn_ss", local time of the last Add
    std::string CorrectInfo;
    int32_t AccessTimes = 0;

    bool operator==(const CacheInfo&) const = default;
};

class CTextCorrectCacheManage {
public:
    static constexpr size_t kTrimAt = 10000;
    // Larger files are not read (a cache of kTrimAt entries stays far below).
    static constexpr uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr const char* kFileName = "data.json";

    static CTextCorrectCacheManage* GetInstance();

    // Stores the result as the correction of the source text, replacing an earlier one (its hit
    // count starts again at 0). At kTrimAt entries Trim runs first.
    void Add(const std::string& source, const std::string& result);
    // The stored correction of the source text; a hit counts one access.
    bool Find(const std::string& source, std::string& result);
    size_t Size() const;
    void Clear();

    // Uses the folder's data.json from now on, creating the folder. The first folder adds what
    // its file holds to what this run stored already; another one saves the current file first
    // and then holds only what the new file holds. The same folder again does nothing.
    void Open(const std::string& folder);
    std::string FilePath() const;
    // Writes every entry to the file; false (and an error line) when it cannot, or when no folder
    // is open. The entries stay as they are either way.
    bool Save();
    // Whether anything changed (an Add or a hit) since the last Save or Open.
    bool Changed() const;

    // Tests: the entries in key order; one entry.
    std::vector<CacheInfo> Entries() const;
    std::optional<CacheInfo> EntryOf(const std::string& key) const;
    // The file's text for the entries, and the entries a file's text gives.
    static std::string FileText(const std::vector<CacheInfo>& entries);
    static std::vector<CacheInfo> ParseFileText(const std::string& text);
    static std::string KeyOf(const std::string& source);
    // The folder of one operator account under base: "<company>_<account>", each part through the
    // file-name encoder, so distinct accounts never share a folder and none names another one.
    static std::string AccountFolder(const std::string& base, const std::string& company,
                                     const std::string& account);

private:
    friend struct TextCorrectCacheTestAccess;
    std::string NowText() const;
    void TrimLocked();
    void ReadLocked(const std::string& path);

    // One entry in one block of memory: key, time and correction side by side. Entries are
    // ordered by key as text; the key's first eight bytes, held in the set's node, settle nearly
    // every comparison without reading the block. Nodes and blocks come from the cache's pool.
    struct Entry {
        using allocator_type = std::pmr::polymorphic_allocator<char>;
        Entry(std::string_view key, std::string_view time, std::string_view info, int32_t times,
              const allocator_type& alloc);
        std::string_view Key() const { return std::string_view(text).substr(0, keySize); }
        std::string_view UpdateTime() const { return std::string_view(text).substr(keySize, timeSize); }
        std::string_view CorrectInfo() const { return std::string_view(text).substr(keySize + timeSize); }
        CacheInfo Info() const;

        uint64_t head;
        std::pmr::string text;
        size_t keySize;
        size_t timeSize;
        mutable int32_t accessTimes;  // not part of the order
    };
    struct KeyProbe {
        explicit KeyProbe(std::string_view key);
        uint64_t head;
        std::string_view key;
    };
    struct EntryOrder {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.head != b.head ? a.head < b.head : KeyText(a) < KeyText(b);
        }
        static std::string_view KeyText(const Entry& e) { return e.Key(); }
        static std::string_view KeyText(const KeyProbe& p) { return p.key; }
    };

    // Returns the pool's memory once no entry is left.
    void ClearLocked();

    mutable std::mutex m_lock;
    std::pmr::unsynchronized_pool_resource m_pool;
    std::pmr::set<Entry, EntryOrder> m_entries{&m_pool};
    std::string m_folder;
    uint64_t m_revision = 0;
    uint64_t m_savedRevision = 0;
    std::function<std::string()> m_clock;
};

}  // namespace Quillmead::Vostrel
