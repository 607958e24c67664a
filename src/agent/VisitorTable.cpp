#include "agent/VisitorTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {

uint64_t LoadWord(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The first `n` bytes at `p` (0 to 8) as a little-endian word, zero above them; reads no byte
// outside them (overlapping loads instead of a byte loop or a call to memcpy).
uint64_t LoadTail(const char* p, size_t n) {
    if (n >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return uint64_t{lo} | (uint64_t{hi} << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])} << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

}  // namespace

VisitorTable::VisitorTable() = default;
VisitorTable::~VisitorTable() {
    Clear();
}

VisitorTable::Key VisitorTable::KeyOf(std::string_view id) {
    const size_t n = id.size();
    if (n > kInlineKey) return Key{{LongHash(id), n, kLongTag}};
    const char* p = id.data();
    Key k{{0, 0, 0}};
    if (n >= 8) {
        k.w[0] = LoadWord(p);
        if (n >= 16) {
            k.w[1] = LoadWord(p + 8);
            k.w[2] = LoadTail(p + 16, n - 16);
        } else {
            k.w[1] = LoadTail(p + 8, n - 8);
        }
    } else {
        k.w[0] = LoadTail(p, n);
    }
    // The length in the top byte: "ab" and "ab\0" differ, and no inline key meets a long one.
    k.w[2] |= uint64_t{n} << 56;
    return k;
}

uint64_t VisitorTable::Spread(const Key& key) {
    // Multiplicative mixing; the index takes the top bits, which every key bit reaches.
    uint64_t h = key.w[0] * 0x9E3779B97F4A7C15ull;
    h = (h ^ key.w[1]) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ key.w[2]) * 0x165667B19E3779F9ull;
    return h ^ (h >> 32);
}

uint64_t VisitorTable::LongHash(std::string_view id) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h = id.size() * kMul;
    size_t i = 0;
    for (; i + 8 <= id.size(); i += 8) {
        h = (h ^ LoadWord(id.data() + i)) * kMul;
        h ^= h >> 31;
    }
    h = (h ^ LoadTail(id.data() + i, id.size() - i)) * kMul;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

VisitorTable::Slot* VisitorTable::FindSlot(std::string_view id, const Key& key) const {
    if (m_slots.empty()) return nullptr;
    Slot* slots = const_cast<Slot*>(m_slots.data());
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Spread(key) >> m_shift;; i = (i + 1) & mask) {
        Slot& s = slots[i];
        // One test for the three words: one branch, predicted taken.
        const uint64_t diff = (s.key.w[0] ^ key.w[0]) | (s.key.w[1] ^ key.w[1]) | (s.key.w[2] ^ key.w[2]);
        if (diff == 0) {
            if (!s.visitor) return nullptr;  // an empty slot: the empty id's key is all zero too
            if (key.w[2] != kLongTag || s.visitor->id == id) return &s;
        } else if (!s.visitor && s.key.w[2] != kErased) {
            return nullptr;
        }
    }
}

void VisitorTable::Rehash(size_t capacity) {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(capacity, Slot{});
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    m_used = 0;
    m_erased = 0;
    for (const Slot& s : old)
        if (s.visitor) IndexInsert(s.visitor);
}

void VisitorTable::IndexInsert(Visitor* visitor) {
    // At most three quarters of the slots used or erased; after growth at most half.
    if ((m_used + m_erased + 1) * 4 > m_slots.size() * 3) {
        size_t capacity = 16;
        while (capacity < (m_used + 1) * 2) capacity *= 2;
        Rehash(capacity);
    }
    const Key key = KeyOf(visitor->id);
    const size_t mask = m_slots.size() - 1;
    size_t i = Spread(key) >> m_shift;
    while (m_slots[i].visitor) i = (i + 1) & mask;
    Slot& s = m_slots[i];
    if (s.key.w[2] == kErased) --m_erased;
    s.key = key;
    s.visitor = visitor;
    ++m_used;
}

void VisitorTable::IndexErase(std::string_view id) {
    Slot* s = FindSlot(id, KeyOf(id));
    if (!s) return;
    s->key = Key{{0, 0, kErased}};
    s->visitor = nullptr;
    --m_used;
    ++m_erased;
}

Visitor* VisitorTable::Find(const std::string& id) const {
    const Slot* s = FindSlot(id, KeyOf(id));
    return s ? s->visitor : nullptr;
}

Visitor* VisitorTable::Add(std::unique_ptr<Visitor> visitor) {
    if (!visitor) return nullptr;
    if (Visitor* existing = Find(visitor->id)) return existing;
    Visitor* raw = visitor.get();
    m_map.emplace(raw->id, std::move(visitor));
    m_inOrder.insert(OrderPosition(raw->id), raw);
    IndexInsert(raw);
    return raw;
}

std::vector<Visitor*>::iterator VisitorTable::OrderPosition(const std::string& id) {
    return std::lower_bound(m_inOrder.begin(), m_inOrder.end(), id,
                            [](const Visitor* v, const std::string& key) { return v->id < key; });
}

Visitor* VisitorTable::GetOrCreate(const std::string& id) {
    if (Visitor* existing = Find(id)) return existing;
    return Add(std::make_unique<Visitor>(id));
}

std::unique_ptr<Visitor> VisitorTable::Take(const std::string& id) {
    auto it = m_map.find(id);
    if (it == m_map.end()) return nullptr;
    IndexErase(id);
    std::unique_ptr<Visitor> out = std::move(it->second);
    m_map.erase(it);
    const auto at = OrderPosition(id);
    if (at != m_inOrder.end() && *at == out.get()) m_inOrder.erase(at);
    return out;
}

bool VisitorTable::Erase(const std::string& id) {
    return Take(id) != nullptr;
}

void VisitorTable::Clear() {
    // Index first: a visitor's destruction may look visitors up through the model hooks.
    m_slots.clear();
    m_inOrder.clear();
    m_shift = 64;
    m_used = 0;
    m_erased = 0;
    Map doomed;
    doomed.swap(m_map);
    doomed.clear();
}

}  // namespace Quillmead::Vostrel
