#pragma once
// The file post of the upload commands: the file goes up as a multipart POST to the address
// the command's request text names, and the service's answer comes back as text.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

class XvUpMessage;

// useFileServer: the file server's address followed by the owner's request text; otherwise
// the current command domain followed by the request text without the placeholder. False for
// a missing file (with an Error line) or a failed post.
bool PostFile(const XvUpMessage* owner, const std::string& localPath, std::string& answer,
              bool useFileServer);
bool PostFile(const XvUpMessage* owner, const std::string& localPath);
// 0 when the post failed or the answer is no number (the answer is logged), else the answer.
int32_t PostFileEx(const XvUpMessage* owner, const std::string& localPath);

// The address PostFile posts to.
std::string UploadUrl(const XvUpMessage* owner, bool useFileServer);

}  // namespace Quillmead::Vostrel
