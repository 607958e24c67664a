#include "model/CreatJson.h"

#include <boost/regex.hpp>
#include <memory>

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

void CreatJson::AddMember(const std::string& name, const std::string& value, bool raw) {
    if (raw) {
        // An empty raw value would leave "name : " with nothing behind it.
        m_members[name] = value.empty() ? std::string("\"\"") : value;
        return;
    }
    // Escaped straight into the stored text (as EscapeJsonText would), one allocation a member.
    std::string stored;
    stored.reserve(value.size() + value.size() / 8 + 6);
    stored += '"';
    PageJson::AppendStringBody(stored, value, true);
    stored += '"';
    m_members[name] = std::move(stored);
}

void CreatJson::AddPlainText(const std::string& name, const std::string& value) {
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

void AppendMember(std::string& out, const std::string& name, const std::string& value) {
    if (!out.empty()) out += ',';
    out += '"';
    out += name;
    out += "\" : ";
    out += value;
}

}  // namespace

std::string CreatJson::GetMembersText() const {
    std::string out;
    size_t estimate = 0;
    for (const auto& [name, value] : m_members) estimate += name.size() + value.size() + 6;
    out.reserve(estimate + 16);

    bool keepSpans = false;
    const std::string* content = nullptr;
    for (const auto& [name, value] : m_members) {
        if (name == "content") {
            content = &value;
            continue;
        }
        AppendMember(out, name, value);
        // Robot, AI and mass messages keep their font spans.
        if (value == "\"AI\"" || value == "\"robot\"" || (name == "massMessage" && value == "\"1\""))
            keepSpans = true;
    }
    if (content) {
        if (!keepSpans && content->find("font-family") != std::string::npos) {
            AppendMember(out, "content",
                         GuardRegex(
                             VFUNC, [&] { return boost::regex_replace(*content, FontSpanPattern(), "$3"); },
                             *content));
        } else {
            AppendMember(out, "content", *content);
        }
    }
    for (const auto& [name, child] : m_children) {
        if (!out.empty()) out += ',';
        out += '"';
        out += name;
        out += "\": ";
        out += child->ToString();
    }
    return out;
}

std::string CreatJson::ToString() const {
    std::string inner = GetMembersText();
    if (inner.empty()) return std::string();
    std::string out;
    out.reserve(inner.size() + 2);
    out += '{';
    out += inner;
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
