#pragma once
// The lines of one of the title bar's drop-down lists of visitors, with the visitor id of each
// line. The kind, fixed at construction, decides the wording: 0 queued visitors, 1 transfer
// requests, 2 chats with the operator, 3 chats waiting for evaluation.
//
// The list is refilled (ClearAll, then AddVisitor for each visitor) on every refresh of the
// visitor list, with thousands of visitors: a refill writes its lines and ids into the strings
// of the previous one and keeps its id index in one flat table, so an unchanged refill allocates
// nothing.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel {

class Visitor;

class TNavigationList {
public:
    explicit TNavigationList(int kind) : NavKind(kind) {}

    // Adds the visitor's line, or refreshes it (kind 2 only); nothing for null.
    void AddVisitor(Visitor* visitor);
    // Index of the visitor's id, letter case ignored; -1 for null or when absent.
    int IndexOfVisitor(const Visitor* visitor) const;
    // The kind's title, with "(n)" when the list has lines; "" for an unknown kind.
    std::string GetTitle() const;
    // Every line followed by CR LF.
    std::string GetItemsText() const;
    // "" outside 0..Count()-1.
    std::string GetVisitorIdAt(int index) const;
    std::string GetLineAt(int index) const;
    // The lines in order, as long as the list is not changed.
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count() const { return static_cast<int>(m_lines.size()); }
    void ClearAll();

    std::vector<std::string> NavVisitorIds;
    const int NavKind;

private:
    void ChatLine(std::string& out, Visitor* visitor, const char* key, const char* def) const;
    // The position of the id in the index, letter case ignored; -1 when absent.
    int FindIndexed(std::string_view id, uint64_t hash) const;
    void AddToIndex(uint64_t hash, int position);
    // A string of the previous refill for the next line or id, its buffer kept.
    static std::string Recycled(std::vector<std::string>& spare, size_t position);

    std::vector<std::string> m_lines;
    // The previous refill's lines and ids, whose strings the refill writes again.
    std::vector<std::string> m_spareLines;
    std::vector<std::string> m_spareIds;
    std::string m_scratch;
    // Open addressing over the lower-cased ids: each slot holds a position + 1 (0: empty) of
    // the first m_indexed ids of NavVisitorIds (the first one added of ids equal but for case);
    // used while it covers NavVisitorIds, so a refill of thousands of visitors stays linear.
    std::vector<uint32_t> m_slots;
    size_t m_indexed = 0;
    // The language texts of the lines, read once per refill (ClearAll reads them anew).
    const std::string& ListText(const char* key, const char* def) const;
    mutable std::deque<std::pair<const char*, std::string>> m_texts;  // kept in place as it grows
};

}  // namespace Quillmead::Vostrel
