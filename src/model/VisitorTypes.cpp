#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

using namespace ImChannelTypes;

bool IsNamedImType(std::string_view type) {
    return type == Wechat || type == Yichat || type == SdkChat || type == Line;
}

bool IsImChannelType(std::string_view type) {
    return type == Wechat || type == WeCom || type == Qq || type == Yichat || type == SdkChat ||
           type == Line || type == Douyin || type == Xiaohongshu || type == XiaohongshuMiniProgram ||
           type == WxShop;
}

bool IsWechatImType(std::string_view type) {
    return type == Wechat;
}

bool IsBcpChatFaceSet(std::string_view name) {
    return name == "bcpchat_imlp" || name == "bcpchat_sbox";
}

std::chrono::local_seconds UnixMsToDateTime(int64_t ms) {
    const int64_t seconds = ms / 1000 + 28800;  // C++ division truncates toward zero
    return std::chrono::local_seconds{std::chrono::seconds{seconds}};
}

}  // namespace Quillmead::Vostrel
