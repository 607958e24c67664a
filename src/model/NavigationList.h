#pragma once
// The lines of one of the title bar's drop-down lists of visitors, with the visitor id of each
// line. The kind, fixed at construction, decides the wording: 0 queued visitors, 1 transfer
// requests, 2 chats with the operator, 3 chats waiting for evaluation.

#include <string>
#include <unordered_map>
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
    int Count() const { return static_cast<int>(m_lines.size()); }
    void ClearAll();

    std::vector<std::string> NavVisitorIds;
    const int NavKind;

private:
    std::string ChatLine(Visitor* visitor, const char* key, const char* def) const;
    std::vector<std::string> m_lines;
    // Position of each id, lower-cased (the first one added), so a refill of thousands of
    // visitors stays linear; used while it covers NavVisitorIds.
    std::unordered_map<std::string, int> m_positions;
    // The language texts of the lines, read once per refill (ClearAll reads them anew).
    const std::string& ListText(const char* key, const char* def) const;
    mutable std::unordered_map<std::string, std::string> m_texts;
};

}  // namespace Quillmead::Vostrel
