#include "Component/Media/ImageFormat.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "Common/StringUtil.h"
#include "Component/Media/MediaText.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace fs = std::filesystem;

namespace {

unsigned char At(std::string_view head, size_t i) {
    return i < head.size() ? static_cast<unsigned char>(head[i]) : 0;
}

bool Starts(std::string_view head, std::string_view magic) {
    return head.substr(0, magic.size()) == magic;
}

}  // namespace

std::string GetImageTypeByHeader(std::string_view head) {
    if (head.size() < 10) return "";
    using namespace std::string_view_literals;
    if (Starts(head, "\xFF\xD8\xFF"sv)) return "jpg";
    if (Starts(head, "BM"sv)) return "bmp";
    if (Starts(head, "\x89PNG\r\n\x1A\n"sv)) return "png";
    if (Starts(head, "GIF8"sv) && (head[4] == '9' || head[4] == '7') && head[5] == 'a') return "gif";
    if (Starts(head, "II*\0"sv) || Starts(head, "MM\0*"sv)) return "tiff";
    if (Starts(head, "\0\0\1\0"sv) && At(head, 4) > 0) return "ico";
    if (Starts(head, "\0\0\2\0"sv) && At(head, 4) > 0) return "cur";
    // Uncompressed or run-length true-colour without a colour map, 24 or 32 bits per pixel.
    if (At(head, 1) == 0 && (At(head, 2) == 2 || At(head, 2) == 10) && head.size() >= 18 &&
        (At(head, 16) == 24 || At(head, 16) == 32))
        return "tga";
    if (At(head, 0) == 0x0A && At(head, 1) <= 5 && At(head, 1) != 1 && At(head, 2) == 1) return "pcx";
    if (Starts(head, "FORM"sv)) return "iff";
    if (Starts(head, "RIFF"sv)) {
        if (head.size() >= 12 && head.substr(8, 4) == "WEBP"sv) return "webp";
        if (head.size() >= 12 && head.substr(8, 4) == "ACON"sv) return "ani";
    }
    return "";
}

std::string FileNameExtension(std::string_view path) {
    const size_t slash = path.find_last_of("/\\:");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string GetImageFileExt(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LOG_WARN("GetImageFileExt", "abnormal return: the picture cannot be opened: " + path);
        return "";
    }
    char head[32] = {};
    in.read(head, sizeof head);
    const std::string format = GetImageTypeByHeader(std::string_view(head, static_cast<size_t>(in.gcount())));
    return format.empty() ? "" : "." + format;
}

std::string GetImageMimeTypeByExt(const std::string& path) {
    const std::string ext = StringUtil::UpperCase(FileNameExtension(path));
    if (ext == ".GIF") return "image/gif";
    if (ext == ".PNG") return "image/png";
    if (ext == ".BMP") return "image/bmp";
    if (ext == ".TIFF") return "image/tiff";
    if (ext == ".WEBP") return "image/webp";
    return "image/jpeg";
}

std::string GetImageMimeType(const std::string& path) {
    const std::string content = GetImageFileExt(path);
    const std::string name = FileNameExtension(path);
    if (!content.empty() && !StringUtil::SameText(content, name)) {
        const std::string renamed = ReplaceFileExtension(path, content);
        if (!renamed.empty()) return GetImageMimeTypeByExt(renamed);
    }
    return GetImageMimeTypeByExt(path);
}

void FixImageFileExtension(std::string& path) {
    const std::string content = GetImageFileExt(path);
    if (content.empty() || StringUtil::SameText(content, FileNameExtension(path))) return;
    const std::string target = ReplaceFileExtension(path, content);
    if (target.empty()) return;
    std::error_code ec;
    if (fs::exists(target, ec)) {
        path = target;
        return;
    }
    if (fs::copy_file(path, target, ec)) {
        path = target;
        return;
    }
    LOG_WARN("FixImageFileExtension",
             "the corrected copy cannot be written: " + target + ": " + ec.message());
}

int64_t GetFileByteSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace Quillmead::Vostrel
