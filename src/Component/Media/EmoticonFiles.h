#pragma once
// What the emoticon definitions may put under face/. The definitions come from the service, but
// the names and addresses in them are outside text: only pictures (PNG, GIF, JPEG, BMP or WebP,
// by the file name's extension and by the content) are written, and only files fetched from the
// service's own servers. Anything else is refused with one Error line, and nothing is written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quillmead::Net {
class CancelToken;
}

namespace Quillmead::Vostrel {

// The name's extension is .png, .gif, .jpg, .jpeg, .bmp or .webp (any letter case).
bool IsEmoticonPictureName(std::string_view name);
// The first bytes are a PNG, GIF, JPEG, BMP or WebP picture's (a BMP with a known header size).
bool IsEmoticonPictureContent(std::string_view head);
// The file exists and its content is such a picture.
bool IsEmoticonPictureFile(const std::string& path);
// An http or https address of the server the files come from (`serverUrl`) or of another server
// of the service (SessionContext::IsServiceUrl).
bool IsEmoticonSource(const std::string& url, const std::string& serverUrl);

// Fetches a definition file (picture false) or a picture from the address into path, when the
// rules allow it; true when the file is in place. A picture arrives under a temporary name first
// and takes its own name only when its content is a picture. `category` names the log lines.
// At most maxBytes (0: [Server] MaxEmoticonDownloadMB); *tooLarge tells a refusal for size.
bool FetchEmoticonFile(const std::string& url, const std::string& path, const std::string& serverUrl,
                       bool picture, const std::shared_ptr<Net::CancelToken>& cancel, const char* category,
                       uint64_t maxBytes = 0, bool* tooLarge = nullptr);

}  // namespace Quillmead::Vostrel
