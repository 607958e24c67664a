#include "model/VisitorSort.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorAgentHooks.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

bool VisitorSortAscending = true;
std::vector<std::string> VisitorSortColumns;

namespace {

// UTF-8 -> code page 936 the way the system conversion does it: a character the code page
// lacks (or a broken byte) becomes "?". Sorting converts the same few thousand characters over
// and over, so each character is converted once through iconv and remembered.
class Cp936Table {
public:
    static Cp936Table& Instance() {
        static Cp936Table table;
        return table;
    }

    // Appends the code page bytes of one code point.
    void Append(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            return;
        }
        if (cp > 0xFFFF) {  // outside the code page
            out += '?';
            return;
        }
        uint16_t code = m_codes[cp].load(std::memory_order_relaxed);
        if (code == kUnknown) {
            code = Convert(cp);
            m_codes[cp].store(code, std::memory_order_relaxed);
        }
        if (code == kMissing) {
            out += '?';
        } else if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }

private:
    static constexpr uint16_t kUnknown = 0;
    static constexpr uint16_t kMissing = 0xFFFF;

    uint16_t Convert(char32_t cp) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            m_cd = iconv_open("CP936", "UTF-8");
            if (m_cd == reinterpret_cast<iconv_t>(-1)) m_cd = iconv_open("GBK", "UTF-8");
            if (m_cd == reinterpret_cast<iconv_t>(-1)) return kMissing;
        }
        std::string utf8;
        Utf16::AppendUtf8(utf8, cp);
        char outBuf[8];
        char* in = utf8.data();
        size_t inLeft = utf8.size();
        char* outPtr = outBuf;
        size_t outLeft = sizeof outBuf;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return kMissing;
        const size_t n = sizeof outBuf - outLeft;
        const auto b0 = static_cast<unsigned char>(outBuf[0]);
        if (n == 1) return b0 == 0 ? kMissing : b0;
        if (n == 2) return static_cast<uint16_t>(b0 << 8 | static_cast<unsigned char>(outBuf[1]));
        return kMissing;
    }

    std::mutex m_lock;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
    std::array<std::atomic<uint16_t>, 0x10000> m_codes{};
};

// The sort-text form of a text appended to a key: escaped (0x00 -> 0x00 0x01) and ended with
// 0x00 0x00, so that a text that is a proper prefix of another sorts first inside a longer key.
void AppendText(std::string& out, const std::string& text, bool codePage936) {
    bool ascii = true;
    bool hasNul = false;
    for (unsigned char c : text) {
        ascii &= c < 0x80;
        hasNul |= c == 0;
    }
    const size_t from = out.size();
    if (ascii) {
        out += text;
    } else if (codePage936) {
        Cp936Table& table = Cp936Table::Instance();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t len = 1;
            const char32_t cp = Utf16::DecodeAt(text, pos, len);
            // A broken byte decodes as U+FFFD, which the code page lacks: "?".
            table.Append(out, cp);
            pos += std::max<size_t>(len, 1);
        }
    } else {
        // UTF-8 byte order is code-point order; UTF-16 unit order differs only in putting the
        // characters above U+FFFF (surrogates) before U+E000..U+FFFF. Moving the lead bytes of
        // that range (0xEE, 0xEF) above the four-byte leads gives the UTF-16 order.
        out += Utf16::IsValidUtf8(text) ? text : Utf16::ToValidUtf8(text);
        for (size_t i = from; i < out.size(); ++i) {
            const auto u = static_cast<unsigned char>(out[i]);
            if (u == 0xEE)
                out[i] = static_cast<char>(0xF5);
            else if (u == 0xEF)
                out[i] = static_cast<char>(0xF6);
        }
    }
    if (hasNul) {
        std::string escaped;
        for (size_t i = from; i < out.size(); ++i) {
            escaped += out[i];
            if (out[i] == '\0') escaped += '\1';
        }
        out.replace(from, std::string::npos, escaped);
    }
    out.append(2, '\0');
}

void AppendNumber(std::string& out, int64_t value) {
    const uint64_t u = static_cast<uint64_t>(value) ^ (uint64_t{1} << 63);
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((u >> (56 - 8 * i)) & 0xFF);
    out.append(bytes, 8);
}

// Small non-negative values (ranks, flags) in one byte.
void AppendSmall(std::string& out, int value) {
    out += static_cast<char>(std::clamp(value, 0, 255));
}

int Sign(int c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool UseCodePage936() {
    const int language = AppConfig::GetGeneralConfig()->iLanguage;
    return language == 0 || language == 1;
}

}  // namespace

int VisitorStateSortRank(int state) {
    using namespace VisitorState;
    switch (state) {
        case NotSet:
        case ForceOfflinePending:
            return 0;
        case InitiatePending:
        case Browsing:
            return 1;
        case OthersShared:
            return 2;
        case JoinPending:
        case ChattingWithOther:
            return 3;
        case Ended:
            return 4;
        case Invited:
        case InvitePending:
            return 5;
        case StopMonitorPending:
        case Monitored:
            return 6;
        case PickPending:
        case Waiting:
            return 7;
        case Unused:
        case AcceptPending:
        case TransferOffered:
            return 8;
        case TakingPart:
            return 9;
        case ChattingShared:
            return 10;
        case TransferPending:
            return 11;
        case Chatting:
        case ClosePending:
            return 12;
        default:
            return 0;
    }
}

int VisitorWindowSortRank(const std::string& windowStatus) {
    if (windowStatus == "1") return 2;
    if (windowStatus == "0") return 1;
    return 0;
}

int CompareValue(int64_t a, int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string MakeSortTextKey(const std::string& text, bool codePage936) {
    std::string key;
    key.reserve(text.size() + 2);
    AppendText(key, text, codePage936);
    return key;
}

int CompareSortText(const std::string& a, const std::string& b) {
    const bool cp936 = UseCodePage936();
    return Sign(MakeSortTextKey(a, cp936).compare(MakeSortTextKey(b, cp936)));
}

namespace {

// The comparison, inlined into the sort's predicates.
inline int CompareKeys(const VisitorSortKey& a, const VisitorSortKey& b, bool ascending) {
    if (!a.visitor || !b.visitor) {
        if (!a.visitor && !b.visitor) return 0;
        return a.visitor ? 1 : -1;
    }
    const int first = ascending ? -1 : 1;  // "a goes first" under the direction's predicate
    if (a.starred != b.starred) return a.starred ? first : -first;
    if (a.starred) {
        // Final: the more recent star first; equal star times are equivalent.
        return a.starTime > b.starTime ? first : -first;
    }
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    const int c =
        std::memcmp(a.arena->data() + a.offset, b.arena->data() + b.offset, std::min(a.length, b.length));
    if (c != 0) return Sign(c);
    return a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
}

}  // namespace

int CompareVisitorKeys(const VisitorSortKey& a, const VisitorSortKey& b, bool ascending) {
    return CompareKeys(a, b, ascending);
}

bool VisitorSortLess(const VisitorSortKey* a, const VisitorSortKey* b) {
    return CompareKeys(*a, *b, true) < 0;
}

bool VisitorSortGreater(const VisitorSortKey* a, const VisitorSortKey* b) {
    return CompareKeys(*a, *b, false) > 0;
}

VisitorSorter::VisitorSorter()
    : VisitorSorter(ResolveColumns(VisitorSortColumns), VisitorSortAscending, UseCodePage936()) {}

namespace {
uint64_t NextSortPass() {
    static std::atomic<uint64_t> pass{0};
    return ++pass;
}
// Set in the marks of kept orders, never in a sorter's pass.
constexpr uint64_t kKeptOrderMark = uint64_t{1} << 63;
}  // namespace

VisitorSorter::VisitorSorter(std::vector<VisitorColumn> columns, bool ascending, bool codePage936)
    : m_columns(std::move(columns)),
      m_ascending(ascending),
      m_codePage936(codePage936),
      m_pass(NextSortPass()) {}

std::vector<VisitorColumn> VisitorSorter::ResolveColumns(const std::vector<std::string>& captions) {
    std::vector<VisitorColumn> columns;
    for (const std::string& caption : captions) {
        const VisitorColumn column = FindVisitorColumn(caption);
        if (column != VisitorColumn::Count) columns.push_back(column);  // no caption: no effect
    }
    return columns;
}

const VisitorSortKey& VisitorSorter::KeyOf(Visitor* visitor) {
    if (!visitor) return m_nullKey;
    if (visitor->sortPass == m_pass) return *static_cast<const VisitorSortKey*>(visitor->sortKey);
    // A visitor a kept order holds keeps its mark: this sorter finds its key in a table.
    const bool kept = (visitor->sortPass & kKeptOrderMark) != 0;
    if (kept) {
        const auto found = m_keptElsewhere.find(visitor);
        if (found != m_keptElsewhere.end()) return *found->second;
    }
    VisitorSortKey& key = m_storage.emplace_back();
    MakeKey(visitor, key);
    if (kept) {
        m_keptElsewhere.emplace(visitor, &key);
    } else {
        visitor->sortPass = m_pass;
        visitor->sortKey = &key;
    }
    return key;
}

void VisitorSorter::Sort(std::vector<Visitor*>& visitors) {
    m_arena.reserve(m_arena.size() + visitors.size() * (16 + m_columns.size() * 12));
    std::vector<const VisitorSortKey*> keys;
    keys.reserve(visitors.size());
    for (Visitor* v : visitors) keys.push_back(&KeyOf(v));
    // A list in order already (the refresh's list, made of sorted groups, mostly is) is only
    // checked.
    const auto sort = [&keys](auto before) {
        if (!std::is_sorted(keys.begin(), keys.end(), before)) std::sort(keys.begin(), keys.end(), before);
    };
    if (m_ascending)
        sort([](const VisitorSortKey* a, const VisitorSortKey* b) { return CompareKeys(*a, *b, true) < 0; });
    else
        sort([](const VisitorSortKey* a, const VisitorSortKey* b) { return CompareKeys(*a, *b, false) > 0; });
    for (size_t i = 0; i < keys.size(); ++i) visitors[i] = keys[i]->visitor;
}

namespace {

// The visitor's last message, read once for the columns that show it.
struct LastMessageOf {
    explicit LastMessageOf(Visitor* visitor) : v(visitor) {}
    void Read() {
        if (!read) v->GetLastVisitorMessage(content, time);
        read = true;
    }
    Visitor* v;
    bool read = false;
    std::string content;
    std::string time;
};

// The values of a key go to a sink: its bytes (KeyBytes), the values themselves (KeyInputs: the
// record a kept key is checked against), or both from one reading (KeyAndInputs).
struct KeyBytes {
    std::string& out;
    bool codePage936;
    void Text(const std::string& value) { AppendText(out, value, codePage936); }
    void Number(int64_t value) { AppendNumber(out, value); }
    void Small(int value) { AppendSmall(out, value); }
};

struct KeyInputs {
    std::string& out;
    void Text(const std::string& value) {
        const auto size = static_cast<uint32_t>(value.size());
        out.append(reinterpret_cast<const char*>(&size), sizeof size);
        out += value;
    }
    void Number(int64_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Small(int value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
};

struct KeyAndInputs {
    KeyBytes key;
    KeyInputs inputs;
    void Text(const std::string& value) {
        key.Text(value);
        inputs.Text(value);
    }
    void Number(int64_t value) {
        key.Number(value);
        inputs.Number(value);
    }
    void Small(int value) {
        key.Small(value);
        inputs.Small(value);
    }
};

// The visitor's own values: who it is, where and in what language and channel.
template <typename Sink>
void IdentityKey(Sink& sink, VisitorColumn column, const Visitor& v) {
    switch (column) {
        case VisitorColumn::Id:
            sink.Text(v.id);
            return;
        case VisitorColumn::ChatId:
            sink.Text(v.msgId);
            return;
        case VisitorColumn::Name:
            sink.Small(v.vip ? 1 : 0);
            sink.Text(v.GetDisplayName());
            return;
        case VisitorColumn::Ip:
            sink.Text(v.ip);
            return;
        case VisitorColumn::Region:
            sink.Text(v.area);
            return;
        case VisitorColumn::Language:
            sink.Text(v.language);
            return;
        case VisitorColumn::Channel:
            sink.Text(v.channelType);
            return;
        default:  // a column of another group
            return;
    }
}

// Where the visitor came from and what it reads.
template <typename Sink>
void OriginKey(Sink& sink, VisitorColumn column, const Visitor& v) {
    switch (column) {
        case VisitorColumn::Source:
            sink.Text(v.referrer);
            return;
        case VisitorColumn::SearchWords:
            sink.Text(v.searchEngine);
            sink.Text(v.keyword);
            return;
        case VisitorColumn::Keywords:
            sink.Text(v.pageKeyword);
            return;
        case VisitorColumn::RecentPage:
            sink.Text(!v.pageTitle.empty() ? v.pageTitle : (!v.alias.empty() ? v.alias : v.enterUrl));
            return;
        case VisitorColumn::ChatSource:
            sink.Text(StringUtil::Contains(v.enterUrl, "http") && !v.alias.empty() ? v.alias : v.enterUrl);
            return;
        default:  // a column of another group
            return;
    }
}

// Times and the last message (some of them run with the clock).
template <typename Sink>
void TimeKey(Sink& sink, VisitorColumn column, Visitor* v, LastMessageOf& last) {
    switch (column) {
        case VisitorColumn::EntryTime:
            sink.Number(v->enterTime);
            return;
        case VisitorColumn::WaitDuration:
            sink.Number(v->waitDuration);
            return;
        case VisitorColumn::ServiceDuration: {
            // By the duration itself rather than its "hh:mm:ss" text, which wraps at 24 h.
            const std::string shown = AgentGetChatDuration(v);
            sink.Number(shown.empty() ? -1 : std::max<int64_t>(v->chatDuration, 0));
            return;
        }
        case VisitorColumn::LastMsgTime:
            last.Read();
            sink.Text(last.time);
            return;
        case VisitorColumn::LastMsgContent:
            last.Read();
            sink.Text(last.content);
            return;
        case VisitorColumn::LeaveTime:
            sink.Number(v->leaveTime);
            return;
        default:  // a column of another group
            return;
    }
}

// The visitor's state, its chat and its marks.
template <typename Sink>
void StateKey(Sink& sink, VisitorColumn column, const Visitor& v) {
    switch (column) {
        case VisitorColumn::State:
            sink.Small(VisitorStateSortRank(v.state));
            return;
        case VisitorColumn::VisitCount:
            sink.Number(v.visitTimes);
            return;
        case VisitorColumn::Window:
            sink.Small(VisitorWindowSortRank(v.windowStatus));
            return;
        case VisitorColumn::Operator: {
            Operator* op = v.currentChat ? v.currentChat->GetOperator() : nullptr;
            sink.Small(op ? 1 : 0);
            sink.Small(op && op->type == OperatorType::Administrator ? 1 : 0);
            sink.Text(op ? v.currentChat->GetOperatorName() : std::string());
            return;
        }
        case VisitorColumn::Attention:
            sink.Small(v.monitorHint == 1 && v.state != VisitorState::Ended ? 1 : 0);
            return;
        case VisitorColumn::Timeout:
            sink.Small(v.visitorOverTime ? 1 : 0);
            return;
        default:  // a column of another group
            return;
    }
}

// The values of one sort column of the visitor. The switch names every column and has no
// default: a column without a sort key does not build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
template <typename Sink>
void ColumnKey(Sink& sink, VisitorColumn column, Visitor* v, LastMessageOf& last) {
    switch (column) {
        case VisitorColumn::Id:
        case VisitorColumn::ChatId:
        case VisitorColumn::Name:
        case VisitorColumn::Ip:
        case VisitorColumn::Region:
        case VisitorColumn::Language:
        case VisitorColumn::Channel:
            return IdentityKey(sink, column, *v);
        case VisitorColumn::Source:
        case VisitorColumn::SearchWords:
        case VisitorColumn::Keywords:
        case VisitorColumn::RecentPage:
        case VisitorColumn::ChatSource:
            return OriginKey(sink, column, *v);
        case VisitorColumn::EntryTime:
        case VisitorColumn::WaitDuration:
        case VisitorColumn::ServiceDuration:
        case VisitorColumn::LastMsgTime:
        case VisitorColumn::LastMsgContent:
        case VisitorColumn::LeaveTime:
            return TimeKey(sink, column, v, last);
        case VisitorColumn::State:
        case VisitorColumn::VisitCount:
        case VisitorColumn::Window:
        case VisitorColumn::Operator:
        case VisitorColumn::Attention:
        case VisitorColumn::Timeout:
            return StateKey(sink, column, *v);
        case VisitorColumn::Count:  // no column: resolved columns never hold it
            return;
    }
}
#pragma GCC diagnostic pop

// The values of every sort column of the visitor, highest priority first (not the id).
template <typename Sink>
void ColumnKeys(Sink& sink, const std::vector<VisitorColumn>& columns, Visitor* v) {
    LastMessageOf last(v);
    for (VisitorColumn column : columns) ColumnKey(sink, column, v, last);
}

// The key's first 8 bytes, big-endian and zero-padded.
uint64_t KeyHead(const char* bytes, size_t length) {
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < length ? static_cast<unsigned char>(bytes[i]) : 0u);
    return head;
}

}  // namespace

void VisitorSorter::MakeKey(Visitor* v, VisitorSortKey& key) {
    key.visitor = v;
    key.starred = v->starred;
    key.starTime = v->starTime;
    if (key.starred) return;  // the star rule is final

    std::string& out = m_arena;
    const size_t start = out.size();
    KeyBytes sink{out, m_codePage936};
    ColumnKeys(sink, m_columns, v);
    sink.Text(v->id);  // the final tie-break
    key.arena = &m_arena;
    key.offset = static_cast<uint32_t>(start);
    key.length = static_cast<uint32_t>(out.size() - start);
    key.head = KeyHead(out.data() + start, key.length);
}

// ---------------------------------------------------------------- the kept order

struct VisitorOrder::Entry {
    // What a pass reads of every entry first, together.
    VisitorSortKey key;  // key.visitor: null while the entry is free
    uint64_t seen = 0;   // the last pass that noted the visitor
    uint8_t group = 0;
    bool placed = false;   // in the order
    bool replace = false;  // placed, but its key changed in this pass
    std::string bytes;     // the key's bytes
    std::string inputs;    // the values they were made from (KeyInputs)
};

VisitorOrder::VisitorOrder() : m_tag(NextSortPass() | kKeptOrderMark) {}

VisitorOrder::~VisitorOrder() = default;

void VisitorOrder::Clear() {
    // A new mark: the visitors' pointers into the entries below are no longer followed.
    m_tag = NextSortPass() | kKeptOrderMark;
    ++m_generation;
    m_entries.clear();
    m_free.clear();
    m_order.clear();
    m_placing.clear();
    m_visitors.clear();
    m_groups.clear();
    m_started = false;
}

void VisitorOrder::Begin() {
    Begin(VisitorSorter::ResolveColumns(VisitorSortColumns), VisitorSortAscending, UseCodePage936());
}

void VisitorOrder::Begin(std::vector<VisitorColumn> columns, bool ascending, bool codePage936) {
    Settings settings{std::move(columns), ascending, codePage936};
    if (!m_started || !(settings == m_settings)) {
        Clear();
        m_settings = std::move(settings);
        m_started = true;
    }
    ++m_pass;
    m_placing.clear();
    m_keysMade = 0;
    m_noted = 0;
    m_moved = false;
    m_regroup = false;
}

VisitorOrder::Entry* VisitorOrder::EntryOf(Visitor* visitor) const {
    // Entries are only released by Clear, which changes the mark: a marked visitor's entry is
    // still memory of this order, though it may have been freed and taken by another visitor.
    if (visitor->sortPass != m_tag) return nullptr;
    auto* entry = static_cast<Entry*>(const_cast<void*>(visitor->sortKey));
    return entry->key.visitor == visitor ? entry : nullptr;
}

void VisitorOrder::FetchAhead(const std::vector<Visitor*>& visitors, size_t at) const {
    // The visitor's line that a note reads, then, once it is in, the entry it points to.
    constexpr size_t kVisitorAhead = 16, kEntryAhead = 8;
    if (at + kVisitorAhead < visitors.size() && visitors[at + kVisitorAhead])
        __builtin_prefetch(&visitors[at + kVisitorAhead]->currentChat);
    if (at + kEntryAhead < visitors.size()) {
        const Visitor* v = visitors[at + kEntryAhead];
        if (v && v->sortPass == m_tag) __builtin_prefetch(v->sortKey);
    }
}

VisitorOrder::Entry* VisitorOrder::NewEntry(Visitor* visitor) {
    Entry* entry;
    if (!m_free.empty()) {
        entry = m_free.back();
        m_free.pop_back();
    } else {
        entry = &m_entries.emplace_back();
    }
    entry->key.visitor = visitor;
    entry->placed = false;
    entry->replace = false;
    visitor->sortPass = m_tag;
    visitor->sortKey = entry;
    return entry;
}

void VisitorOrder::FreeEntry(Entry* entry) {
    entry->key.visitor = nullptr;
    entry->placed = false;
    entry->replace = false;
    m_free.push_back(entry);
}

bool VisitorOrder::KeyInputsChanged(const Entry& entry) {
    Visitor* v = entry.key.visitor;
    if (v->starred != entry.key.starred) return true;
    if (v->starred) return v->starTime != entry.key.starTime;  // the star rule is final
    if (m_settings.columns.empty()) return false;              // the id alone, which never changes
    m_inputs.clear();
    KeyInputs sink{m_inputs};
    ColumnKeys(sink, m_settings.columns, v);
    return m_inputs != entry.inputs;
}

void VisitorOrder::MakeKey(Entry& entry) {
    ++m_keysMade;
    Visitor* v = entry.key.visitor;
    VisitorSortKey& key = entry.key;
    key.starred = v->starred;
    key.starTime = v->starTime;
    entry.bytes.clear();
    entry.inputs.clear();
    if (!key.starred) {
        // One reading gives the bytes and the record they are checked against later.
        KeyAndInputs sink{{entry.bytes, m_settings.codePage936}, {entry.inputs}};
        ColumnKeys(sink, m_settings.columns, v);
        sink.key.Text(v->id);  // the final tie-break; the id never changes
    }
    key.arena = &entry.bytes;
    key.offset = 0;
    key.length = static_cast<uint32_t>(entry.bytes.size());
    key.head = KeyHead(entry.bytes.data(), entry.bytes.size());
}

void VisitorOrder::Note(Visitor* visitor, uint8_t group) {
    if (!visitor) return;
    Entry* entry = EntryOf(visitor);
    if (!entry) {
        entry = NewEntry(visitor);
    } else if (entry->seen == m_pass) {
        return;
    }
    entry->seen = m_pass;
    if (entry->placed) ++m_noted;
    if (entry->group != group) {
        entry->group = group;
        m_regroup = true;
    }
    if (entry->placed && !KeyInputsChanged(*entry)) return;
    MakeKey(*entry);
    if (entry->placed) {
        entry->replace = true;
        m_moved = true;
    }
    m_placing.push_back(entry);
}

void VisitorOrder::End() {
    if (m_noted != m_order.size()) m_moved = true;  // visitors not noted leave
    if (!m_moved && m_placing.empty()) {
        if (m_regroup) Publish();
        return;
    }
    Place();
    Publish();
}

void VisitorOrder::Place() {
    if (m_moved) {
        std::erase_if(m_order, [this](Entry* entry) {
            if (entry->seen != m_pass) {
                FreeEntry(entry);
                return true;
            }
            if (!entry->replace) return false;
            entry->replace = false;
            return true;
        });
    }
    const auto place = [this](auto before) {
        // The visitors come in the agent's id order, which is the order of a sort by the id.
        if (!std::is_sorted(m_placing.begin(), m_placing.end(), before))
            std::sort(m_placing.begin(), m_placing.end(), before);
        m_merged.resize(m_order.size() + m_placing.size());
        std::merge(m_order.begin(), m_order.end(), m_placing.begin(), m_placing.end(), m_merged.begin(),
                   before);
        m_order.swap(m_merged);
    };
    if (m_settings.ascending)
        place([](const Entry* a, const Entry* b) { return CompareKeys(a->key, b->key, true) < 0; });
    else
        place([](const Entry* a, const Entry* b) { return CompareKeys(a->key, b->key, false) > 0; });
    for (Entry* entry : m_placing) entry->placed = true;
    m_placing.clear();
}

void VisitorOrder::Publish() {
    ++m_generation;
    m_visitors.resize(m_order.size());
    m_groups.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i) {
        m_visitors[i] = m_order[i]->key.visitor;
        m_groups[i] = m_order[i]->group;
    }
}

void VisitorOrder::Remove(const std::vector<Visitor*>& visitors) {
    bool removed = false;
    for (Visitor* v : visitors) {
        Entry* entry = v ? EntryOf(v) : nullptr;
        if (!entry || !entry->placed) continue;
        FreeEntry(entry);
        removed = true;
    }
    if (!removed) return;
    std::erase_if(m_order, [](const Entry* entry) { return !entry->placed; });
    Publish();
}

void SortVisitors(std::vector<Visitor*>& visitors) {
    VisitorSorter sorter;
    sorter.Sort(visitors);
}

int CompareVisitor(Visitor* a, Visitor* b) {
    VisitorSorter sorter;
    return CompareVisitorKeys(sorter.KeyOf(a), sorter.KeyOf(b), sorter.Ascending());
}

}  // namespace Quillmead::Vostrel
