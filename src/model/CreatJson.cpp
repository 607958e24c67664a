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

CreatJson::CreatJson(const SendInfo& info, const std::string& msgType, bool fullDate, bool recalled,
                     const std::string& recallName, const std::string& recallTime, bool massMessage,
                     bool readed)
    : CreatJson(RecordHead{info.authorKind, info.authorId, info.chatMsgId, info.time, info.authorName,
                           info.status, info.nickNameSuffix, info.errMsg},
                msgType, fullDate, recalled, recallName, recallTime, massMessage, readed) {}

CreatJson::CreatJson(const RecordHead& info, std::string_view msgType, bool fullDate, bool recalled,
                     std::string_view recallName, std::string_view recallTime, bool massMessage, bool readed)
    : CreatJson() {
    m_members.reserve(kRecordMembers);
    m_text.reserve(kRecordText);
    using RecordField::Form;
    // Every value here but the fixed words comes from outside: the texts are escaped for markup,
    // the ids, kinds and times must have their form. Added in name order, the order they are
    // written in, so that writing them moves none.
    const int kind = info.authorKind;
    const bool byOperator = IsOperatorAuthorKind(kind);
    AddPlainText("author", info.authorName);
    if (byOperator) AddChecked("authorId", info.authorId, Form::Id);
    AddMember("dateTime", fullDate ? ModelCommon::DateTimeText(info.time) : ModelCommon::TimeText(info.time));
    if (!info.errMsg.empty()) AddPlainText("errMsg", info.errMsg);
    AddMember("history", fullDate ? "true" : "false");
    AddChecked("id", info.chatMsgId, Form::Id);
    AddMember("massMessage", massMessage ? "1" : "0");
    static const char* const kStatus[] = {"sending", "success", "fail", "fail_resend"};
    if (info.status >= 0 && info.status <= 3) AddMember("msgStatus", kStatus[info.status]);
    AddChecked("msgType", msgType, Form::Word);
    if (!info.nickNameSuffix.empty()) AddPlainText("nickNameSuffix", info.nickNameSuffix);
    if (byOperator) {
        const Operator* me = ModelLoggedInOperator();
        if (me && me->id == info.authorId) AddMember("operatorMe", "true");
    }
    AddMember("readed", readed ? "1" : "0");
    if (recalled) {
        AddPlainText("recallName", recallName);
        AddChecked("recallTime", recallTime, Form::TimeStamp);
    }
    if (IsVisitorAuthorKind(kind))
        AddMember("role", "visitor");
    else if (byOperator)
        AddMember("role", "operator");
    else if (kind == ChatAuthor::Robot)
        AddMember("role", "robot");
    else if (kind == ChatAuthor::AI)
        AddMember("role", "AI");
    else
        AddMember("role", "system");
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

namespace {
// The bytes a JSON string body keeps as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> MakePlainBytes() {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '\\' && c != '"';
    return t;
}
constexpr std::array<bool, 256> kPlainBytes = MakePlainBytes();

bool PlainJsonText(std::string_view value) {
    for (char c : value)
        if (!kPlainBytes[static_cast<unsigned char>(c)]) return false;
    return true;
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

void CreatJson::AddMember(std::string_view name, std::string_view value, bool raw) {
    // Appended: the writer sorts by name and keeps the last value of a name given twice.
    BeginMember(name);
    if (raw) {
        // An empty raw value would leave "name : " with nothing behind it.
        m_text.append(value.empty() ? std::string_view("\"\"") : value);
    } else if (PlainJsonText(value)) {
        // Most values (kinds, ids, times, names) need no escape: copied with their quotes at once.
        const size_t at = m_text.size();
        m_text.resize(at + value.size() + 2);
        char* p = m_text.data() + at;
        *p = '"';
        if (!value.empty()) std::memcpy(p + 1, value.data(), value.size());
        p[value.size() + 1] = '"';
    } else {
        // Escaped straight into the stored text, as EscapeJsonText would.
        m_text += '"';
        PageJson::AppendStringBody(m_text, value, true);
        m_text += '"';
    }
    EndMember();
}

void CreatJson::AddPlainText(std::string_view name, std::string_view value) {
    // Most names and titles hold nothing the markup escape changes.
    if (value.find_first_of("&<>\"'") == std::string_view::npos)
        AddMember(name, value);
    else
        AddMember(name, HtmlSanitizer::EscapePlainText(value));
}

void CreatJson::AddChecked(const char* name, std::string_view value, RecordField::Form form) {
    if (value.empty() || RecordField::Matches(value, form))
        AddMember(name, value);
    else
        AddMember(name, RecordField::Checked(name, std::string(value), form));  // logs the value dropped
}

void CreatJson::AddObject(const std::string& name, const CreatJson& child) {
    m_children[name] = std::make_shared<const CreatJson>(child);
}

namespace {

const boost::regex& FontSpanPattern() {
    static const boost::regex re("(<span[^>]*)(>)([\\W\\w]*?)(</span>)");
    return re;
}

void AppendMember(std::string& out, bool& first, std::string_view name, std::string_view value) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out.append(name);
    out += "\" : ";
    out.append(value);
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

bool CreatJson::AppendMembersTo(std::string& out) const {
    static constexpr uint64_t kContentKey = NameKey("content");
    out.reserve(out.size() + m_text.size() + m_members.size() * 6 + 16);

    // Name order; of a name given more than once the last value counts.
    const Member* onStack[32];
    std::vector<const Member*> onHeap;
    const Member** order = onStack;
    if (m_members.size() > std::size(onStack)) {
        onHeap.resize(m_members.size());
        order = onHeap.data();
    }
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
    // Insertion sort: stable, in place, and the quickest for the dozen members of a record.
    for (size_t i = 1; i < count; ++i) {
        const Member* member = order[i];
        size_t j = i;
        for (; j > 0 && less(member, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = member;
    }
    bool first = true;
    bool keepSpans = false;
    const Member* content = nullptr;
    using namespace std::string_view_literals;
    // The members but "content" are written into room made for all of them at once.
    const size_t start = out.size();
    out.resize(start + m_text.size() + count * 6);
    char* p = out.data() + start;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view name = NameOf(*order[i]);
        if (i + 1 < count && order[i + 1]->key == order[i]->key && NameOf(*order[i + 1]) == name) continue;
        const std::string_view value = ValueOf(*order[i]);
        if (order[i]->key == kContentKey && name == "content"sv) {
            content = order[i];
            continue;
        }
        p = PutMember(p, first, name, value);
        // Robot, AI and mass messages keep their font spans.
        if (value == "\"AI\""sv || value == "\"robot\""sv || (value == "\"1\""sv && name == "massMessage"sv))
            keepSpans = true;
    }
    out.resize(static_cast<size_t>(p - out.data()));
    if (content) {
        const std::string_view value = ValueOf(*content);
        if (!keepSpans && value.find("font-family") != std::string_view::npos) {
            const std::string text(value);
            AppendMember(
                out, first, "content",
                GuardRegex(
                    VFUNC, [&] { return boost::regex_replace(text, FontSpanPattern(), "$3"); }, text));
        } else {
            AppendMember(out, first, "content", value);
        }
    }
    for (const auto& [name, child] : m_children) {
        const std::string text = child->ToString();
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\": ";
        // An empty child is an empty object: a name with no value would break the record.
        out += text.empty() ? std::string("{}") : text;
    }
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
