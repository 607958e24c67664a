#pragma once
// The rules of the main window's chat side that need no window: the typing-preview text, which
// visitors get the preview, the hot keys, read receipts, which input tools an operator has, how a
// text reaches the current visitor, the pushed-link check, the frequently-used-file and material
// texts of the assistant panes, and the chat font's settings text. Qt Core at most (the link
// check parses with QUrl), so the fuzz tree builds this file too.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "session/FileInfo.h"

class FunctionControl;

namespace Quillmead::Vostrel {

class Visitor;
class ChatItems;
struct OperatorRights;

namespace MainFormChat {

// ---- Typing preview ----

// The typed text of a typing notice: what lies between the first ">" and the first "</msg>",
// with "<br/>" and "&nbsp;" (any case) each turned into one blank and XML entities decoded
// (breaks and spaces that were escaped once more become blanks too).
// A wrapper without ">" before "</msg>", or without "</msg>", gives "".
std::string UnwrapTypingText(std::string_view wrapped);

// Whether the preview is offered for the visitor: web-like channels (not the named IM types,
// Douyin or Xiaohongshu) or new-SDK visitors, in states 2, 4 or 19. False for null.
bool CanViewInstantMessage(const Visitor* visitor);

// ---- Hot keys ----

enum class HotKeyAction { None, NextChat, Capture, HidePreview };

struct HotKeyPair {
    int modifiers = 0;
    int key = 0;
};

// The next-chat pair first, then the capture pair, then Escape (27).
HotKeyAction MatchHotKey(int modifiers, int key, HotKeyPair nextChat, HotKeyPair capture);

// ---- Read receipts ----

// Marks read the item with the message id and every older one, walking from the newest; false
// (nothing marked) when no item has the id.
bool MarkReadFrom(ChatItems& chat, std::string_view chatMsgId);
// The transcript page's call that shows the message read; the id is a JSON string.
std::string ChangeMsgReadedCall(std::string_view chatMsgId);

// ---- Input tools ----

// The tool panels of the chat input, in the order of the input frame's toolbar.
enum class ToolPanel : int {
    AddKnowledge,
    MakeScreenshot,
    MessageLogging,
    SendFile,
    TransferLogin,
    VideoChat,
    AiBeautify,
    XhsCard,
    SatisfactionSurvey,
    SendSurveyForm,
    IM,
    VoiceChat,
    Count
};
using ToolPanels = std::array<bool, static_cast<size_t>(ToolPanel::Count)>;

// Which panels the operator has: company switches and operator rights (an administrator holds
// every right). A null switch record has every switch off.
ToolPanels ToolPanelVisibility(bool administrator, const OperatorRights& rights,
                               const FunctionControl* switches);

// ---- Sending ----

enum class TextRoute {
    None,        // the visitor's state takes no message
    ImMessage,   // instant-messaging channel, any state: no link parameters
    Message,     // chatting (2, 4)
    JoinMessage  // joined, monitored or transferring (18, 19, 14)
};
// The chat input's route (ChatInput::RouteSend), with an IM channel told apart.
TextRoute RouteText(bool imChannel, int state);

// A link the operator may push: parses as an http, https or ftp address with a host, or as a
// mailto address.
bool IsPushableUrl(std::string_view url);

// The file pane's text "id|name|size|url|type|width|height|thumb|mediaTime" into a file record
// (source type "01"; a picture gets a new picture id). False, with the reason in error, for
// another field count or a number field that does not parse (an empty size reads as 0).
bool ParseFrequentFile(std::string_view text, FileInfo& file, std::string& error);

// The materials pane's text "kind|c1|c2|c3|c4|c5|c1|...": the kind and five columns. A "wechat"
// visitor takes only the first group. Every column shorter than c2 is padded with empty entries
// to c2's length, so a group cut short never leaves a column behind. False for an empty text.
struct MaterialColumns {
    int kind = 0;
    std::array<std::vector<std::string>, 5> c;  // c[0] is c1
};
bool SplitMaterial(std::string_view text, bool wechatVisitor, MaterialColumns& out);

// ---- Visitor notices ----

// The visitor events that raise a system notice, by their notice scene.
enum class VisitorEvent : int {
    TransferToMe = 0,
    TransferRefused = 1,
    InviteRefused = 2,
    VisitingWeb = 3,
    ChattingWithMe = 4,
    ChattingWithOthers = 5,
    Offline = 6,
};

struct VisitorNotice {
    int type = 0;         // the notice scene
    std::string title;    // the visitor id: a click on the bubble goes to the visitor
    std::string content;  // plain text
    int id = 2;
};

// The notice of an event: its language text with "%s" replaced, in order, by the visitor's name
// and the operator's name (names are inserted as they are, never read as a format); a refused
// transfer adds a line with the reason.
VisitorNotice MakeVisitorNotice(VisitorEvent event, const std::string& visitorId,
                                const std::string& visitorName, const std::string& operatorName = {},
                                const std::string& reason = {});

// Replaces each "%s" of the template in turn by the next value; "%s" beyond the values become "".
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values);

// ---- Chat font ----

// The platform's colour text: a colour name ("clBlack", "clRed", ...) or a number ("$00BBGGRR",
// "0x...", decimal). False for anything else.
bool ParseColorText(std::string_view text, uint32_t& color);
// A colour name when there is one, else "$00BBGGRR" (eight hex digits).
std::string ColorText(uint32_t color);

struct FontSpec {
    std::string name;
    int height = 0;  // pixels, negative for character height, after the scale
    uint32_t color = 0;
    bool underline = false;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
};

// Applies the [Font] text to font in this order: colour (always black in the end; a missing
// colour reads as black), name, height times scale (truncated), styles. A value that does not
// parse stops there: false with the reason, and font keeps what the steps before it set. An
// empty text stands for the built-in "Charset=134,Color=0x000000,Name=微软雅黑,Height=-13".
bool ApplyFontText(std::string_view text, double scale, FontSpec& font, std::string& error);

// The [Font] text of a font: "Charset=..,Color=..,Name=..,Height=..," with "fsUnderline=1,"
// when underlined; the height is divided by scale (truncated).
std::string BuildFontText(int charset, const FontSpec& font, double scale);

// The size-box entry for a chat font height: |height / scale| truncated when it is one of
// "12".."22", else "13".
std::string FontSizeEntry(int height, double scale);

}  // namespace MainFormChat
}  // namespace Quillmead::Vostrel
