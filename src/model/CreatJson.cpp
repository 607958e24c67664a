#include "model/CreatJson.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <iterator>
#include <memory>
#include <string_view>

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

CreatJson::CreatJson(const SendInfo& info, const std::string& msgType, bool fullDate, bool recalled,
                     const std::string& recallName, const std::string& recallTime, bool massMessage,
                     bool readed) {
    m_members.reserve(20);  // a record's header and its message's members
    using RecordField::Form;
    // Every value here but the fixed words comes from outside: the texts are escaped for markup,
    // the ids, kinds and times must have their form.
    AddChecked("id", info.chatMsgId, Form::Id);
    AddPlainText("author", info.authorName);
    if (!info.nickNameSuffix.empty()) AddPlainText("nickNameSuffix", info.nickNameSuffix);

    const int kind = info.authorKind;
    if (IsVisitorAuthorKind(kind)) {
        AddMember("role", "visitor");
    } else if (IsOperatorAuthorKind(kind)) {
        AddMember("role", "operator");
        AddChecked("authorId", info.authorId, Form::Id);
        const Operator* me = ModelLoggedInOperator();
        if (me && me->id == info.authorId) AddMember("operatorMe", "true");
    } else if (kind == ChatAuthor::Robot) {
        AddMember("role", "robot");
    } else if (kind == ChatAuthor::AI) {
        AddMember("role", "AI");
    } else {
        AddMember("role", "system");
    }

    if (fullDate) {
        AddMember("dateTime", ModelCommon::DateTimeText(info.time));
        AddMember("history", "true");
    } else {
        AddMember("dateTime", ModelCommon::TimeText(info.time));
        AddMember("history", "false");
    }
    AddChecked("msgType", msgType, Form::Word);

    static const char* const kStatus[] = {"sending", "success", "fail", "fail_resend"};
    if (info.status >= 0 && info.status <= 3) AddMember("msgStatus", kStatus[info.status]);

    if (recalled) {
        AddPlainText("recallName", recallName);
        AddChecked("recallTime", recallTime, Form::TimeStamp);
    }
    AddMember("massMessage", massMessage ? "1" : "0");
    AddMember("readed", readed ? "1" : "0");
    if (!info.errMsg.empty()) AddPlainText("errMsg", info.errMsg);
}

std::string& CreatJson::MemberSlot(std::string_view name) {
    // Appended: the writer sorts by name and keeps the last value of a name given twice.
    return m_members.emplace_back(std::string(name), std::string()).second;
}

bool CreatJson::HasMember(const std::string& name) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const auto& member) { return member.first == name; });
}

void CreatJson::AddMember(std::string_view name, std::string_view value, bool raw) {
    if (raw) {
        // An empty raw value would leave "name : " with nothing behind it.
        MemberSlot(name) = value.empty() ? std::string("\"\"") : std::string(value);
        return;
    }
    // Escaped straight into the stored text (as EscapeJsonText would), one allocation a member.
    std::string stored;
    stored.reserve(value.size() + value.size() / 8 + 6);
    stored += '"';
    PageJson::AppendStringBody(stored, value, true);
    stored += '"';
    m_members.emplace_back(std::string(name), std::move(stored));
}

void CreatJson::AddPlainText(std::string_view name, std::string_view value) {
    AddMember(name, HtmlSanitizer::EscapePlainText(value));
}

void CreatJson::AddChecked(const char* name, const std::string& value, RecordField::Form form) {
    AddMember(name, RecordField::Checked(name, value, form));
}

void CreatJson::AddObject(const std::string& name, const CreatJson& child) {
    m_children[name] = std::make_shared<const CreatJson>(child);
}

namespace {

const boost::regex& FontSpanPattern() {
    static const boost::regex re("(<span[^>]*)(>)([\\W\\w]*?)(</span>)");
    return re;
}

void AppendMember(std::string& out, bool& first, const std::string& name, const std::string& value) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\" : ";
    out += value;
}

}  // namespace

bool CreatJson::AppendMembersTo(std::string& out) const {
    size_t estimate = 0;
    for (const auto& [name, value] : m_members) estimate += name.size() + value.size() + 6;
    out.reserve(out.size() + estimate + 16);

    // Name order; of a name given more than once the last value counts.
    using Member = std::pair<std::string, std::string>;
    Member const* onStack[32];
    std::vector<const Member*> onHeap;
    const Member** order = onStack;
    if (m_members.size() > std::size(onStack)) {
        onHeap.resize(m_members.size());
        order = onHeap.data();
    }
    const size_t count = m_members.size();
    for (size_t i = 0; i < count; ++i) order[i] = &m_members[i];
    // Byte order of the names, compared in place: they are short words.
    const auto less = [](const std::string& a, const std::string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t k = 0; k < n; ++k)
            if (a[k] != b[k]) return static_cast<unsigned char>(a[k]) < static_cast<unsigned char>(b[k]);
        return a.size() < b.size();
    };
    // Insertion sort: stable, in place, and the quickest for the dozen members of a record.
    for (size_t i = 1; i < count; ++i) {
        const Member* member = order[i];
        size_t j = i;
        for (; j > 0 && less(member->first, order[j - 1]->first); --j) order[j] = order[j - 1];
        order[j] = member;
    }
    bool first = true;
    bool keepSpans = false;
    const std::string* content = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count && order[i + 1]->first == order[i]->first) continue;
        const auto& [name, value] = *order[i];
        using namespace std::string_view_literals;
        if (std::string_view(name) == "content"sv) {
            content = &value;
            continue;
        }
        AppendMember(out, first, name, value);
        // Robot, AI and mass messages keep their font spans.
        const std::string_view v(value);
        if (v == "\"AI\""sv || v == "\"robot\""sv ||
            (v == "\"1\""sv && std::string_view(name) == "massMessage"sv))
            keepSpans = true;
    }
    if (content) {
        if (!keepSpans && content->find("font-family") != std::string::npos) {
            AppendMember(out, first, "content",
                         GuardRegex(
                             VFUNC, [&] { return boost::regex_replace(*content, FontSpanPattern(), "$3"); },
                             *content));
        } else {
            AppendMember(out, first, "content", *content);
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
