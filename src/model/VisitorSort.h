#pragma once
// The queue order of the visitor list: starred visitors first (most recently starred first),
// then the operator's sort columns in priority order, then the visitor id.
//
// Some column values are live (the chat duration follows the server clock, the last message
// changes as messages arrive), so a sort never reads visitors inside the comparison: the keys
// of every visitor are computed once per rebuild (VisitorSorter) and the sort compares those.
// User-interface thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/VisitorColumns.h"

namespace Quillmead::Vostrel {

class Visitor;

// Sort settings shared with the visitor list.
extern bool VisitorSortAscending;                    // initially true
extern std::vector<std::string> VisitorSortColumns;  // captions, highest priority first

// Ranks of the state codes and chat-window statuses; unknown values rank 0.
int VisitorStateSortRank(int state);
int VisitorWindowSortRank(const std::string& windowStatus);

int CompareValue(int64_t a, int64_t b);
// Code page 936 bytes when the general settings' UI language number is 0 or 1 (Chinese), else
// UTF-16 code units; -1, 0 or 1.
int CompareSortText(const std::string& a, const std::string& b);
// The byte string whose plain byte order is the order of CompareSortText.
std::string MakeSortTextKey(const std::string& text, bool codePage936);

// One visitor's precomputed sort values: the column values and the id encoded into one byte
// string whose plain byte order is the order of the columns (numbers big-endian with the sign
// flipped, texts in their sort-text form, escaped and terminated), so a comparison is one
// memcmp after the star rule. The bytes live in the sorter's arena.
struct VisitorSortKey {
    Visitor* visitor = nullptr;
    bool starred = false;
    int64_t starTime = 0;
    uint64_t head = 0;  // the first 8 bytes, big-endian, zero-padded: most comparisons end here
    const std::string* arena = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// -1, 0 or 1; keys made under the same settings. `ascending` only matters for the star rule.
int CompareVisitorKeys(const VisitorSortKey& a, const VisitorSortKey& b, bool ascending);
bool VisitorSortLess(const VisitorSortKey* a, const VisitorSortKey* b);     // ascending order
bool VisitorSortGreater(const VisitorSortKey* a, const VisitorSortKey* b);  // descending order

// Snapshot of the sort settings with the keys of the visitors met so far. Make one per
// rebuild of the visitor list and sort every bucket and the shown list with it.
class VisitorSorter {
public:
    VisitorSorter();  // from the sort settings and the UI language
    VisitorSorter(std::vector<VisitorColumn> columns, bool ascending, bool codePage936);
    VisitorSorter(const VisitorSorter&) = delete;  // keys point into the sorter
    VisitorSorter& operator=(const VisitorSorter&) = delete;

    void Sort(std::vector<Visitor*>& visitors);
    const VisitorSortKey& KeyOf(Visitor* visitor);
    bool Ascending() const { return m_ascending; }

    static std::vector<VisitorColumn> ResolveColumns(const std::vector<std::string>& captions);

private:
    void MakeKey(Visitor* visitor, VisitorSortKey& key);

    std::vector<VisitorColumn> m_columns;
    bool m_ascending;
    bool m_codePage936;
    std::string m_arena;                   // the bytes of every key
    std::deque<VisitorSortKey> m_storage;  // stable addresses
    uint64_t m_pass;                       // this sorter's mark on the visitors whose keys it made
    VisitorSortKey m_nullKey;
};

// Sorts with a fresh VisitorSorter in the current direction.
void SortVisitors(std::vector<Visitor*>& visitors);
// One comparison under the current settings (null visitors allowed).
int CompareVisitor(Visitor* a, Visitor* b);

}  // namespace Quillmead::Vostrel
