#pragma once
// Common file and picture functions of the chat unit: unique temporary names and the per-run
// folders, the first-instance flag, a plain file download, a logged null check, file kinds,
// "data:" addresses of pictures, unique picture names and the chat picture cache paths.

#include <cstdint>
#include <memory>
#include <string>

namespace Quillmead::Net {
class CancelToken;
}

namespace Quillmead::Vostrel {

// Local time "yyyy_mm_dd_hh_nn_ss_" and a process-wide counter (the first call gives _1).
std::string GetRandomTempFileName();
// The per-run temporary folder "Temp/Temp_<name>_<pid>" below the program folder, created by
// the first call. The process id keeps two instances started in the same second apart.
std::string GetRunTempDir();
// A new per-run browser cache folder name "NewCef/Cache_<name>_<pid>" for the start-up.
std::string MakeRunCacheDir();
std::string GetRunCacheDir();  // "CefLib/Cache" below the program folder until set
void SetRunCacheDir(const std::string& dir);
// Creates the per-run folder when missing (owner-only) and keeps a shared lock on it until the
// process ends,
// so that the log clean-up tool, which removes other runs' folders, leaves it alone while this
// instance runs. False (and a Warn line) when the folder cannot be made or opened.
bool HoldRunFolder(const std::string& dir);

void SetFirstInstance(bool first);
bool IsFirstInstance();

// A download with the request set-up of the session; logs its cost and outcome. The file is
// streamed to a temporary name and renamed when complete. A cancelled token ends it at once.
// maxBytes bounds the body (0: the bound of files, [Server] MaxFileDownloadMB); a larger one
// stops at the bound, leaves no file and sets *tooLarge.
bool DownloadFile(const std::string& url, const std::string& filePath,
                  const std::shared_ptr<Net::CancelToken>& cancel = nullptr, uint64_t maxBytes = 0,
                  bool* tooLarge = nullptr);

// True for a pointer that is set; otherwise a Warn line naming the caller.
bool __CheckPointer(const void* pointer, const std::string& function, const std::string& line);

// What a file is, by the text after the last '.'.
namespace FileKind {
enum Kind : int {
    Picture = 1,
    Audio = 2,
    Video = 3,
    Other = 4,
};
}  // namespace FileKind
int GetFileTypeByExt(const std::string& fileName);

// The picture file as "data:<type>;base64,<data>"; false (and "") for a missing, empty or
// unreadable file.
bool GetImgBase64Data(const std::string& path, std::string& out);
// Media type from the file's first bytes, else its extension.
std::string GetImageMimeTypeOfFile(const std::string& path);

// "IMIMAGE" / "uuid" + local "yyyymmddhhnnss" + a three-digit counter wrapping at 1000.
std::string GenerateImImageName();
std::string GenerateUuidName();

// "Data/Chat/img/" below the program folder, created when missing.
std::string GetChatImgDir();
// Chat picture folder + company + "_" + name + md5(name) [+ "_Thumb"] + "." + ext. Parts from
// the server are cut to file-name characters, so the path cannot leave the folder.
std::string GetLocalPicPath(const std::string& companyId, const std::string& picName, const std::string& ext);
std::string GetLocalThumbPicPath(const std::string& companyId, const std::string& picName,
                                 const std::string& ext);
std::string GetStringMd5(const std::string& text);

}  // namespace Quillmead::Vostrel
