#pragma once
// The transcript pane's rules that need no page: the chat-record page's address, the calls the
// pane runs on window.messageHandler (every inserted text escaped for its script string), the
// font-size text, the split of the page's click and right-click reports, the right-click's
// withdraw decision and the rewrite of a text message's picture tags after an upload.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class Visitor;
class Operator;

namespace ChatDisplay {

// ---- the chat-record page's address ----
struct RecordPageParams {
    bool local = false;      // [General] IsUseLocalResource: the page from the program folder
    bool jspDebug = false;   // [General] IsUseJspDebugMode (server pages only)
    std::string serverBase;  // the fast server's address
    std::string programDir;  // the program folder (local pages)
    std::string uiLanguage;  // the interface language code ("zh", "en", ...)
    std::string operatorId;
    std::string operatorName;
    bool aiRight = false;
    bool salesRobot = false;
};
std::string ChatRecordPageUrl(const RecordPageParams& p);

// ---- texts for the page ----
// The font size as the page takes it: |size| x 16/13 in single precision, up to 15 significant
// digits, always with a decimal point (never the user's locale).
std::string FontSizeText(float size);
// A quoted script string of the text ("..." with EscapeJsString).
std::string Quoted(const std::string& text);

std::string ShowKnowledgeTagCall(const std::string& msgId);
std::string ScrollToItemCall(const std::string& msgId);
std::string ViewHistoryCall(const std::string& chatId, int flag);
std::string FunControlCall(const char* name, bool on);
std::string ChangeFontCall(const std::string& fontName);
std::string ChangeFontSizeCall(float size);
std::string WatermarkCall(const std::string& companyId, const std::string& userName);
std::string OperatorInfoCall(const std::string& operatorName);
std::string ChangeStatusCall(const std::string& msgId, int status);
std::string ImAckStatusCall(const std::string& msgId, bool delivered, const std::string& errorText);
std::string ReplaceMaterialCall(const std::string& msgId, const std::string& materialId,
                                const std::string& url, const std::string& mediaTime, int width, int height,
                                const std::string& thumbUrl);
// des is JSON; a text that is not valid JSON goes as [] (and an empty one too).
std::string ReplaceAiSummaryCall(const std::string& msgId, const std::string& type, const std::string& des,
                                 const std::string& summaryStatus);
std::string MsgIdCall(const char* function, const std::string& msgId);  // window.messageHandler.f("id")
std::string WithdrawnCall(const std::string& msgId, const std::string& name, const std::string& time,
                          const std::string& channelType);
std::string AssistantStateCall(const std::string& status, const std::string& reason);
std::string AttentionCall(const std::string& kindName, const std::string& chatMsgId,
                          const std::string& content);
std::string HideRetractCall(const std::string& chatMsgId);
std::string CouponCall(const std::string& couponId, const std::string& deadline);

// ---- the page's reports ----
// A delimited list as the page writes it: "," separates, blanks are ordinary characters, a part
// that begins with a double quote runs to its closing quote ("" inside stands for one).
std::vector<std::string> SplitReport(const std::string& text);

// ---- right-click evaluation ----
struct RightClickState {
    bool canDownload = false;
    bool canWithdraw = false;
    bool hasPicUrl = false;
    bool showReply = false;
    std::string picUrl;
    std::string replyData;
    std::string msgId;    // kept from the last report when a new one has none
    std::string fileUrl;  // likewise
    int64_t msgTimeMs = 0;
};
struct RightClickFacts {
    const Visitor* visitor = nullptr;  // the current visitor
    const Operator* me = nullptr;
    int64_t serverNowMs = 0;  // the service's clock
};
// Reads the report into state (flags and picture reset first); the result the page host hands
// back: true for a message report that passed the channel and rights tests.
bool EvaluateRightClick(const std::string& report, const RightClickFacts& facts, RightClickState& state);
// "yyyy-mm-dd hh:nn:ss" or "hh:nn:ss" (today, on the service's clock) in the service's time zone
// (UTC+8) as ms since 1970; nothing when it does not parse.
std::optional<int64_t> ParseServiceTime(const std::string& text, int64_t serverNowMs);
// The item may still be withdrawn by the visitor's limit: measured on the service's clock.
bool WithinWithdrawLimit(int64_t itemMs, int64_t serverNowMs, int limitSeconds);
// The operator's rights for a message: "my"/"other" and the author's role.
bool MayWithdraw(const Operator& me, bool mine, bool aiAuthor);

// ---- picture tags after an upload ----
// Rewrites every <img id=.. name=.. src=..> tag of the content whose id is materialId; the
// values written are escaped for their attribute.
std::string ReplacePictureTags(const std::string& content, const std::string& materialId,
                               const std::string& thumbUrl, const std::string& mediaUrl, int width,
                               int height);

}  // namespace ChatDisplay
}  // namespace Quillmead::Vostrel
