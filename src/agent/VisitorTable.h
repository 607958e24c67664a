#pragma once
// The agent's table of known visitors.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Vostrel {

class Visitor;

// Every known visitor, owned, by visitor id. Iterates in key order (the order the lookups and
// the connection-loss handling walk in); finds by id in constant time through a hash index.
// A stored visitor's id must not change: it is the key.
class VisitorTable {
public:
    using Map = std::map<std::string, std::unique_ptr<Visitor>>;

    VisitorTable();
    ~VisitorTable();
    VisitorTable(const VisitorTable&) = delete;
    VisitorTable& operator=(const VisitorTable&) = delete;

    // Null when absent; the key is compared exactly.
    Visitor* Find(const std::string& id) const;
    // Stores the visitor under its id. When one is already stored under that id, that one is
    // kept and returned, and `visitor` is freed.
    Visitor* Add(std::unique_ptr<Visitor> visitor);
    // The visitor under the id, created (with that id) when absent.
    Visitor* GetOrCreate(const std::string& id);
    // Takes the visitor out without freeing it; null when absent.
    std::unique_ptr<Visitor> Take(const std::string& id);
    // Frees the visitor; false when absent.
    bool Erase(const std::string& id);
    void Clear();

    size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    size_t count(const std::string& id) const { return Find(id) ? 1 : 0; }
    Map::const_iterator begin() const { return m_map.begin(); }
    Map::const_iterator end() const { return m_map.end(); }

private:
    // The id index: open addressing with linear probing over cache-line slots that hold the
    // key itself (when it fits), so a lookup usually reads one line, however large the visitors
    // and wherever they lie in memory.
    struct alignas(64) Slot {
        uint64_t hash = 0;
        Visitor* visitor = nullptr;
        uint8_t state = 0;   // 0 empty, 1 used, 2 erased
        uint8_t length = 0;  // kLongKey: compare with the visitor's id
        char key[46] = {};
    };
    static constexpr uint8_t kLongKey = 0xFF;
    static uint64_t Hash(std::string_view id);
    const Slot* FindSlot(std::string_view id, uint64_t hash) const;
    void IndexInsert(Visitor* visitor);
    void IndexErase(std::string_view id);
    void Rehash(size_t capacity);

    Map m_map;
    std::vector<Slot> m_slots;  // capacity a power of two, or empty
    size_t m_used = 0;
    size_t m_erased = 0;
};

}  // namespace Quillmead::Vostrel
