#pragma once
// The visitors this client blocks: one process-wide list of IP addresses and one of visitor ids.
// Entries are compared exactly. The lock is re-entrant so that a caller can hold it across a
// test and the changes it makes; the file-receipt handling reads the lists from other threads.

#include <mutex>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class PreventList {
public:
    bool Contains(const std::string& entry) const;
    bool IsPrevented(const std::string& entry) const { return Contains(entry); }
    void Add(const std::string& entry);
    // Removes every equal entry; returns how many went.
    size_t RemoveAll(const std::string& entry);
    void Clear();
    std::recursive_mutex& Lock() const { return m_lock; }

private:
    mutable std::recursive_mutex m_lock;
    std::vector<std::string> m_entries;
};

class IPPrevent : public PreventList {
public:
    static IPPrevent& Instance();
    static IPPrevent& GetInstance() { return Instance(); }
};

class VIDPrevent : public PreventList {
public:
    static VIDPrevent& Instance();
    static VIDPrevent& GetInstance() { return Instance(); }
};

}  // namespace Quillmead::Vostrel
