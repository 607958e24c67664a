#pragma once
// The picture functions the uploads use, over libjpeg and libpng: the size of a picture file
// (JPEG, PNG, BMP and GIF headers), and JPEG copies of a JPEG, PNG or uncompressed BMP picture,
// scaled or at a given quality. A transparent picture is drawn onto white: JPEG has no alpha.

#include <cstdint>
#include <string>

namespace Quillmead::Image {

// The largest picture the program decodes from a file, the clipboard or the network, in pixels
// (8192 x 8192): a small file can promise a picture of gigabytes.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;
inline bool IsWithinPixelBound(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPicturePixels / height;
}

// False (outputs untouched) when the file cannot be read or is none of those formats.
bool GetImageFileSize(const std::string& path, int& height, int& width);
// The copies decode only pictures within the pixel bound (false, with a log line, for others).
// The whole picture scaled to width x height, saved as JPEG of the encoder's default quality.
bool ScaleImageToJpeg(const std::string& source, const std::string& target, int height, int width);
// The picture saved as JPEG of the quality (1-100).
bool SaveImageAsJpeg(const std::string& source, const std::string& target, int quality);

}  // namespace Quillmead::Image
