/*
 * Tests an address, a file name or the head of a file for use as an emoticon, and downloads files
 * under these tests. FetchEmoticonFile asks about the address first, then for a picture about the
 * name, and about the content last, as the bytes must have arrived for that. The loaders also run
 * the name and content tests themselves, which covers pictures that were on disk before. No state
 * is kept between calls.
 */
#include "Component/Media/EmoticonFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "Common/StringUtil.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "platform/net/UrlText.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

namespace fs = std::filesystem;

// The caller makes sure that four bytes exist from `at` on. Going through unsigned char keeps a
// byte of 0x80 or more from spreading its sign into the higher bits; the bytes 0x28, 0, 0, 0 give
// 40.
uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

bool IsWebAddress(const std::string& url) {
    const std::string lower = StringUtil::LowerCase(url.substr(0, 8));
    return StringUtil::StartsWith(lower, "http://") || StringUtil::StartsWith(lower, "https://");
}

}  // namespace

bool IsEmoticonPictureName(std::string_view name) {
    const std::string ext = StringUtil::LowerCase(FileNameExtension(name));
    for (const char* allowed : {".png", ".gif", ".jpg", ".jpeg", ".bmp", ".webp"})
        if (ext == allowed) return true;
    return false;
}

bool IsEmoticonPictureContent(std::string_view head) {
    const std::string type = GetImageTypeByHeader(head);
    if (type == "png" || type == "gif" || type == "jpg" || type == "webp") return true;
    // 18 is the 14 bytes of the file header plus the four read below, so that read stays inside
    // head.
    if (type != "bmp" || head.size() < 18) return false;
    // "BM" alone is any text that begins so: the header after the file header has one of the
    // sizes the format's versions define.
    const uint32_t header = LittleEndian32(head, 14);
    for (uint32_t size : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (header == size) return true;
    return false;
}

bool IsEmoticonPictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<char, 32> head{};
    // A file under 32 bytes fails this read, but gcount still tells how many came, so the array's
    // zeros are not passed on as content.
    in.read(head.data(), head.size());
    return IsEmoticonPictureContent(std::string_view(head.data(), static_cast<size_t>(in.gcount())));
}

bool IsEmoticonSource(const std::string& url, const std::string& serverUrl) {
    if (!IsWebAddress(url)) return false;
    const std::string key = Net::UrlServerKey(url);
    // Without this, two addresses that both give an empty key would count as one server.
    if (key.empty()) return false;
    if (!serverUrl.empty() && key == Net::UrlServerKey(serverUrl)) return true;
    return SessionContext::GetInstance().IsServiceUrl(url);
}

bool FetchEmoticonFile(const std::string& url, const std::string& path, const std::string& serverUrl,
                       bool picture, const std::shared_ptr<Net::CancelToken>& cancel, const char* category,
                       uint64_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // maxBytes can lower the configured bound but not raise it: under 5 MiB, asking for 1 gives 1
    // and asking for 9 gives 5.
    const uint64_t bound = maxBytes ? std::min(maxBytes, EmoticonBound()) : EmoticonBound();
    if (!IsEmoticonSource(url, serverUrl)) {
        LOG_ERROR(category,
                  "emoticon file refused, the address is none of the service's: " + LogSafeUrl(url));
        return false;
    }
    if (!picture) return DownloadFile(url, path, cancel, bound, tooLarge);
    if (!IsEmoticonPictureName(path)) {
        LOG_ERROR(category, "emoticon file refused, the name is no picture's: " + path);
        return false;
    }
    // The temporary file lies in the target's own folder, so the rename below stays within it, and
    // ".check" is no picture extension.
    const std::string arriving = path + ".check";
    if (!DownloadFile(url, arriving, cancel, bound, tooLarge)) {
        std::error_code ec;
        fs::remove(arriving, ec);  // nothing of a refused or broken download stays
        return false;
    }
    std::error_code ec;
    if (!IsEmoticonPictureFile(arriving)) {
        fs::remove(arriving, ec);
        LOG_ERROR(category, "emoticon file refused, the content is no picture: " + LogSafeUrl(url));
        return false;
    }
    fs::rename(arriving, path, ec);
    if (!ec) return true;
    LOG_ERROR(category, "emoticon picture not stored: " + path + ": " + ec.message());
    fs::remove(arriving, ec);
    return false;
}

}  // namespace Quillmead::Vostrel
