#pragma once
// The text-correction cache: corrections the AI returned, by the text that was sent, so that a
// text corrected once is not sent again. In memory; the AI panes keep it on disk.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Quillmead::Vostrel {

class CTextCorrectCacheManage {
public:
    static constexpr size_t kMaxEntries = 9999;
    static CTextCorrectCacheManage* GetInstance();

    // Stores the result under the source text with its time; above kMaxEntries the oldest go
    // first.
    void Add(const std::string& source, const std::string& result);
    bool Find(const std::string& source, std::string& result) const;
    size_t Size() const;
    void Clear();

private:
    struct Entry {
        std::string result;
        uint64_t stamp = 0;
    };
    mutable std::mutex m_lock;
    std::map<std::string, Entry> m_entries;
    std::multimap<uint64_t, std::string> m_byAge;
    uint64_t m_clock = 0;
};

}  // namespace Quillmead::Vostrel
