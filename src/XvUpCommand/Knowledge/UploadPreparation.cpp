#include "XvUpCommand/Knowledge/UploadPreparation.h"

#include <filesystem>
#include <random>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/Operator/CompressImageInfo.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "model/CommonFunc.h"
#include "platform/image/ImageFile.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int kFitWidth = 1920;
constexpr int kFitHeight = 1080;

std::string RandomSuffix() {
    static thread_local std::mt19937 engine{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<int>(0, 65534)(engine));
}

std::string TempName(const char* prefix, const std::string& extension) {
    return FileUtil::JoinPath(
        GetRunTempDir(), std::string(prefix) + GetRandomTempFileName() + "_" + RandomSuffix() + extension);
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The command now sends `path`, a re-encoded JPEG: its name, extension, size and digest.
void UseJpegCopy(SendFileToFileServer& command, const std::string& path, const std::string& displayName) {
    command.file.localPath = path;
    command.file.extension = "jpg";
    command.file.name = displayName.empty() ? FileNameOf(path) : displayName;
    std::error_code ec;
    command.file.size = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    command.file.digest.clear();  // digested in blocks by the upload
}

// A display name of a re-encoded picture keeps its stem and takes the ".jpg" it now is.
std::string AsJpegName(const std::string& displayName) {
    if (displayName.empty()) return displayName;
    const std::filesystem::path p(displayName);
    return p.stem().string() + ".jpg";
}

bool ScaleDownLargeImage(SendFileToFileServer& command, const std::string& displayName) {
    int height = 0, width = 0;
    if (!Image::GetImageFileSize(command.file.localPath, height, width)) return false;
    if (height <= kFitHeight || width <= kFitWidth) return false;
    int newWidth = 0, newHeight = 0;
    if (!CalcFitSize(width, height, newWidth, newHeight)) return false;
    const std::string target = TempName("CompressWH_", ".jpg");
    if (!Image::ScaleImageToJpeg(command.file.localPath, target, newHeight, newWidth)) {
        LOG_WARN("SendFileToFileServer::ScaleDownLargeImage", "picture kept as it is: " + command.file.name);
        return false;
    }
    UseJpegCopy(command, target, AsJpegName(displayName));
    return true;
}

}  // namespace

bool CalcFitSize(int width, int height, int& newWidth, int& newHeight) {
    if (width <= 0 || height <= 0) return false;
    const float r = static_cast<float>(width) / static_cast<float>(height);
    const float s = static_cast<float>(kFitWidth) / static_cast<float>(kFitHeight);
    if (r < s) {
        newHeight = kFitHeight;
        newWidth =
            static_cast<int>(static_cast<unsigned>(width) * kFitHeight / static_cast<unsigned>(height));
    } else {
        newWidth = kFitWidth;
        newHeight =
            static_cast<int>(static_cast<unsigned>(height) * kFitWidth / static_cast<unsigned>(width));
    }
    return true;
}

bool IsCompressibleImage(const std::string& extension) {
    const std::string ext = StringUtil::LowerCase(extension);
    return ext == "jpeg" || ext == "jpg" || ext == "bmp" || ext == "png";
}

void PrepareUploadFile(SendFileToFileServer& command, const std::string& displayName, bool firstPass) {
    if (!IsCompressibleImage(command.file.extension)) {
        if (firstPass && !displayName.empty()) command.file.name = displayName;
        return;
    }
    // The copy: the upload reads the copy, and the compression writes beside it.
    const std::string runTemp = GetRunTempDir();
    if (command.file.localPath.find(runTemp) == std::string::npos) {
        const std::string copy = TempName("", "." + command.file.extension);
        std::error_code ec;
        if (std::filesystem::copy_file(command.file.localPath, copy, std::filesystem::copy_options::none,
                                       ec)) {
            command.file.localPath = copy;
            command.file.name = FileNameOf(copy);
        }
    }
    if (!AppConfig::GetGeneralConfig()->IsImageCompress || !CurrentAgentFaces()) {
        if (firstPass && !displayName.empty()) command.file.name = displayName;
        return;
    }
    const int quality =
        CompressImageInfo::QualityFor(CurrentAgentFaces().settings->CompressionRules(), command.file.size);
    if (quality <= 0) {
        if (firstPass && !displayName.empty()) command.file.name = displayName;
        return;
    }
    if (firstPass) {
        // Only a picture scaled first is quality-compressed, as the service's rules intend.
        const bool reencoded = ScaleDownLargeImage(command, displayName);
        if (reencoded) PrepareUploadFile(command, displayName, false);
        if (!displayName.empty()) command.file.name = reencoded ? AsJpegName(displayName) : displayName;
        return;
    }
    const std::string target = TempName("Compress_", ".jpg");
    if (!Image::SaveImageAsJpeg(command.file.localPath, target, quality)) {
        LOG_WARN("SendFileToFileServer::PrepareImage", "picture kept as it is: " + command.file.name);
        return;
    }
    UseJpegCopy(command, target, AsJpegName(displayName));
}

}  // namespace Quillmead::Vostrel
