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
    // The visitors in key order, side by side: a walk over every visitor reads one array
    // instead of following the tree's nodes.
    const std::vector<Visitor*>& InKeyOrder() const { return m_inOrder; }

private:
    // The id index: open addressing with linear probing over 32-byte slots, two to a cache
    // line. An id of up to 23 bytes is the slot's key itself (its bytes and its length in three
    // words, compared word by word); a longer id keys by its hash and is compared with the
    // visitor's id. Small slots keep the index of 10,000 visitors at 512 KB, so a lookup mostly
    // reads one line that is still cached.
    struct Key {
        uint64_t w[3];
    };
    struct alignas(32) Slot {
        Key key{};                   // all zero when empty; w[2] == kErased when erased
        Visitor* visitor = nullptr;  // null when empty or erased
    };
    static constexpr size_t kInlineKey = 23;
    static constexpr uint64_t kLongTag = uint64_t{0xFF} << 56;
    static constexpr uint64_t kErased = uint64_t{0xFE} << 56;
    static Key KeyOf(std::string_view id);
    static uint64_t Spread(const Key& key);
    static uint64_t LongHash(std::string_view id);
    Slot* FindSlot(std::string_view id, const Key& key) const;
    void IndexInsert(Visitor* visitor);
    void IndexErase(std::string_view id);
    void Rehash(size_t capacity);

    std::vector<Visitor*>::iterator OrderPosition(const std::string& id);

    Map m_map;
    std::vector<Visitor*> m_inOrder;  // m_map's visitors in its order
    std::vector<Slot> m_slots;        // capacity a power of two, or empty
    size_t m_used = 0;
    size_t m_erased = 0;
    unsigned m_shift = 64;  // 64 - log2(capacity): the index takes the spread key's top bits
};

}  // namespace Quillmead::Vostrel
