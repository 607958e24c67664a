/*
 * Turns facts about a visitor, and a few plain texts, into answers for the chat input without
 * touching any widget. FactsOf flattens a visitor into flags, and ToolPass works from those flags
 * alone, so the tool rules can be followed without a visitor at hand. The send-file functions
 * share AcceptsAnyFile, and ToQtFilter turns their filter text into Qt's form. CorrectionSerials
 * alone keeps state between calls.
 */
#include "Frame/VisitorChat/ChatInputRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::ChatInput {

namespace {

bool IsOneOf(const std::string& text, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return text == n; });
}

// wechat, yichat, sdkchat and line: the channels with their own media rules.
bool IsMediaChannel(const std::string& type) {
    return IsOneOf(type, {"wechat", "yichat", "sdkchat", "line"});
}

// The result keeps its dot: "C:\x\A.JPG" gives ".jpg". A dot counts only after the last separator,
// so "a.b/readme" (dot at 1, slash at 3) gives an empty text.
std::string LowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string ext = path.substr(dot);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // UTF-8 bytes take in a signed char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

VisitorFacts FactsOf(const Visitor& v, const std::string& loginOperatorId) {
    VisitorFacts f;
    f.channelType = v.channelType.str();
    using namespace VisitorState;
    const int s = v.state;
    // The two state flags differ in TakingPart alone: such a visitor can be sent messages and
    // files, yet ToolPass refuses the satisfaction, survey and transfer login tools, which ask for
    // chatting24_19.
    f.sendable = s == Chatting || s == TransferPending || s == TakingPart || s == ChattingShared;
    f.chatting24_19 = s == Chatting || s == TransferPending || s == ChattingShared;
    f.bcp = v.IsBcpChat();
    f.wecom = v.IsWeCom();
    f.line = v.IsLine();
    f.douyin = v.IsDouyin();
    f.xhs = v.IsXiaohongshu();
    f.xhsMini = v.IsXiaohongshuMiniProgram();
    f.web = f.channelType == "web" || f.channelType == "webphone";
    f.im = IsImChannelType(f.channelType);
    f.group = v.IsGroupChat();
    const Operator* owner = v.currentChat ? v.currentChat->GetOperator() : nullptr;
    // An empty login id owns nothing; otherwise it would match an operator whose id is empty too.
    f.ownChat = owner && !loginOperatorId.empty() && owner->id == loginOperatorId;
    return f;
}

ToolStates ToolPass(const VisitorFacts& f, bool mayViewInstant, bool satisfactionSwitch,
                    bool satisfactionAllowed, bool surveyFormAllowed) {
    ToolStates t;
    // xhsMini is not part of this group, so a rule that must exclude it names it separately, as
    // the emoticon one does.
    const bool restricted = f.bcp || f.wecom || f.line || f.douyin || f.xhs;
    t.messageLogging = true;
    t.screenshot = f.sendable;
    t.sendFile = f.sendable;
    t.viewInstant = mayViewInstant && !(f.bcp || f.douyin || f.xhs);
    t.emoticon = f.sendable && !(f.douyin || f.xhs || f.xhsMini);
    t.satisfactionShown = satisfactionSwitch && satisfactionAllowed;
    // Shown but disabled is a normal result, since visibility depends on the switch and the
    // permission only. A "wechat" visitor with wecom set fails the wechat test and passes by the
    // last one, but not in a group.
    t.satisfaction = t.satisfactionShown && !f.bcp && !f.line && !f.douyin && !f.xhs && f.chatting24_19 &&
                     (f.web || f.channelType == "sdkchat" || (f.channelType == "wechat" && !f.wecom) ||
                      (f.wecom && !f.group));
    t.surveyForm = f.chatting24_19 && f.web && surveyFormAllowed && !restricted;
    t.transferLogin = f.chatting24_19 && !f.im;
    t.video = f.sendable && !restricted;
    t.voice = f.ownChat && f.sendable && !restricted;
    t.aiBeautify = f.sendable;
    t.xhsCard = f.sendable && f.xhs;
    return t;
}

// The first match decides, so the tests for particular visitor kinds must stay ahead of the
// general one by channel type.
FileFilter FileFilterFor(const Visitor& v) {
    const std::string type = v.channelType.str();
    if (v.IsBcpChat())
        return {10187, "图片(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*.png;*.gif", 1};
    if (v.IsDouyin() || v.IsXiaohongshuMiniProgram())
        return {10189, "图片(*.jpeg,*.jpg,*.bmp,*.png)|*.jpeg;*.jpg;*.bmp;*.png", 1};
    if (v.IsXiaohongshu()) return {10188, "视频(*.mp4)|*.mp4|图片(*.jpeg,*.jpg,*.png)|*.jpeg;*.jpg;*.png", 1};
    if (AcceptsAnyFile(v)) return {0, std::string(), 0};
    // Index 3 preselects the third pair, the pictures, after sound and video.
    return {10101,
            "语音(*.mp3)|*.mp3|视频(*.mp4)|*.mp4|图片(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*."
            "png;*.gif",
            3};
}

// The first tests override the channel type: a WeCom visitor on "wechat" may send any file
// although that is a media channel. "web" passes by the last test.
bool AcceptsAnyFile(const Visitor& v) {
    const std::string type = v.channelType.str();
    const std::string flag = v.imTypeFlag.str();
    return flag == ImChannelTypes::WechatKf || flag == ImChannelTypes::WxShop || v.IsWeCom() || v.IsLine() ||
           !IsMediaChannel(type);
}

bool AcceptedFile(const Visitor& v, const std::string& path) {
    if (AcceptsAnyFile(v)) return true;
    return IsOneOf(LowerExtension(path), {".mp3", ".mp4", ".jpeg", ".jpg", ".bmp", ".gif", ".png"});
}

// "A(*.x,*.y)|*.x;*.y" becomes "A (*.x *.y)". A last part without a partner is dropped, and an
// empty filter gives an empty result.
QString ToQtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i];
        // "图片(*.jpeg,*.jpg)" names its patterns already: Qt reads the last parentheses.
        const int open = description.indexOf(QLatin1Char('('));
        if (open > 0) description = description.left(open);
        // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the
        // description is left alone.
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

WordCount ParseWordCount(const std::string& text) {
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('/'));
    if (parts.size() < 2) return {QStringLiteral("0"), QStringLiteral("5000"), false};
    // Compared as text, not as numbers: "5000/5000" is at the limit, "05/5" is not.
    return {parts[0], parts[1], parts[0] == parts[1]};
}

// One pass over the input, so a double quote made from "@#@" is not turned into an apostrophe
// afterwards: a"b@#@c gives a'b"c.
std::string QuoteShownText(const std::string& quoted) {
    std::string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') {
            out += '\'';
        } else if (quoted.compare(i, 3, "@#@") == 0) {
            out += '"';
            // Two here and one from the loop pass the three characters of the mark.
            i += 2;
        } else if (c == '\r' && i + 1 < quoted.size() && quoted[i + 1] == '\n') {
            // Skips the pair "\r\n" only; a lone "\r" or "\n" is copied.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString QuoteScript(const std::string& msgId, const std::string& text) {
    QJsonObject argument;
    argument.insert(QStringLiteral("msgId"), QString::fromStdString(msgId));
    argument.insert(QStringLiteral("msg"), QString::fromStdString(text));
    QString json = QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact));
    // JSON allows these raw in strings; a script does not (U+2028/9 end a line in older engines,
    // "</" could end an inline script block).
    json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    // These replacements must follow toJson, which would double the backslashes if they were put
    // into the text beforehand.
    json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    json.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return QStringLiteral("window.setQuoteData(%1)").arg(json);
}

bool IsSafeMentionId(const std::string& id) {
    if (id.empty() || id.find("..") != std::string::npos) return false;
    // As unsigned char, the bytes of non-ASCII UTF-8 are 0x80 and up and pass; as negative values
    // they would fall below 0x20.
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

std::string CorrectionSerials::Next(const std::string& timeText) {
    char number[16];
    // Padded to three digits, so serials of one time text run _001 to _999, then _000 and _001
    // again.
    std::snprintf(number, sizeof number, "%.3d", m_counter);
    m_counter = m_counter >= 999 ? 0 : m_counter + 1;
    std::string serial = timeText + "_" + number;
    // Incremented before use, so the first sequence is 1 and 0 stays free to mean unknown. Only
    // the latest 256 serials are kept.
    m_issued.emplace_back(serial, ++m_sequence);
    while (m_issued.size() > 256) m_issued.pop_front();
    return serial;
}

uint64_t CorrectionSerials::SequenceOf(const std::string& serial) const {
    // Searched from the newest end, so a repeated serial gives its latest sequence; one already
    // dropped from the list gives 0.
    for (auto it = m_issued.rbegin(); it != m_issued.rend(); ++it)
        if (it->first == serial) return it->second;
    return 0;
}

}  // namespace Quillmead::Vostrel::ChatInput
