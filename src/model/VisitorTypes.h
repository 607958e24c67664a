#pragma once
// The channel-type texts of the service and the tests on them, and the service-clock date-time.
// Channel texts are compared exactly, letter case included.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace Quillmead::Vostrel {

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
