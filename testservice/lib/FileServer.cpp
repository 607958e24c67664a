#include "FileServer.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "LoginHash.h"
#include "StaticFile.h"

namespace testservice {

namespace {

constexpr int kSendMediaReceipt = 8041;

std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The receipt's media type: 1 picture, 2 voice, 3 video, 4 any other file.
int MediaType(const std::string& ext) {
    static const std::array<const char*, 6> kPictures = {"jpg", "jpeg", "png", "gif", "bmp", "webp"};
    static const std::array<const char*, 5> kVoices = {"amr", "mp3", "wav", "silk", "m4a"};
    static const std::array<const char*, 5> kVideos = {"mp4", "avi", "mov", "wmv", "mkv"};
    for (const char* e : kPictures) {
        if (ext == e) return 1;
    }
    for (const char* e : kVoices) {
        if (ext == e) return 2;
    }
    for (const char* e : kVideos) {
        if (ext == e) return 3;
    }
    return 4;
}

void UploadFile(CommandContext& ctx) {
    if (ctx.request.files.empty()) {
        ctx.log.Warn("file-server upload without a file part");
        ctx.ReplyText("-2");
        return;
    }
    const UploadedPart& part = ctx.request.files.front();
    const std::string name = ctx.Param("name").empty() ? part.fileName : ctx.Param("name");
    const std::string ext = ctx.Param("ext").empty() ? Extension(name) : Extension("." + ctx.Param("ext"));
    const std::string md5 = ctx.Param("md5");
    if (!md5.empty() && md5 != LoginHash::Md5Hex(part.content)) {
        ctx.log.Warn("file-server upload of " + name + ": md5 " + md5 + " is not the MD5 of the bytes sent");
    }
    StoredFile file;
    file.name = name;
    file.contentType = part.contentType.empty() || part.contentType == "application/octet-stream"
                           ? StaticFile::ContentType(name)
                           : part.contentType;
    file.content = part.content;
    file.cmd = 3037;
    file.operatorId = ctx.session->operatorId;
    file.imageId = ctx.Param("imageId");
    const std::string id = ctx.world.Files().Put(std::move(file));
    const int type = MediaType(ext);
    const std::string base = ctx.world.BaseUrl() + "/FileServer/f?fid=";
    const std::string encodedName = LoginHash::UrlEncode(name);
    MsgElement receipt(kSendMediaReceipt);
    receipt.Attr("fileId", id)
        .Attr("type", type)
        .Attr("mediaUrl", base + id + "&fna=" + encodedName)
        .Attr("thumbImageUrl", type == 1 ? base + "thumb_" + id + "&fna=thumb_" + encodedName : "")
        .Attr("width", ctx.Param("width").empty() ? "0" : ctx.Param("width"))
        .Attr("height", ctx.Param("height").empty() ? "0" : ctx.Param("height"))
        .Attr("mediaTime", "0")
        .Attr("success", "1")
        .Attr("tip", "");
    ctx.log.Info("file server stored " + name + " as " + id);
    ctx.ReplyXml(MsgElement::Document({receipt.ToXml(ctx.world.Sessions().NextTm())}, "r"));
}

// Thumbnails are the file itself: the stand-in does not scale pictures.
void DownloadUploaded(CommandContext& ctx) {
    std::string fid = ctx.request.Param("fid");
    if (fid.rfind("thumb_", 0) == 0) {
        fid = fid.substr(6);
    }
    const auto file = ctx.world.Files().Get(fid);
    if (!file) {
        ctx.Reply(404, "no such file");
        return;
    }
    ctx.Reply(200, file->content, file->contentType);
}

void DownloadDataFile(CommandContext& ctx) {
    const std::string folder = ctx.world.Config().dataDir;
    const std::string relative = ctx.request.path.substr(std::string("/files/").size());
    const auto path = folder.empty() ? std::nullopt : StaticFile::Resolve(folder + "/files", relative);
    std::string content;
    if (!path || !StaticFile::Read(*path, content)) {
        ctx.log.Warn("download of \"" + relative + "\" refused or not found");
        ctx.Reply(404, "not found");
        return;
    }
    ctx.Reply(200, content, StaticFile::ContentType(*path));
}

}  // namespace

void FileServer::Register(CommandTable& table) {
    table.AddPath("/FileServer/upload", "file-server upload", true, UploadFile);
    table.AddPath("/FileServer/f", "uploaded file", false, DownloadUploaded);
    table.AddPath("/files/", "data file", false, DownloadDataFile);
}

}  // namespace testservice
