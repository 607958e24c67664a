/*
 * Holds the main window's chat decisions as functions that take their input as arguments and hand
 * back a value: what a message text means, which tools show, where a text is sent, which link may
 * be pushed and how a notice reads. The parsers for files, materials and fonts split a text into
 * fields, check them and report failure through a false result. Font heights pass through a scale
 * in both directions, multiplied by ApplyFontText and divided by BuildFontText and FontSizeEntry.
 * Apart from the window texts, which come from AppLanguage, and a generated image name, results
 * follow from the arguments.
 */
#include "forms/MainForm/MainFormChatRules.h"

#include <QString>
#include <QUrl>
#include <cmath>

#include "Common/EncodingUtil.h"
#include "Common/PageJson.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/VisitorChat/ChatInputRules.h"
#include "model/ChatItem.h"
#include "model/ChatItems.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel::MainFormChat {

// Returns what stands between the first ">" and the first "</msg>". In "<msg>ab</msg>" these are
// at 4 and 7, so two characters from position 5 are taken. An empty element, a missing marker or
// markers in the wrong order give an empty text.
std::string UnwrapTypingText(std::string_view wrapped) {
    // Both markers are ASCII, so byte positions pick the same characters as the service's.
    const size_t open = wrapped.find('>');
    const size_t close = wrapped.find("</msg>");
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1) return {};
    // The element comes written as XML, so the typed markup may arrive escaped once more:
    // breaks and non-breaking spaces become blanks before and after the decoding.
    auto blanks = [](std::string t) {
        t = StringUtil::ReplaceAllIgnoreCase(t, "&nbsp;", " ");
        return StringUtil::ReplaceAllIgnoreCase(t, "<br/>", " ");
    };
    // The pass before decoding catches breaks written plainly, the pass after it those that
    // decoding brings out: "&lt;br/&gt;" becomes "<br/>" first and a blank second.
    return blanks(DecodeHelper::DecodeXML(blanks(std::string(wrapped.substr(open + 1, close - open - 1)))));
}

bool CanViewInstantMessage(const Visitor* visitor) {
    if (!visitor) return false;
    const bool webLike =
        !IsNamedImType(visitor->channelType) && !visitor->IsDouyin() && !visitor->IsXiaohongshu();
    // Visitors from the named channels need the new SDK as well; web-like ones go straight on to
    // the state test.
    if (!webLike && !Visitor::IsNewSdkVisitor(visitor)) return false;
    // Taking part counts as chatting but has no preview.
    return visitor->state == VisitorState::Chatting || visitor->state == VisitorState::TransferPending ||
           visitor->state == VisitorState::ChattingShared;
}

// The first match wins: if both pairs are set alike, the next chat is chosen. Key 27 comes last
// and ignores the modifiers, so a configured pair using that key goes before it.
HotKeyAction MatchHotKey(int modifiers, int key, HotKeyPair nextChat, HotKeyPair capture) {
    if (modifiers == nextChat.modifiers && key == nextChat.key) return HotKeyAction::NextChat;
    if (modifiers == capture.modifiers && key == capture.key) return HotKeyAction::Capture;
    if (key == 27) return HotKeyAction::HidePreview;
    return HotKeyAction::None;
}

// Walks from the end of the list to its start and marks the match and everything before it. With
// five items and a match on the third, items three, two and one become read while four and five
// stay as they are. If an id occurs twice, the later item counts; an unknown id changes nothing
// and gives false.
bool MarkReadFrom(ChatItems& chat, std::string_view chatMsgId) {
    bool found = false;
    for (auto it = chat.items.rbegin(); it != chat.items.rend(); ++it) {
        if (!*it) continue;
        if (!found && (*it)->chatMsgId == chatMsgId) found = true;
        if (found) (*it)->readed = true;
    }
    return found;
}

std::string ChangeMsgReadedCall(std::string_view chatMsgId) {
    std::string call = "window.messageHandler.changeMsgReaded(\"";
    // The id goes inside a quoted script string, so it is written by the JSON string writer and
    // not pasted in raw; the quotes themselves are added here.
    PageJson::AppendStringBody(call, chatMsgId);
    call += "\");";
    return call;
}

namespace {

// Switch numbers of the codes the tool table names (FunctionControl).
constexpr size_t kSwitchAddKnowledge = 10;   // "102_2"
constexpr size_t kSwitchTransferLogin = 15;  // "5_7"
constexpr size_t kSwitchVideoChat = 12;      // "11_9"
constexpr size_t kSwitchAiBeautify = 56;     // "149_3"
constexpr size_t kSwitchXhsCard = 7;         // "12_15"
constexpr size_t kSwitchIM = 3;              // "12_4"
constexpr size_t kSwitchVoiceChat = 9;       // "11_27"

}  // namespace

ToolPanels ToolPanelVisibility(bool administrator, const OperatorRights& rights,
                               const FunctionControl* switches) {
    // Without a switch table each switch counts as off, which hides the panels that need one.
    auto on = [&](size_t index) { return switches && switches->Get(index); };
    // An administrator passes each right test, but not the switches: a panel whose switch is off
    // stays hidden for administrators too.
    auto may = [&](size_t index) { return administrator || rights.Has(index); };
    // Starts with all panels hidden, so a panel without a line below stays hidden.
    ToolPanels p{};
    auto set = [&](ToolPanel panel, bool visible) { p[static_cast<size_t>(panel)] = visible; };
    set(ToolPanel::AddKnowledge, on(kSwitchAddKnowledge) && may(kRightAddKnowledge));
    set(ToolPanel::MakeScreenshot, may(kRightScreenshot));
    set(ToolPanel::MessageLogging, may(kRightMessageLog));
    set(ToolPanel::SendFile, may(kRightSendFile));
    set(ToolPanel::TransferLogin, on(kSwitchTransferLogin) && may(kRightTransferLogin));
    set(ToolPanel::VideoChat, on(kSwitchVideoChat) && may(kRightVideoChat));
    set(ToolPanel::AiBeautify, on(kSwitchAiBeautify) && may(kRightAiBeautify));
    set(ToolPanel::XhsCard, on(kSwitchXhsCard) && may(kRightXhsCard));
    set(ToolPanel::SatisfactionSurvey, may(kRightSatisfaction));
    set(ToolPanel::SendSurveyForm, may(kRightSurveyForm));
    set(ToolPanel::IM, on(kSwitchIM));
    set(ToolPanel::VoiceChat, on(kSwitchVoiceChat) && may(kRightVoiceChat));
    return p;
}

TextRoute RouteText(bool imChannel, int state) {
    // For an IM channel the chat state plays no part; the input rules are asked about other
    // channels only.
    if (imChannel) return TextRoute::ImMessage;
    switch (ChatInput::RouteSend(false, state)) {
        case ChatInput::SendRoute::Message:
            return TextRoute::Message;
        case ChatInput::SendRoute::JoinMessage:
            return TextRoute::JoinMessage;
        case ChatInput::SendRoute::None:
            break;
    }
    return TextRoute::None;
}

// An allow list: a text without a scheme, or with one not named here, is refused. Strict mode
// rejects malformed text where the tolerant mode would try to repair it.
bool IsPushableUrl(std::string_view url) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!parsed.isValid()) return false;
    const QString scheme = parsed.scheme().toLower();
    // A mailto link has no host, so its path, the mailbox, must be there instead.
    if (scheme == QLatin1String("mailto")) return !parsed.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
        return !parsed.host().isEmpty();
    return false;
}

namespace {

bool ReadInt(const std::string& text, int64_t& value) {
    return StringUtil::TryStrToInt64(text, value);
}

}  // namespace

// Reads nine fields in this order: id, name, size, address, type, width, height, thumbnail
// address, media time. The result is built in a local and moved out at the end, so on failure file
// is untouched and error tells why.
bool ParseFrequentFile(std::string_view text, FileInfo& file, std::string& error) {
    // The files pane writes a field holding "|" or a quote in quotes.
    const std::vector<std::string> f = StringUtil::SplitDelimitedText(text, '|', '"', true);
    if (f.size() != 9) {
        error = "field count " + std::to_string(f.size());
        return false;
    }
    FileInfo r;
    r.fileId = f[0];
    r.name = f[1];
    int64_t size = 0, width = 0, height = 0, media = 0;
    // Size is the one number that may be left empty; it then stays 0.
    if (!f[2].empty() && !ReadInt(f[2], size)) {
        error = "size is not a number";
        return false;
    }
    // The range is tested on the 64-bit values, because the casts to int further down would
    // silently cut off larger ones.
    if (!ReadInt(f[5], width) || !ReadInt(f[6], height) || width < INT32_MIN || width > INT32_MAX ||
        height < INT32_MIN || height > INT32_MAX) {
        error = "width or height is not a number";
        return false;
    }
    if (!ReadInt(f[8], media)) {
        error = "media time is not a number";
        return false;
    }
    r.size = size;
    r.fileUrl = f[3];
    r.fileType = f[4];
    r.width = static_cast<int>(width);
    r.height = static_cast<int>(height);
    r.thumbUrl = f[7];
    // Written back from the parsed number, so the stored text is in plain decimal form.
    r.mediaTime = std::to_string(media);
    r.sourceType = "01";
    // Only type "1" gets an image name, and a new one at each call.
    if (r.fileType == "1") r.imageId = GenerateImImageName();
    file = std::move(r);
    return true;
}

// The first field is the kind; the rest are dealt out in turn to five columns. Seven values after
// the kind give columns 0 and 1 two entries each and the other three one each, padded below to
// two. False is returned only when the split yields no field at all, and out is then unchanged.
bool SplitMaterial(std::string_view text, bool wechatVisitor, MaterialColumns& out) {
    // The materials pane writes a field holding "|" or a quote in quotes.
    const std::vector<std::string> f = StringUtil::SplitDelimitedText(text, '|', '"', true);
    if (f.empty()) return false;
    MaterialColumns m;
    // A kind that is empty or not a number counts as 0.
    m.kind = f[0].empty() ? 0 : StringUtil::StrToIntDef(f[0], 0);
    // For a WeChat visitor only the first row is taken: fields 1 to 5.
    const size_t last = wechatVisitor ? std::min<size_t>(f.size(), 6) : f.size();
    for (size_t i = 1; i < last; ++i) m.c[(i - 1) % 5].push_back(f[i]);
    // Column 1 decides the number of rows. Shorter columns get empty texts, so a row index valid
    // for column 1 is valid in the others; longer columns are not cut.
    const size_t rows = m.c[1].size();
    for (auto& column : m.c)
        if (column.size() < rows) column.resize(rows);
    out = std::move(m);
    return true;
}

// Puts the values in place of the "%s" marks from left to right. "A %s B %s" with the single value
// "x" gives "A x B ": a mark without a value vanishes, and surplus values are ignored.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    size_t pos = 0;
    while (pos < pattern.size()) {
        const size_t mark = pattern.find("%s", pos);
        if (mark == std::string_view::npos) {
            out.append(pattern.substr(pos));
            break;
        }
        out.append(pattern.substr(pos, mark - pos));
        // An inserted value is not searched again, so a visitor name that contains "%s" appears as
        // it is.
        if (next != values.end()) out.append(*next++);
        pos = mark + 2;
    }
    return out;
}

namespace {

// The main window's own texts: "String" holds other texts under several of these keys.
std::string WindowText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TMainForm", key, def);
}

}  // namespace

// The title carries the visitor's id, while the name appears in the content. Values are filled in
// by position, so a translated text must keep its marks in the same order: operator before visitor
// for a transfer, visitor before operator for a chat with others. The reason is used for a refused
// transfer only.
VisitorNotice MakeVisitorNotice(VisitorEvent event, const std::string& visitorId,
                                const std::string& visitorName, const std::string& operatorName,
                                const std::string& reason) {
    VisitorNotice n;
    n.type = static_cast<int>(event);
    n.title = visitorId;
    switch (event) {
        case VisitorEvent::TransferToMe:
            n.content =
                FillText(WindowText(10129, "客服-%s传送访客-%s的对话给你。"), {operatorName, visitorName});
            break;
        case VisitorEvent::TransferRefused:
            n.content = FillText(WindowText(10121, "传送访客 %s 被拒绝。"), {visitorName}) + "\r\n" +
                        WindowText(10123, "原因:") + reason;
            break;
        case VisitorEvent::InviteRefused:
            n.content = FillText(WindowText(10130, "访客 %s 拒绝了你的邀请。"), {visitorName});
            // Set for this event alone; the others keep the notice's default id.
            n.id = 1;
            break;
        case VisitorEvent::VisitingWeb:
            n.content = FillText(WindowText(10131, "访客 %s 进入了网站。"), {visitorName});
            break;
        case VisitorEvent::ChattingWithMe:
            n.content = FillText(WindowText(10122, "访客 %s 开始与我对话"), {visitorName});
            break;
        case VisitorEvent::ChattingWithOthers:
            n.content =
                FillText(WindowText(10132, "访客 %s 开始与客服 %s 对话。"), {visitorName, operatorName});
            break;
        case VisitorEvent::Offline:
            n.content = FillText(WindowText(10133, "访客 %s 离开了。"), {visitorName});
            break;
    }
    return n;
}

namespace {

struct NamedColor {
    const char* name;
    uint32_t value;  // 0x00BBGGRR
};
// Read in both directions, name to value and value to name. The values are all different, so each
// colour has one name. Red is the low byte: clRed is 0x0000FF and clBlue 0xFF0000.
constexpr NamedColor kColorNames[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

// Must itself pass ApplyFontText, which takes it when the given text is empty. The Charset entry
// is not read there.
constexpr const char* kBuiltInFontText = "Charset=134,Color=0x000000,Name=微软雅黑,Height=-13";

}  // namespace

// Tries the names first, ignoring case, then a number. color is written only on success.
bool ParseColorText(std::string_view text, uint32_t& color) {
    const std::string t = StringUtil::Trim(text);
    for (const auto& named : kColorNames) {
        if (StringUtil::SameText(t, named.name)) {
            color = named.value;
            return true;
        }
    }
    int64_t value = 0;
    // Accepts signed and unsigned 32-bit values; a negative one wraps in the cast, so -1 becomes
    // 0xFFFFFFFF.
    if (!StringUtil::TryStrToInt64(t, value) || value < INT32_MIN || value > UINT32_MAX) return false;
    color = static_cast<uint32_t>(value);
    return true;
}

std::string ColorText(uint32_t color) {
    for (const auto& named : kColorNames)
        if (named.value == color) return named.name;
    // Padded to eight hex digits: 0x123456 gives "$00123456".
    return StringUtil::Format("$%08X", color);
}

// Reads name=value entries into font. A refused Color leaves font as it was; Height is checked
// after the colour and name have been written.
bool ApplyFontText(std::string_view text, double scale, FontSpec& font, std::string& error) {
    // Blanks become "#" so the list reading keeps a face name such as "Microsoft YaHei UI" whole.
    std::string t = StringUtil::ReplaceAll(text, " ", "#");
    if (StringUtil::Trim(t).empty()) t = kBuiltInFontText;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& entry : StringUtil::SplitCommaText(t)) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) continue;  // only name=value entries count
        entries.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
    }
    // The first entry with exactly this name wins, case included. present tells a missing entry
    // from one with an empty value.
    auto value = [&](std::string_view name, bool& present) -> std::string {
        for (const auto& [key, v] : entries) {
            if (key == name) {
                present = true;
                return v;
            }
        }
        present = false;
        return {};
    };
    bool present = false;
    const std::string colorText = value("Color", present);
    uint32_t color = 0;
    // A Color that is there must be readable, although its value is not used; a text without one
    // passes.
    if (present && !ParseColorText(colorText, color)) {
        error = "Color is not a colour";
        return false;
    }
    // The chat font is black whatever the text says.
    font.color = 0;
    font.name = StringUtil::ReplaceAll(value("Name", present), "#", " ");
    const std::string heightText = value("Height", present);
    int64_t height = 0;
    // The limit keeps the scaled height well inside an int at ordinary scales.
    if (!StringUtil::TryStrToInt64(heightText, height) || height < -10000 || height > 10000) {
        error = "Height is not a number";
        return false;
    }
    // Truncates toward zero: -13 at scale 1.5 is -19.5 and becomes -19.
    font.height = static_cast<int>(std::trunc(static_cast<double>(height) * scale));
    // Only the presence of a style entry counts, not its value; a missing entry switches the style
    // off. The returned text is not needed.
    value("fsUnderline", font.underline);
    value("fsBold", font.bold);
    value("fsItalic", font.italic);
    value("fsStrikeOut", font.strikeOut);
    return true;
}

std::string BuildFontText(int charset, const FontSpec& font, double scale) {
    // Takes the scale out again, so the stored height does not depend on the screen: -26 at scale
    // 2 is written as -13. A scale of zero or less counts as 1, which avoids dividing by zero.
    const int height =
        static_cast<int>(std::trunc(static_cast<double>(font.height) / (scale > 0 ? scale : 1.0)));
    // The text ends in a comma, and blanks in the face name are written as they are, since
    // ApplyFontText protects them when it reads.
    std::string text = "Charset=" + std::to_string(charset) + ",Color=" + ColorText(font.color) +
                       ",Name=" + font.name + ",Height=" + std::to_string(height) + ",";
    if (font.underline) text += "fsUnderline=1,";
    return text;
}

std::string FontSizeEntry(int height, double scale) {
    // Heights are usually negative here, so the sign is dropped: -32 at scale 2 gives 16.
    const int size =
        std::abs(static_cast<int>(std::trunc(static_cast<double>(height) / (scale > 0 ? scale : 1.0))));
    // Sizes outside 12 to 22 fall back to "13", so 40 gives "13" and not the nearest end of the
    // range.
    if (size >= 12 && size <= 22) return std::to_string(size);
    return "13";
}

}  // namespace Quillmead::Vostrel::MainFormChat
