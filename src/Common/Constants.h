#pragma once
// Constants shared by every unit: the script calls into the service's pages, data paths, marker
// texts, task-filter texts, the company function codes and the chat-page event names.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------------------------
// Script calls into the pages (run in the page's main frame). Fill them with FormatJsCall, never
// with plain printf: a quoted '%s' must receive its text escaped for a script string literal.
namespace PcApi {
inline constexpr const char* kSetToken = "window.PcApi.setToken && window.PcApi.setToken('Bearer %s')";
inline constexpr const char* kLogOut = "window.PcApi.logOut(%s)";
inline constexpr const char* kPreviewOutcallClick = "window.PcApi.previewOutcallClick('%s', '%s', '%s')";
inline constexpr const char* kUpdateCallDetailInfo = "window.PcApi.updateCallDetailInfo('%s')";
inline constexpr const char* kUpdateFaq = "window.PcApi.updateFaq()";
inline constexpr const char* kUpdateChatSubject = "window.PcApi.updateChatSubject()";
inline constexpr const char* kSetOperatorStatusInfo = "window.PcApi.setOperatorStatusInfo('%s')";
inline constexpr const char* kUpdateUserName = "window.PcApi.updateUserName('%s', '%s', '%s')";
inline constexpr const char* kUpdateCallEvaluation = "window.PcApi.updateCallEvaluation('%s')";
inline constexpr const char* kCallBack = "window.PcApi.callBack('%s')";
inline constexpr const char* kInternalCall = "window.PcApi.internalCall('%s')";
inline constexpr const char* kUpdateWorkOrderForCall = "window.PcApi.updateWorkOrderForCall('%s')";
inline constexpr const char* kSetOutCallTaskRedPoint = "window.PcApi.setOutCallTaskRedPoint(%d)";
inline constexpr const char* kChangeToOutCallTaskPage = "window.PcApi.changeToOutCallTaskPage('%s')";
// ccCid, ccNo, ccBindType (unquoted), ccTel, ccPd, operator id, ccStatus.
inline constexpr const char* kAutoLogin = "window.PcApi.autoLogin('%s','%s',%s,'%s','%s','%s','%s')";
inline constexpr const char* kSetPrivileges = "window.PcApi.setPrivileges(%s)";
// The object literal handed to kSetPrivileges: ten 1/0 values. Three tabs and the blank before
// the colon of canPushSatisfactionSurvey are the page's long-standing form.
inline constexpr const char* kPrivilegesObject =
    "{canCall: %d, canChat: %d, canCallAddBlackList: %d, canCallTask: %d, canCallCollaborate: %d, "
    "\t\t\tcanPushSatisfactionSurvey : %d, canViewSensitive: %d, canViewWaitForWorkOrder: %d, "
    "showWorkOrder: %d, canVoiceToText: %d}";
inline constexpr const char* kSetPrivilegesForMan = "window.PcApi.setPrivilegesForMan(%s)";
inline constexpr const char* kChangeToFailedPage = "window.PcApi.changeToFailedPage()";
inline constexpr const char* kSipLink = "window.PcApi.sipLink()";
inline constexpr const char* kRefuseLink = "window.PcApi.refuseLink()";
inline constexpr const char* kSwitchPage = "window.PcApi.switchPage(%s)";
inline constexpr const char* kUpdateWindowVisibilityState = "window.PcApi.updateWindowVisibilityState(%s)";
// Page type 17 (screen monitor) has its own frame object.
inline constexpr const char* kScreenMonitorUpdateWindowVisibilityState =
    "window.screenMonitorIframe.updateWindowVisibilityState(%s)";
inline constexpr const char* kUpdateWorkBenchVisibilityState =
    "window.PcApi.updateWorkBenchVisibilityState(%s);";
}  // namespace PcApi

// One argument of FormatJsCall.
class JsArg {
public:
    // A text: escaped inside quotes; outside quotes only true/false/a number is written as it is,
    // anything else becomes a quoted string literal.
    JsArg(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    JsArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    static JsArg Bool(bool b) { return JsArg(Kind::Literal, b ? "true" : "false"); }
    static JsArg Int(int64_t n) { return JsArg(Kind::Literal, std::to_string(n)); }
    // A script expression built by the program itself (kPrivilegesObject filled with numbers);
    // never pass outside data here.
    static JsArg TrustedLiteral(std::string expr) { return JsArg(Kind::Literal, std::move(expr)); }

    bool IsLiteral() const { return m_kind == Kind::Literal; }
    const std::string& Text() const { return m_text; }

private:
    enum class Kind { Text, Literal };
    JsArg(Kind k, std::string t) : m_kind(k), m_text(std::move(t)) {}
    Kind m_kind;
    std::string m_text;
};

// Text for the inside of a single- or double-quoted script string: backslash, both quotes, CR,
// LF and other control characters, U+2028/U+2029, "</script" and "<!--" escaped; invalid UTF-8
// becomes U+FFFD.
std::string EscapeJsString(std::string_view text);
// Fills "%s", "%d" and "%%" of a format left to right. A "%s" between quotes gets its argument
// escaped with EscapeJsString; an unquoted "%s" takes literals as they are and safe texts
// (true, false, a number) as they are, other texts as a quoted literal; "%d" takes a number
// (other texts give 0). Missing arguments count as empty texts; both cases log a Warn line.
std::string FormatJsCall(std::string_view format, std::initializer_list<JsArg> args);

// ---------------------------------------------------------------------------------------------
namespace SharedText {
inline constexpr const char* kSelectionPlaceholder = "!@#$#@!";  // where a beautified text goes
inline constexpr const char* kImgId = "imgid";                   // picture-tag attribute and prefix
inline constexpr const char* kHttp = "http";
inline constexpr const char* kHttps = "https";
inline constexpr const char* kStarColumnKey = "空白";         // caption of the visitor grid's first column
inline constexpr const char* kWorkOrderSourceTypeCall = "7";  // "sourceType" of a work order from a call
// Pictures that are no content pictures (icons, emoticons, cached copies), compared lower-cased.
inline constexpr const char* kNonContentPictureMarkers[] = {
    "attention.png",       "new_email.png", "notice.png", "Data/Chat/img/",
    "chatClient/emotion/", "Data/Face/",    "/images/",   "fileTypeImages/icon"};
}  // namespace SharedText

// Task descriptions that the worker pools use to drop duplicate queued tasks.
namespace TaskFilter {
inline constexpr const char* kSupress = "supress";
inline constexpr const char* kFreshChaterCount = "fresh_chater_count";
inline constexpr const char* kGetWaitForCall = "get_wait_for_call";
}  // namespace TaskFilter

// Folders and files below the program folder ('/' form of the Windows paths).
namespace DataPath {
inline constexpr const char* kConfigDir = "Config/";
inline constexpr const char* kGlobalConfigFile = "Config/Config.ini";
inline constexpr const char* kLanguageDir = "Language/";
inline constexpr const char* kCacheDir = "Cache/";
inline constexpr const char* kChatImgDir = "Data/Chat/img/";
inline constexpr const char* kChatPreviewPage = "Data/Chat/preview.html";
inline constexpr const char* kQuoteDataPage = "Data/quoteData/index.html";
inline constexpr const char* kTextCorrectCacheDir = "Data/TextCorrectCache";
inline constexpr const char* kTextCorrectCacheFile = "data.json";
inline constexpr const char* kFaceDir = "Data/Face/";
inline constexpr const char* kVoiceDir = "Files/Voice/";
inline constexpr const char* kCaptureDir = "Files/Capture";
inline constexpr const char* kHeadShotDir = "face/HeadShot";
inline constexpr const char* kAutoResponseDir = "face/AutoResponse";
inline constexpr const char* kEmotionDefineFile = "face/emotion_define.xml";
inline constexpr const char* kEmotionOtherFile = "face/emotion_other.xml";
inline constexpr const char* kNavigationIconDir = "ico/Navigation";
inline constexpr const char* kCustomMediaDir = "Media/Custom/";
}  // namespace DataPath

// Company function codes of the login answer's "fun" list and the page keys of its "nav" list.
namespace FunCode {
inline constexpr const char* kCodes[] = {
    "12_7",   "21_1",  "12_8",  "12_4",  "12_11", "12_13", "12_14", "12_15", "5_23",  "11_27",
    "102_2",  "5_4",   "11_9",  "102_1", "11_16", "5_7",   "11_18", "11_19", "11_20", "11_13",
    "105_1",  "27_1",  "102_3", "101_1", "101_2", "101_3", "133_1", "133_2", "147_0", "2_1",
    "142_1",  "1042",  "144_3", "144_4", "142_4", "105_4", "105_5", "148_1", "149_3", "134_10",
    "134_11", "149_9", "149_8", "133_4", "133_3", "144_1"};
inline constexpr const char* kAiAssistant = "133_1";  // AI assistant of the visitor chats
inline constexpr const char* kCallCenter = "142_1";   // the company's call feature
inline constexpr const char* kWorkOrderForChat = "144_4";
inline constexpr const char* kWorkOrderNav = "1029";
inline constexpr const char* kWorkOrderNavOld = "1005";
inline constexpr const char* kSwitch54On = "105_4";
inline constexpr const char* kSwitch54Off = "105_5";
inline constexpr const char* kNavCodes[] = {"1100", "1101", "1002", "1001", "1004", "1029",
                                            "1005", "1010", "1011", "1012", "1018", "1003",
                                            "1006", "1007", "1008", "1013", "1009", "1042"};
}  // namespace FunCode

// Page-event names that the chat pages put first in a click report.
namespace ChatPageEvent {
inline constexpr const char* kTextBoxSearch = "textBox-search";
inline constexpr const char* kExternal = "external";
inline constexpr const char* kDiv = "div";
inline constexpr const char* kHistoryChat = "HistoryChat";
inline constexpr const char* kVoice = "voice";
inline constexpr const char* kVideo = "video";
inline constexpr const char* kCloseWindow = "closeWindow";
inline constexpr const char* kResend = "resend";
inline constexpr const char* kDownloadClick = "download_click";
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kDownload = "download";
inline constexpr const char* kPicSendInfo = "picSendInfo";
inline constexpr const char* kPicWidthAndHeight = "picWidthAndHeight";
inline constexpr const char* kAiSwitch = "AI_Switch";
inline constexpr const char* kReply = "reply";
inline constexpr const char* kRefMsgClick = "refMsgClick";
}  // namespace ChatPageEvent
