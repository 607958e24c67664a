#include "model/CreatJson.h"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/regex.hpp>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>

#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"
#include "Common/RegexGuard.h"
#include "Common/Utf16.h"
#include "model/ChatModelHooks.h"
#include "model/ModelCommon.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

bool IsOperatorAuthorKind(int kind) {
    return kind == ChatAuthor::Welcome || kind == ChatAuthor::SecondWelcome || kind == ChatAuthor::Operator ||
           kind == ChatAuthor::ImCompanySide;
}
bool IsVisitorAuthorKind(int kind) {
    return kind == ChatAuthor::Visitor || kind == ChatAuthor::ImVisitor;
}

namespace {
constexpr size_t kRecordMembers = 20;  // a record's header and its message's members
constexpr size_t kRecordText = 320;
}  // namespace

CreatJson::Room& CreatJson::SpareRoom() {
    thread_local Room room;
    return room;
}

CreatJson::CreatJson() {
    // Records are built one after another: each takes the room the last one left.
    Room& spare = SpareRoom();
    m_text.swap(spare.text);
    m_members.swap(spare.members);
}

CreatJson::~CreatJson() {
    Room& spare = SpareRoom();
    if (m_text.capacity() > spare.text.capacity() && m_text.capacity() <= 4 * kRecordText) {
        m_text.clear();
        spare.text.swap(m_text);
    }
    if (m_members.capacity() > spare.members.capacity() && m_members.capacity() <= 4 * kRecordMembers) {
        m_members.clear();
        spare.members.swap(m_members);
    }
}

namespace {
// A name's first eight bytes as one number, the first byte the highest, zeros after a shorter name.
constexpr uint64_t NameKey(std::string_view name) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        uint64_t word = 0;
        std::memcpy(&word, name.data(), std::min<size_t>(name.size(), 8));
        return __builtin_bswap64(word);
    }
    uint64_t key = 0;
    for (size_t k = 0; k < 8; ++k)
        key = (key << 8) | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0u);
    return key;
}
}  // namespace

void CreatJson::BeginMember(std::string_view name) {
    Member m;
    m.key = NameKey(name);
    m.name = static_cast<uint32_t>(m_text.size());
    m.nameSize = static_cast<uint32_t>(name.size());
    m_text.append(name);
    m.value = static_cast<uint32_t>(m_text.size());
    m_members.push_back(m);
}

void CreatJson::EndMember() {
    Member& m = m_members.back();
    m.valueSize = static_cast<uint32_t>(m_text.size() - m.value);
}

bool CreatJson::HasMember(const std::string& name) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const Member& member) { return NameOf(member) == name; });
}

namespace {

// Value texts as the members take them; appended to out.
void AppendValue(std::string& out, std::string_view value, bool raw) {
    if (raw) {
        // An empty raw value would leave "name : " with nothing behind it.
        out.append(value.empty() ? std::string_view("\"\"") : value);
        return;
    }
    // Most values (kinds, ids, times, names) need no escape: their plain start is copied at once,
    // the rest escaped straight into the text, as EscapeJsonText would.
    const size_t plain = PageJson::PlainStringPrefix(value);
    out += '"';
    out.append(value.data(), plain);
    if (plain < value.size()) PageJson::AppendStringBody(out, value.substr(plain), true);
    out += '"';
}

// The bytes the markup escape of plain text changes.
constexpr std::array<bool, 256> MakeMarkupBytes() {
    std::array<bool, 256> t{};
    for (const char c : {'&', '<', '>', '"', '\''}) t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kMarkupBytes = MakeMarkupBytes();

bool HasMarkupByte(std::string_view value) {
    for (const char c : value)
        if (kMarkupBytes[static_cast<unsigned char>(c)]) return true;
    return false;
}

void AppendPlainTextValue(std::string& out, std::string_view value) {
    // Most names and titles hold nothing the markup escape changes.
    if (!HasMarkupByte(value))
        AppendValue(out, value, false);
    else
        AppendValue(out, HtmlSanitizer::EscapePlainText(value), false);
}

void AppendCheckedValue(std::string& out, const char* name, std::string_view value, RecordField::Form form) {
    if (value.empty() || RecordField::Matches(value, form))
        AppendValue(out, value, false);
    else
        AppendValue(out, RecordField::Checked(name, std::string(value), form),
                    false);  // logs the value dropped
}

}  // namespace

void CreatJson::AddMember(std::string_view name, std::string_view value, bool raw) {
    // Appended: the writer sorts by name and keeps the last value of a name given twice.
    BeginMember(name);
    AppendValue(m_text, value, raw);
    EndMember();
}

void CreatJson::AddPlainText(std::string_view name, std::string_view value) {
    BeginMember(name);
    AppendPlainTextValue(m_text, value);
    EndMember();
}

void CreatJson::AddChecked(const char* name, std::string_view value, RecordField::Form form) {
    BeginMember(name);
    AppendCheckedValue(m_text, name, value, form);
    EndMember();
}

void CreatJson::AddObject(const std::string& name, const CreatJson& child) {
    m_children[name] = std::make_shared<const CreatJson>(child);
}

namespace {

const boost::regex& FontSpanPattern() {
    static const boost::regex re("(<span[^>]*)(>)([\\W\\w]*?)(</span>)");
    return re;
}

using namespace std::string_view_literals;

// Robot, AI and mass messages keep their font spans: a record with a member written so.
bool KeepsSpans(bool massMessage, std::string_view value) {
    return value == "\"AI\""sv || value == "\"robot\""sv || (massMessage && value == "\"1\""sv);
}

void AppendMember(std::string& out, bool& first, std::string_view name, std::string_view value) {
    out.append(first ? "\""sv : ",\""sv);
    first = false;
    out.append(name);
    out.append("\" : "sv);
    out.append(value);
}

// The "content" member whose written value is the text from `start` of out to its end: spans
// with a font family lose their tags unless keepSpans.
void ApplySpanRule(std::string& out, size_t start, bool keepSpans) {
    if (keepSpans) return;
    const std::string_view value = std::string_view(out).substr(start);
    if (value.find("font-family") == std::string_view::npos) return;
    const std::string text(value);
    const std::string plain = GuardRegex(
        VFUNC, [&] { return boost::regex_replace(text, FontSpanPattern(), "$3"); }, text);
    out.resize(start);
    out += plain;
}

// Writes `"name" : value` at p, with a comma before it unless it is the first; returns the end.
char* PutMember(char* p, bool& first, std::string_view name, std::string_view value) {
    if (!first) *p++ = ',';
    first = false;
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    std::memcpy(p, "\" : ", 4);
    p += 4;
    std::memcpy(p, value.data(), value.size());
    return p + value.size();
}

}  // namespace

void CreatJson::SortByName(const Member** order) const {
    const size_t count = m_members.size();
    for (size_t i = 0; i < count; ++i) order[i] = &m_members[i];
    // Byte order of the names: by their first eight bytes where these differ (a name shorter
    // than eight ends in zeros, below any byte it could have), else compared in place.
    const auto less = [this](const Member* a, const Member* b) {
        if (a->key != b->key) return a->key < b->key;
        const std::string_view x = NameOf(*a);
        const std::string_view y = NameOf(*b);
        const size_t n = std::min(x.size(), y.size());
        for (size_t k = 0; k < n; ++k)
            if (x[k] != y[k]) return static_cast<unsigned char>(x[k]) < static_cast<unsigned char>(y[k]);
        return x.size() < y.size();
    };
    // Insertion sort: stable, in place, and the quickest for the dozen members of a builder.
    for (size_t i = 1; i < count; ++i) {
        const Member* member = order[i];
        size_t j = i;
        for (; j > 0 && less(member, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = member;
    }
}

const CreatJson::Member* CreatJson::PutSortedMembers(std::string& out, const Member* const* order,
                                                     bool& first, bool& keepSpans) const {
    static constexpr uint64_t kContentKey = NameKey("content");
    const Member* content = nullptr;
    const size_t count = m_members.size();
    // The members but "content" are written into room made for all of them at once.
    const size_t start = out.size();
    out.resize(start + m_text.size() + count * 6);
    char* p = out.data() + start;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view name = NameOf(*order[i]);
        // Of a name given more than once the last value counts.
        if (i + 1 < count && order[i + 1]->key == order[i]->key && NameOf(*order[i + 1]) == name) continue;
        const std::string_view value = ValueOf(*order[i]);
        if (order[i]->key == kContentKey && name == "content"sv) {
            content = order[i];
            continue;
        }
        p = PutMember(p, first, name, value);
        keepSpans = keepSpans || KeepsSpans(name == "massMessage"sv, value);
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return content;
}

void CreatJson::AppendChildren(std::string& out, bool& first) const {
    for (const auto& [name, child] : m_children) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\": ";
        // An empty child is an empty object: a name with no value would break the record.
        out += '{';
        child->AppendMembersTo(out);
        out += '}';
    }
}

bool CreatJson::AppendMembersTo(std::string& out) const {
    out.reserve(out.size() + m_text.size() + m_members.size() * 6 + 16);
    const Member* onStack[32];
    std::vector<const Member*> onHeap;
    const Member** order = onStack;
    if (m_members.size() > std::size(onStack)) {
        onHeap.resize(m_members.size());
        order = onHeap.data();
    }
    SortByName(order);
    bool first = true;
    bool keepSpans = false;
    if (const Member* content = PutSortedMembers(out, order, first, keepSpans)) {
        AppendMember(out, first, "content", ValueOf(*content));
        ApplySpanRule(out, out.size() - content->valueSize, keepSpans);
    }
    AppendChildren(out, first);
    return !first;
}

std::string CreatJson::GetMembersText() const {
    std::string out;
    AppendMembersTo(out);
    return out;
}

std::string CreatJson::ToString() const {
    // Written once, braces included, instead of copying the inner text.
    std::string out(1, '{');
    if (!AppendMembersTo(out)) return std::string();
    out += '}';
    return out;
}

void JsonMembersWriter::AddMember(std::string_view name, std::string_view value, bool raw) {
    AppendMember(m_out, m_first, name, {});
    AppendValue(m_out, value, raw);
}

void JsonMembersWriter::AddPlainText(std::string_view name, std::string_view value) {
    AppendMember(m_out, m_first, name, {});
    AppendPlainTextValue(m_out, value);
}

namespace {

constexpr const char* kSlotNames[] = {
    "VChannelType", "anchor",    "author",     "authorId",       "autoReplyType", "callDircType",
    "colour",       "dateTime",  "des",        "errMsg",         "history",       "id",
    "massMessage",  "msgStatus", "msgType",    "nickNameSuffix", "operatorMe",    "position",
    "quoteData",    "readed",    "recallName", "recallTime",     "role",          "summaryStatus",
    "text",         "type",
};
static_assert(std::size(kSlotNames) == ChatRecordWriter::kSlots);

// `,"name" : ` of each slot, one after another.
struct SlotPrefixes {
    char text[512] = {};
    uint16_t at[ChatRecordWriter::kSlots + 1] = {};
};

constexpr SlotPrefixes MakeSlotPrefixes() {
    SlotPrefixes p;
    uint16_t n = 0;
    for (size_t s = 0; s < ChatRecordWriter::kSlots; ++s) {
        p.at[s] = n;
        p.text[n++] = ',';
        p.text[n++] = '"';
        for (const char* c = kSlotNames[s]; *c; ++c) p.text[n++] = *c;
        for (const char c : {'"', ' ', ':', ' '}) p.text[n++] = c;
    }
    p.at[ChatRecordWriter::kSlots] = n;
    return p;
}
constexpr SlotPrefixes kSlotPrefixes = MakeSlotPrefixes();

constexpr bool InByteOrder() {
    for (size_t i = 1; i < std::size(kSlotNames); ++i)
        if (!(std::string_view(kSlotNames[i - 1]) < std::string_view(kSlotNames[i]))) return false;
    return true;
}
static_assert(InByteOrder(), "the record's members are written in byte order of their names");

}  // namespace

ChatRecordWriter::ChatRecordWriter(std::string& out, const RecordHead& head)
    : m_out(out), m_head(head), m_byOperator(IsOperatorAuthorKind(head.authorKind)) {
    *Room(1) = '{';
    ++m_pos;
}

char* ChatRecordWriter::Grow(size_t n) {
    if (m_synced) {
        m_pos = m_out.size();
        m_synced = false;
    }
    // Made a record's size ahead, so that most records grow it once.
    constexpr size_t kAhead = 1024;
    if (m_out.size() - m_pos < n) m_out.resize(m_pos + n + kAhead);
    return m_out.data() + m_pos;
}

void ChatRecordWriter::Sync() {
    if (m_synced) return;
    m_out.resize(m_pos);
    m_synced = true;
}

void ChatRecordWriter::PutRaw(std::string_view prefix, std::string_view json) {
    // An empty raw value would leave "name : " with nothing behind it.
    if (json.empty()) json = "\"\"";
    char* p = Room(prefix.size() + json.size());
    std::memcpy(p, prefix.data(), prefix.size());
    std::memcpy(p + prefix.size(), json.data(), json.size());
    m_pos += prefix.size() + json.size();
}

void ChatRecordWriter::PutString(std::string_view prefix, std::string_view value) {
    const size_t plain = PageJson::PlainStringPrefix(value);
    char* p = Room(prefix.size() + plain + 2);
    std::memcpy(p, prefix.data(), prefix.size());
    p += prefix.size();
    *p++ = '"';
    if (plain) std::memcpy(p, value.data(), plain);
    p += plain;
    m_pos = static_cast<size_t>(p - m_out.data());
    if (plain < value.size()) {
        // The rest escaped straight into the text, as EscapeJsonText would.
        Sync();
        PageJson::AppendStringBody(m_out, value.substr(plain), true);
        p = Room(1);
    }
    *p = '"';
    ++m_pos;
}

void ChatRecordWriter::Put(unsigned slot, ValueKind kind, std::string_view value, RecordField::Form form) {
    const size_t from = kSlotPrefixes.at[slot] + (m_first ? 1u : 0u);
    const std::string_view prefix(kSlotPrefixes.text + from, kSlotPrefixes.at[slot + 1] - from);
    m_first = false;
    const size_t start = End() + prefix.size();
    switch (kind) {
        case ValueKind::Text:
            PutString(prefix, value);
            break;
        case ValueKind::Raw:
            PutRaw(prefix, value);
            break;
        case ValueKind::Plain:
            // Most names and titles hold nothing the markup escape changes.
            if (HasMarkupByte(value))
                PutString(prefix, HtmlSanitizer::EscapePlainText(value));
            else
                PutString(prefix, value);
            break;
        case ValueKind::Checked:
            if (value.empty() || RecordField::Matches(value, form))
                PutString(prefix, value);
            else  // logs the value dropped
                PutString(prefix, RecordField::Checked(kSlotNames[slot], std::string(value), form));
            break;
    }
    // Only a value of three, four or seven bytes can keep the content's spans.
    const size_t size = End() - start;
    if ((size == 3 || size == 4 || size == 7) && !m_keepSpans)
        m_keepSpans = KeepsSpans(slot == massMessage, std::string_view(m_out.data() + start, size));
}

void ChatRecordWriter::Member(Slot slot, ValueKind kind, std::string_view value, RecordField::Form form) {
    HeadUpTo(slot);
    Put(slot, kind, value, form);
    m_next = slot + 1u;
}

namespace {

constexpr uint32_t SlotBits(std::initializer_list<ChatRecordWriter::Slot> slots) {
    uint32_t bits = 0;
    for (const auto slot : slots) bits |= uint32_t{1} << slot;
    return bits;
}

using S = ChatRecordWriter::Slot;
// The header's slots, and of them those about the author.
constexpr uint32_t kAuthorSlots =
    SlotBits({S::author, S::authorId, S::nickNameSuffix, S::operatorMe, S::role});
constexpr uint32_t kHeadSlots =
    kAuthorSlots |
    SlotBits({S::VChannelType, S::callDircType, S::dateTime, S::errMsg, S::history, S::id, S::massMessage,
              S::msgStatus, S::msgType, S::readed, S::recallName, S::recallTime});
static_assert(ChatRecordWriter::kSlots <= 32);

}  // namespace

void ChatRecordWriter::HeadUpTo(unsigned slot) {
    for (; m_next < slot; ++m_next) {
        if (!((kHeadSlots >> m_next) & 1u)) continue;
        if ((kAuthorSlots >> m_next) & 1u)
            PutAuthorHead(m_next);
        else
            PutMessageHead(m_next);
    }
}

namespace {

const char* RoleName(int kind, bool byOperator) {
    if (IsVisitorAuthorKind(kind)) return "visitor";
    if (byOperator) return "operator";
    if (kind == ChatAuthor::Robot) return "robot";
    if (kind == ChatAuthor::AI) return "AI";
    return "system";
}

}  // namespace

// Every value of the header but the fixed words comes from outside: the texts are escaped for
// markup, the ids, kinds and times must have their form.
void ChatRecordWriter::PutAuthorHead(unsigned slot) {
    using RecordField::Form;
    using enum ValueKind;
    const RecordHead& h = m_head;
    switch (slot) {
        case author:
            Put(slot, Plain, h.authorName);
            break;
        case authorId:
            if (m_byOperator) Put(slot, Checked, h.authorId, Form::Id);
            break;
        case nickNameSuffix:
            if (!h.nickNameSuffix.empty()) Put(slot, Plain, h.nickNameSuffix);
            break;
        case operatorMe:
            if (const Operator* me = m_byOperator ? ModelLoggedInOperator() : nullptr;
                me && me->id == h.authorId)
                Put(slot, Text, "true");
            break;
        case role:
            Put(slot, Text, RoleName(h.authorKind, m_byOperator));
            break;
        default:
            break;
    }
}

void ChatRecordWriter::PutMessageHead(unsigned slot) {
    using RecordField::Form;
    using enum ValueKind;
    const RecordHead& h = m_head;
    switch (slot) {
        case VChannelType:
            if (h.recalled) Put(slot, Checked, h.vChannelType, Form::Word);
            break;
        case callDircType:
            Put(slot, Checked, h.callDircType, Form::Word);
            break;
        case dateTime:
            Put(slot, Text, h.fullDate ? ModelCommon::DateTimeText(h.time) : ModelCommon::TimeText(h.time));
            break;
        case errMsg:
            if (!h.errMsg.empty()) Put(slot, Plain, h.errMsg);
            break;
        case history:
            Put(slot, Text, h.fullDate ? "true" : "false");
            break;
        case id:
            Put(slot, Checked, h.chatMsgId, Form::Id);
            break;
        case massMessage:
            Put(slot, Text, h.massMessage ? "1" : "0");
            break;
        case msgStatus: {
            static const char* const kStatus[] = {"sending", "success", "fail", "fail_resend"};
            if (h.status >= 0 && h.status <= 3) Put(slot, Text, kStatus[h.status]);
            break;
        }
        case msgType:
            Put(slot, Checked, h.msgType, Form::Word);
            break;
        case readed:
            Put(slot, Text, h.readed ? "1" : "0");
            break;
        case recallName:
            if (h.recalled) Put(slot, Plain, h.recallName);
            break;
        case recallTime:
            if (h.recalled) Put(slot, Checked, h.recallTime, Form::TimeStamp);
            break;
        default:
            break;
    }
}

void ChatRecordWriter::Content(std::string_view value, bool raw) {
    HeadUpTo(kSlots);
    const std::string_view prefix = m_first ? "\"content\" : "sv : ",\"content\" : "sv;
    m_first = false;
    const size_t start = End() + prefix.size();
    if (raw)
        PutRaw(prefix, value);
    else
        PutString(prefix, value);
    if (m_keepSpans ||
        std::string_view(m_out.data() + start, End() - start).find("font-family") == std::string_view::npos)
        return;
    Sync();
    ApplySpanRule(m_out, start, false);
}

JsonMembersWriter ChatRecordWriter::BeginContentObject() {
    HeadUpTo(kSlots);
    Sync();
    m_out.append(m_first ? "\"content\": {"sv : ",\"content\": {"sv);
    m_first = false;
    return JsonMembersWriter(m_out);
}

void ChatRecordWriter::EndContentObject() {
    Sync();
    m_out += '}';
}

void ChatRecordWriter::BeginContentArray() {
    HeadUpTo(kSlots);
    Sync();
    m_out.append(m_first ? "\"content\" : "sv : ", \"content\" : "sv);
    m_first = false;
}

void ChatRecordWriter::Finish(std::string_view tail) {
    HeadUpTo(kSlots);
    char* p = Room(tail.size() + 1);
    if (!tail.empty()) std::memcpy(p, tail.data(), tail.size());
    p[tail.size()] = '}';
    m_pos += tail.size() + 1;
    Sync();
}

std::string EscapeJsonText(const std::string& value) {
    std::string out;
    out.reserve(value.size() + value.size() / 8 + 4);
    PageJson::AppendStringBody(out, value, true);
    return out;
}

std::string SafeRawJson(const std::string& value, const char* what) {
    if (value.empty()) return "\"\"";
    const char* name = what ? what : "raw value";
    std::string repaired;
    const std::string* text = &value;
    if (!Utf16::IsValidUtf8(value)) {
        repaired = Utf16::ToValidUtf8(value);
        text = &repaired;
        LOG_WARN(VPOS, std::string(name) + " is not UTF-8; bad bytes written as U+FFFD");
    }
    std::string why;
    if (PageJson::Parse(*text, nullptr, &why)) return PageJson::SanitizeStrings(*text);
    LOG_WARN(VPOS, std::string("abnormal return: ") + name + " is no strict JSON (" + why +
                       "), written as text (" + std::to_string(value.size()) + " bytes)");
    // A page may still take the text for markup.
    return "\"" + EscapeJsonText(HtmlSanitizer::Sanitize(*text)) + "\"";
}

}  // namespace Quillmead::Vostrel
