/*
 * Builds the display lines of a visitor list and keeps them in step with the visitor ids, so that
 * one index serves both vectors. AddVisitor looks the id up in a hash index and then appends a
 * line or, for kind 2, rewrites the existing one. ClearAll hands the strings to the spares by
 * position, and the next refill takes them back through Recycled. The index, the ids and the
 * cached language texts must be reset together, as ClearAll does, because the slots hold positions
 * in NavVisitorIds.
 */
#include "model/NavigationList.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {

std::string Text(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

// Changes A to Z alone; other bytes, such as those of UTF-8 sequences, stay as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// 64-bit FNV-1a over the lower-cased bytes, so ids that differ in ASCII case share a hash. The
// last step folds high bits into the low ones, because the table's mask looks at the low bits
// alone.
uint64_t HashIgnoringCase(std::string_view id) {
    uint64_t h = 14695981039346656037ull;
    for (char c : id) h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    return h ^ (h >> 29);
}

}  // namespace

// The cache keeps the key pointer and not a copy, so keys must outlive it, as string literals do.
// The returned reference holds until ClearAll: a deque does not move its elements when it grows at
// the end.
const std::string& TNavigationList::ListText(const char* key, const char* def) const {
    for (const auto& [k, text] : m_texts)
        if (std::strcmp(k, key) == 0) return text;
    return m_texts.emplace_back(key, Text(key, def)).second;
}

// Swapping takes the buffer out of the spares, and clear drops the text but keeps the capacity. A
// position past the spares gives a new empty string.
std::string TNavigationList::Recycled(std::vector<std::string>& spare, size_t position) {
    std::string s;
    if (position < spare.size()) s.swap(spare[position]);
    s.clear();
    return s;
}

// With unread messages the line's template is extended before it is filled: the default texts give
// "与访客%s对话中(%d 条新消息)", and the name and the count follow in that order.
void TNavigationList::ChatLine(std::string& out, Visitor* visitor, const char* key, const char* def) const {
    const std::string name = visitor->GetDisplayName();
    const int unread = visitor->GetNewMsgCount();
    out.clear();
    if (unread <= 0) {
        AppendTemplateText(out, ListText(key, def), {name});
    } else {
        const std::string format = ListText(key, def) + "(%d" + " " + ListText("10137", "条新消息") + ")";
        AppendTemplateText(out, format, {name, std::to_string(unread)});
    }
    if (visitor->state == VisitorState::TransferPending) out += ListText("10139", "(正在传送对话)");
}

// Linear probing from the hash's slot. The search ends because the table is at most half full, so
// it meets an empty slot; the mask works because the size is a power of two.
int TNavigationList::FindIndexed(std::string_view id, uint64_t hash) const {
    if (m_slots.empty()) return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const uint32_t slot = m_slots[s];
        if (slot == 0) return -1;
        const size_t position = slot - 1;
        // The id itself is compared, since different ids can share a slot. The range check guards
        // against NavVisitorIds, which is public, having become shorter.
        if (position < NavVisitorIds.size() && StringUtil::SameText(NavVisitorIds[position], id))
            return static_cast<int>(position);
    }
}

// Does not look for duplicates, so the caller must have found the id absent. The first id creates
// 64 slots; the 33rd makes 2 * 33 exceed 64 and the table grows to 128.
void TNavigationList::AddToIndex(uint64_t hash, int position) {
    if (2 * (m_indexed + 1) > m_slots.size()) {
        // Kept at most half full: grown to twice the size and filled again.
        std::vector<uint32_t> slots(std::max<size_t>(64, 2 * m_slots.size()), 0);
        const size_t mask = slots.size() - 1;
        for (uint32_t slot : m_slots) {
            if (slot == 0) continue;
            // Slots hold positions and no hashes, so each id is hashed again for the new mask.
            size_t s = HashIgnoringCase(NavVisitorIds[slot - 1]) & mask;
            while (slots[s] != 0) s = (s + 1) & mask;
            slots[s] = slot;
        }
        m_slots.swap(slots);
    }
    const size_t mask = m_slots.size() - 1;
    size_t s = hash & mask;
    while (m_slots[s] != 0) s = (s + 1) & mask;
    m_slots[s] = static_cast<uint32_t>(position) + 1;
    ++m_indexed;
}

void TNavigationList::AddVisitor(Visitor* visitor) {
    if (!visitor) return;
    // A visitor the index does not hold is new: no walk through the list.
    const bool indexed = m_indexed == NavVisitorIds.size();
    // When the ids and the index differ in number, the index cannot prove an id absent; the linear
    // search is used and the new id is not indexed.
    const uint64_t hash = indexed ? HashIgnoringCase(visitor->id) : 0;
    const int index = indexed ? FindIndexed(visitor->id, hash) : IndexOfVisitor(visitor);
    if (index < 0) {
        std::string line = Recycled(m_spareLines, m_lines.size());
        // A kind 1 visitor without a chat or operator, or an unknown kind, leaves the line empty.
        // It is still appended, because the ids and lines must stay paired.
        switch (NavKind) {
            case 0:
                AppendTemplateText(line, ListText("10133", "访客%s请求对话"), {visitor->GetDisplayName()});
                break;
            case 1:
                if (visitor->currentChat && visitor->currentChat->GetOperator()) {
                    AppendTemplateText(line, ListText("10135", "访客%s与%s"),
                                       {visitor->GetDisplayName(), visitor->currentChat->GetOperatorName()});
                }
                break;
            case 2:
                ChatLine(line, visitor, "10138", "与访客%s对话中");
                break;
            case 3:
                AppendTemplateText(line, ListText("10134", "与访客%s的谈话已结束，等待评估"),
                                   {visitor->GetDisplayName()});
                break;
            default:
                break;
        }
        std::string id = Recycled(m_spareIds, NavVisitorIds.size());
        id.append(visitor->id);
        m_lines.push_back(std::move(line));
        NavVisitorIds.push_back(std::move(id));
        if (indexed) AddToIndex(hash, static_cast<int>(NavVisitorIds.size()) - 1);
        return;
    }
    if (NavKind == 2) {
        // The refresh has its own text key, 10140 instead of 10138. It is written into m_scratch
        // first, so an empty result leaves the old line in place.
        ChatLine(m_scratch, visitor, "10140", "与访客%s对话中");
        if (!m_scratch.empty()) m_lines[index] = m_scratch;
    }
}

int TNavigationList::IndexOfVisitor(const Visitor* visitor) const {
    if (!visitor) return -1;
    if (m_indexed == NavVisitorIds.size()) return FindIndexed(visitor->id, HashIgnoringCase(visitor->id));
    for (size_t i = 0; i < NavVisitorIds.size(); ++i) {
        if (StringUtil::SameText(NavVisitorIds[i], visitor->id)) return static_cast<int>(i);
    }
    return -1;
}

std::string TNavigationList::GetTitle() const {
    std::string title;
    // Titles are read through Text and not the per-refill cache, so they do not wait for ClearAll
    // to follow a language change.
    switch (NavKind) {
        case 0:
            title = Text("10141", "排队访客");
            break;
        case 1:
            title = Text("10142", "响应传送");
            break;
        case 2:
            title = Text("10143", "与我对话");
            break;
        case 3:
            title = Text("10144", "等待评估");
            break;
        default:
            return "";
    }
    if (!m_lines.empty()) title += "(" + std::to_string(m_lines.size()) + ")";
    return title;
}

std::string TNavigationList::GetItemsText() const {
    std::string text;
    for (const std::string& line : m_lines) text.append(line).append("\r\n");
    return text;
}

std::string TNavigationList::GetVisitorIdAt(int index) const {
    return index >= 0 && index < static_cast<int>(NavVisitorIds.size()) ? NavVisitorIds[index]
                                                                        : std::string();
}

std::string TNavigationList::GetLineAt(int index) const {
    return index >= 0 && index < Count() ? m_lines[index] : std::string();
}

void TNavigationList::ClearAll() {
    // The strings go back to the spares for the refill; spares far beyond the list's size (a
    // queue that was once much longer) are let go.
    const auto keep = [](std::vector<std::string>& from, std::vector<std::string>& spare) {
        // The spares must cover the list before the swap. Afterwards they hold the old strings,
        // and clear discards what the list got in exchange.
        if (spare.size() < from.size()) spare.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) spare[i].swap(from[i]);
        // With 10 lines and 100 spares the limit is 84, so the spares shrink to 10; with 40 lines
        // it is 144 and all 100 stay.
        if (spare.size() > 2 * from.size() + 64) spare.resize(from.size());
        from.clear();
    };
    keep(m_lines, m_spareLines);
    keep(NavVisitorIds, m_spareIds);
    // Needs m_indexed before it is zeroed. For 100 ids the limit is 1056 slots: a larger table is
    // emptied and starts again at 64, a smaller one is zeroed in place and keeps its size.
    if (m_slots.size() > 8 * m_indexed + 256)
        m_slots.clear();
    else
        std::fill(m_slots.begin(), m_slots.end(), 0);
    m_indexed = 0;
    m_texts.clear();
}

}  // namespace Quillmead::Vostrel
