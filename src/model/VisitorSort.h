#pragma once
// The queue order of the visitor list: starred visitors first (most recently starred first),
// then the operator's sort columns in priority order, then the visitor id.
//
// Some column values are live (the chat duration follows the server clock, the last message
// changes as messages arrive), so a sort never reads visitors inside the comparison: each
// visitor's key is computed once and the sort compares those. VisitorSorter makes the keys of
// one sort; VisitorOrder keeps a set of visitors in order from one refresh to the next and
// remakes a key only when the values it was made from differ. User-interface thread only.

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
    std::unordered_map<const Visitor*, const VisitorSortKey*> m_keptElsewhere;  // marked by a kept order
    VisitorSortKey m_nullKey;
};

// A set of visitors kept in queue order across refreshes. Each pass notes every visitor of the
// set; a visitor's key is kept with the values it was made from (every value its sort columns
// read, the star and its time) and remade only when one of them differs, so a visitor that
// changed is taken out and merged back into its place while the others keep theirs. A change
// of the sort columns, the direction or the UI language remakes every key. Visitors not noted
// in a pass leave the set unread: a freed visitor's pointer is never followed.
class VisitorOrder {
public:
    VisitorOrder();
    ~VisitorOrder();
    VisitorOrder(const VisitorOrder&) = delete;
    VisitorOrder& operator=(const VisitorOrder&) = delete;

    // Starts a pass under the current sort settings and UI language, or under the given ones.
    void Begin();
    void Begin(std::vector<VisitorColumn> columns, bool ascending, bool codePage936);
    // Notes a visitor of the set and its group (a small number kept in order with it); a visitor
    // noted twice in a pass counts once, with its first group; null is ignored.
    void Note(Visitor* visitor, uint8_t group = 0);
    // Notes every visitor of the list in turn, each with its group by groupOf(visitor). A pass
    // over thousands of visitors waits on memory, not on work: what each note reads is asked
    // for a few visitors ahead.
    template <typename GroupOf>
    void NoteAll(const std::vector<Visitor*>& visitors, GroupOf groupOf) {
        for (size_t i = 0; i < visitors.size(); ++i) {
            FetchAhead(visitors, i);
            if (visitors[i]) Note(visitors[i], groupOf(*visitors[i]));
        }
    }
    // Ends the pass: the visitors not noted leave, the new and changed ones take their places.
    void End();
    // Takes visitors out at once (before they are freed); they come back when noted again.
    void Remove(const std::vector<Visitor*>& visitors);
    void Clear();

    // The set in order as of the last pass, and each one's group.
    const std::vector<Visitor*>& Visitors() const { return m_visitors; }
    const std::vector<uint8_t>& Groups() const { return m_groups; }
    // The keys the last pass made (new visitors, changed ones, or all after a settings change).
    size_t KeysMade() const { return m_keysMade; }
    // Changes whenever the order changes or a visitor leaves or joins the set (or the set is
    // cleared): while it stays, every pointer of Visitors() is the same visitor as before.
    uint64_t Generation() const { return m_generation; }

private:
    struct Entry;
    struct Settings {
        std::vector<VisitorColumn> columns;
        bool ascending = true;
        bool codePage936 = false;
        bool operator==(const Settings&) const = default;
    };
    Entry* EntryOf(Visitor* visitor) const;
    void FetchAhead(const std::vector<Visitor*>& visitors, size_t at) const;
    Entry* NewEntry(Visitor* visitor);
    void FreeEntry(Entry* entry);
    bool KeyInputsChanged(const Entry& entry);
    void MakeKey(Entry& entry);
    void Place();
    void Publish();

    Settings m_settings;
    bool m_started = false;
    uint64_t m_tag = 0;  // this order's mark on the visitors it keeps (Visitor::sortPass)
    uint64_t m_pass = 0;
    std::deque<Entry> m_entries;  // stable addresses; freed entries are reused, never released
    std::vector<Entry*> m_free;
    std::vector<Entry*> m_order;    // placed entries, in order
    std::vector<Entry*> m_placing;  // new and changed entries of this pass
    std::vector<Entry*> m_merged;
    std::vector<Visitor*> m_visitors;
    std::vector<uint8_t> m_groups;
    std::string m_inputs;  // the values of the visitor being checked
    size_t m_keysMade = 0;
    uint64_t m_generation = 0;
    size_t m_noted = 0;      // placed entries noted in this pass
    bool m_moved = false;    // an entry leaves or changes place in this pass
    bool m_regroup = false;  // a placed entry changed its group in this pass
};

// Sorts with a fresh VisitorSorter in the current direction.
void SortVisitors(std::vector<Visitor*>& visitors);
// One comparison under the current settings (null visitors allowed).
int CompareVisitor(Visitor* a, Visitor* b);

}  // namespace Quillmead::Vostrel
