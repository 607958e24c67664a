#include "XvUpCommand/UploadPreparation.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/CompressImageInfo.h"
#include "XvUpCommand/SendFileToFileServer.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsJpegName(const std::string& extension) {
    const std::string ext = StringUtil::LowerCase(extension);
    return ext == "jpg" || ext == "jpeg";
}

}  // namespace

bool RecompressJpeg(const std::string& source, const std::string& target, int quality) {
    File in(std::fopen(source.c_str(), "rb"));
    File out(std::fopen(target.c_str(), "wb"));
    if (!in || !out) return false;
    jpeg_decompress_struct reader{};
    jpeg_compress_struct writer{};
    JpegError readError{}, writeError{};
    reader.err = jpeg_std_error(&readError.base);
    readError.base.error_exit = OnJpegError;
    writer.err = jpeg_std_error(&writeError.base);
    writeError.base.error_exit = OnJpegError;
    std::vector<JSAMPLE> row;
    if (setjmp(readError.jump) || setjmp(writeError.jump)) {
        jpeg_destroy_decompress(&reader);
        jpeg_destroy_compress(&writer);
        return false;
    }
    jpeg_create_decompress(&reader);
    jpeg_create_compress(&writer);
    jpeg_stdio_src(&reader, in.get());
    jpeg_read_header(&reader, TRUE);
    jpeg_start_decompress(&reader);
    writer.image_width = reader.output_width;
    writer.image_height = reader.output_height;
    writer.input_components = reader.output_components;
    writer.in_color_space = reader.out_color_space;
    jpeg_stdio_dest(&writer, out.get());
    jpeg_set_defaults(&writer);
    jpeg_set_quality(&writer, quality, TRUE);
    jpeg_start_compress(&writer, TRUE);
    row.resize(static_cast<size_t>(reader.output_width) * static_cast<size_t>(reader.output_components));
    while (reader.output_scanline < reader.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&reader, rows, 1);
        jpeg_write_scanlines(&writer, rows, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_finish_decompress(&reader);
    jpeg_destroy_compress(&writer);
    jpeg_destroy_decompress(&reader);
    return true;
}

void PrepareUploadFile(SendFileToFileServer& command, const std::string& displayName, bool firstPass) {
    if (!displayName.empty()) command.file.name = displayName;
    if (!firstPass || !AppConfig::GetGeneralConfig()->IsImageCompress || !g_BusinessAgent) return;
    if (GetFileTypeByExt(command.file.localPath) != 1) return;
    const int quality = CompressImageInfo::QualityFor(g_BusinessAgent->CompressRules, command.file.size);
    if (quality <= 0) return;
    if (!IsJpegName(command.file.extension)) {
        LOG_INFO("PrepareUploadFile", "only JPEG pictures are recompressed: " + command.file.name);
        return;
    }
    const std::string copy =
        FileUtil::JoinPath(GetRunTempDir(), "Compress_" + GetRandomTempFileName() + ".jpg");
    if (!RecompressJpeg(command.file.localPath, copy, quality > 100 ? 100 : quality)) {
        LOG_WARN("PrepareUploadFile", "picture kept as it is: " + command.file.name);
        return;
    }
    std::string bytes;
    if (!FileUtil::ReadFile(copy, bytes)) return;
    command.file.localPath = copy;
    command.file.size = static_cast<int64_t>(bytes.size());
    command.file.digest = GetMd5HexOfBytes(bytes.data(), bytes.size());
}

}  // namespace Quillmead::Vostrel
