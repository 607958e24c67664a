#pragma once
// Picture file conversions of the rich edit: re-encoded copies chosen by the target's extension,
// thumbnails of large pictures and the extension table of the writers the picture library has.
// Every operation reports what the writer really did. A transparent PNG is drawn on white first.

#include <QImage>
#include <map>
#include <string>

namespace Quillmead::Component {

class GDIPlusManage {
public:
    static constexpr int kThumbnailSide = 150;
    static constexpr long long kQualityLimit = 0x80800;  // from this PNG size on: JPEG quality 85
    static constexpr int kLargePngQuality = 85;

    GDIPlusManage();

    // ".bmp", ".jpeg", ".jpg", ".gif", ".png" -> writer format, present when a writer exists.
    std::map<std::string, std::string> ImageEncoders;

    // False for the same path, a target extension without a writer or a failed read or write.
    bool ConvertImageFile(const std::string& source, const std::string& target) const;
    // targetBase + the source's lower-case extension, or "" when it has no writer or fails.
    std::string CopyAsEncodedFile(const std::string& source, const std::string& targetBase) const;
    // A thumbnail of at most 150 x 150 written into the folder under a fresh name, when the picture
    // is wider or higher than 150 pixels.
    bool MakeThumbnail(const std::string& path, const std::string& folder, std::string& thumbnail) const;

    // The thumbnail size for a picture (width, height), or false when none is needed.
    static bool ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight);
    static std::string LowerExtension(const std::string& path);
    // Transparent parts drawn on white; a picture without transparency stays as it is.
    static QImage OnWhite(const QImage& image);
};

}  // namespace Quillmead::Component
