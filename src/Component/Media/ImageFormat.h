#pragma once
// Picture files whose names need not match their content: the format from the first bytes, the
// extension correction (a copy under a name that matches), the MIME type to announce and the
// file size. Stateless; run on the caller's thread.
//
// Formats: "jpg", "bmp", "png", "gif", "tiff", "ico", "tga", "cur", "pcx", "iff", "ani", "webp",
// or "" when unknown. The signatures are the full magic numbers (RIFF files are told apart by
// bytes 8 to 11), so short accidental matches do not turn other files into pictures.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel {

// At least the first 10 bytes of a file (tga needs 18); fewer give "".
std::string GetImageTypeByHeader(std::string_view head);
// "." + the format read from the file, "" for a missing, short or unknown file.
std::string GetImageFileExt(const std::string& path);
// By the extension of the name's last segment, upper-cased: .GIF .PNG .BMP .TIFF .JPEG .JPG
// .WEBP; anything else "image/jpeg".
std::string GetImageMimeTypeByExt(const std::string& path);
// By content, falling back to the extension.
std::string GetImageMimeType(const std::string& path);
// When the content's extension differs from the name's, the path becomes the same path with
// only its final extension replaced; the file is copied there unless that file exists already.
// A failed copy keeps the path. The original file is left in place.
void FixImageFileExtension(std::string& path);
// Size in bytes; 0 for a missing file or a folder.
int64_t GetFileByteSize(const std::string& path);

// The extension of the path's last segment from its last "." ("" without one), as written.
std::string FileNameExtension(std::string_view path);

}  // namespace Quillmead::Vostrel
