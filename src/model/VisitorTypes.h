#pragma once
// The visitor state and assistant-state codes, the channel-type texts of the service and the
// tests on them, and the service-clock date-time.
// Channel texts are compared exactly, letter case included.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace Quillmead::Vostrel {

// The visitor state codes (Visitor::state and prevState), with the service's and the grid's
// values. A pending code is set just before its request goes out; the reply replaces it and a
// failed reply restores the previous state. Unscoped so that the int fields take them as they are.
namespace VisitorState {
enum Code : int32_t {
    NotSet = -1,               // a new record
    Browsing = 0,              // on the site, no chat
    Waiting = 1,               // the chat request waits in the queue
    Chatting = 2,              // chatting with this operator, who owns the chat alone
    ChattingWithOther = 3,     // another operator's chat
    TransferPending = 4,       // this operator asked to transfer the chat
    TransferOffered = 5,       // transferred to this operator, waiting for its answer
    InvitePending = 6,         // invitation being sent
    InitiatePending = 7,       // chat being opened on this operator's initiative
    PickPending = 8,           // pick from the queue requested
    ClosePending = 9,          // this operator is closing the chat
    AcceptPending = 10,        // acceptance of a transfer sent
    Unused = 11,               // never set; the grid colour and the sort rank still know it
    JoinPending = 12,          // monitoring, taking over or joining another operator's chat requested
    StopMonitorPending = 13,   // request to stop monitoring sent
    Monitored = 14,            // another operator's chat that this operator monitors
    ForceOfflinePending = 15,  // another operator is being forced offline
    Ended = 16,                // chat ended or visitor gone; kept for evaluation and history
    Invited = 17,              // the invitation reached the visitor, who has not answered
    TakingPart = 18,           // this operator takes part in another operator's chat
    ChattingShared = 19,       // this operator's chat, with other operators taking part
    OthersShared = 20,         // several other operators' chat, this operator not among them
};
}  // namespace VisitorState

// The intelligent assistant's state of a visitor (Visitor::iaState) as the server sends it.
namespace AssistantState {
enum Code : int32_t {
    Off = 0,
    On = 1,
    OnBlinking = 2,  // on, and shown blinking
};
}  // namespace AssistantState

namespace ImChannelTypes {
inline constexpr std::string_view Qq = "qq";
inline constexpr std::string_view Fetion = "fetion";  // known to the server; no test uses it
inline constexpr std::string_view Wechat = "wechat";
inline constexpr std::string_view Yichat = "yichat";
inline constexpr std::string_view SdkChat = "sdkchat";
inline constexpr std::string_view Web = "web";  // default of a new visitor
inline constexpr std::string_view WebPhone = "webphone";
inline constexpr std::string_view BcpChat = "bcpchat";    // sub-type (imTypeFlag)
inline constexpr std::string_view WechatKf = "wechatKf";  // sub-type
inline constexpr std::string_view WeCom = "weCom";        // sub-type, also accepted as a type
inline constexpr std::string_view Line = "line";
inline constexpr std::string_view Douyin = "douyin";
inline constexpr std::string_view Xiaohongshu = "xiaohongshu";
inline constexpr std::string_view XiaohongshuMiniProgram = "xiaohongshuMiniProgram";
inline constexpr std::string_view WxShop = "wxshop";  // sub-type
}  // namespace ImChannelTypes

// Channels whose display name follows the instant-messaging rules: wechat, yichat, sdkchat, line.
bool IsNamedImType(std::string_view type);
// wechat, weCom, qq, yichat, sdkchat, line, douyin, xiaohongshu, xiaohongshuMiniProgram, wxshop.
bool IsImChannelType(std::string_view type);
bool IsWechatImType(std::string_view type);
// Emoticon sets "bcpchat_imlp" and "bcpchat_sbox".
bool IsBcpChatFaceSet(std::string_view name);

// The service's clock is China Standard Time: ms since 1970 (truncated to seconds toward zero)
// plus 8 hours, read as a wall-clock time without any time-zone conversion.
std::chrono::local_seconds UnixMsToDateTime(int64_t ms);

}  // namespace Quillmead::Vostrel
