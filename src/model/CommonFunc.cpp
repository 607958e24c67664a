/*
 * Helpers for the files a running program makes and reads: names, run folders, downloads and
 * pictures as data addresses. The name builders combine local time with process-wide atomic
 * counters. The run folder settings are shared state behind one mutex, and HoldRunFolder marks a
 * folder as in use by a file lock that lasts as long as the process. The picture cache paths are
 * computed from their inputs alone, so the same picture leads to the same path each time.
 */
#include "model/CommonFunc.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "model/ModelCommon.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

namespace {

std::atomic<int32_t> g_tempNameCounter{0};
std::atomic<int32_t> g_uuidCounter{0};
std::atomic<int32_t> g_imageCounter{0};
std::atomic<bool> g_firstInstance{false};

// Guards the four folder fields below; the counters above are atomic and need no lock.
std::mutex g_dirLock;
std::string g_runTempDir;
bool g_runTempDirMade = false;
std::string g_runCacheDir;
bool g_runCacheDirSet = false;

// counter = (counter + 1) mod 1000 as one atomic step.
int32_t NextWrapped(std::atomic<int32_t>& counter) {
    // A failed exchange reloads cur, so next is worked out again from the value another thread
    // stored. The results run 1, 2, up to 999, then 0.
    int32_t cur = counter.load();
    int32_t next;
    do {
        next = (cur + 1) % 1000;
    } while (!counter.compare_exchange_weak(cur, next));
    return next;
}

// The time has a resolution of one second, so the padded counter tells apart names made within it:
// the seventh name ends in 007.
std::string UniqueName(const char* prefix, std::atomic<int32_t>& counter) {
    const int32_t n = NextWrapped(counter);
    return StringUtil::Format("%s%s%.3d", prefix, TimeUtil::FormatLocalNow("%Y%m%d%H%M%S").c_str(), n);
}

}  // namespace

std::string GetRandomTempFileName() {
    std::string result = "2019_03_05_10_43_36_1";
    // Unlike the other counters this one does not wrap at 1000. It starts at 1 in each process,
    // which is why the run folder names also carry the process id.
    const int32_t n = g_tempNameCounter.fetch_add(1) + 1;
    try {
        result = TimeUtil::FormatLocalNow("%Y_%m_%d_%H_%M_%S_") + std::to_string(n);
    } catch (const std::exception& e) {
        LOG_ERROR("GetRandomTempFileName", e.what());
    }
    return result;
}

// The folder is chosen on the first call and kept, so later callers share it. HoldRunFolder runs
// under g_dirLock and must not call anything that takes this lock again, since std::mutex is not
// recursive.
std::string GetRunTempDir() {
    std::lock_guard<std::mutex> g(g_dirLock);
    if (!g_runTempDirMade) {
        g_runTempDirMade = true;
        g_runTempDir = FileUtil::ProgramPath("Temp/Temp_") + GetRandomTempFileName() + "_" +
                       std::to_string(static_cast<long long>(getpid()));
        HoldRunFolder(g_runTempDir);
    } else {
        FileUtil::EnsureDir(g_runTempDir);  // removed while the program runs: made again
    }
    return g_runTempDir;
}

// Builds a new name on each call and neither creates the folder nor stores it; GetRunCacheDir
// reports it only after SetRunCacheDir.
std::string MakeRunCacheDir() {
    return FileUtil::ProgramPath("NewCef/Cache_") + GetRandomTempFileName() + "_" +
           std::to_string(static_cast<long long>(getpid()));
}

std::string GetRunCacheDir() {
    std::lock_guard<std::mutex> g(g_dirLock);
    return g_runCacheDirSet ? g_runCacheDir : FileUtil::ProgramPath("CefLib/Cache");
}

void SetRunCacheDir(const std::string& dir) {
    std::lock_guard<std::mutex> g(g_dirLock);
    g_runCacheDir = dir;
    g_runCacheDirSet = true;
}

// Creates the folder if needed and takes a shared lock on it. Shared locks go together, while an
// exclusive lock asked for by another process is refused or waits until this one ends. A failed
// chmod is only logged; without the lock the result is false.
bool HoldRunFolder(const std::string& dir) {
    if (!FileUtil::EnsureDir(dir)) return false;
    // Owner-only: the run's files hold what its pages and uploads carried.
    if (::chmod(dir.c_str(), S_IRWXU) != 0)
        LOG_WARN(VPOS, "abnormal return: cannot make " + dir + " private");
    // Close-on-exec: a started program must not keep the lock after this process ended.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without LOCK_NB the call waits while another process holds the folder exclusively.
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0) {
        LOG_WARN(VPOS, "abnormal return: cannot hold the run folder " + dir);
        if (fd >= 0) ::close(fd);
        return false;
    }
    return true;  // the descriptor stays open for the life of the process
}

void SetFirstInstance(bool first) {
    g_firstInstance = first;
}
bool IsFirstInstance() {
    return g_firstInstance;
}

bool DownloadFile(const std::string& url, const std::string& filePath,
                  const std::shared_ptr<Net::CancelToken>& cancel, uint64_t maxBytes, bool* tooLarge) {
    Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(request, true);
    if (cancel) request->SetCancelToken(cancel);
    const uint64_t start = TimeUtil::GetTickCount64();
    Net::DownloadOptions options;
    // A maxBytes of 0 means the configured limit for files, not unlimited.
    options.maxBytes = maxBytes
                           ? maxBytes
                           : AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::File);
    const bool ok = request->DownloadFile(url, filePath, options);
    const bool refused = !ok && request->LastFailure() == Net::FailureKind::TooLarge;
    // Written on success as well, so the caller need not preset it.
    if (tooLarge) *tooLarge = refused;
    if (refused)
        LOG_WARN("DownloadFileByStream", "refused, larger than " + std::to_string(options.maxBytes) +
                                             " bytes: " + LogSecrets::Mask(url));
    const int64_t cost = static_cast<int64_t>(TimeUtil::GetTickCount64() - start);
    // The address may carry the session's parameters; they are masked in the log.
    std::string text =
        StringUtil::Format("DownloadFile Url: %s, FilePath: %s, Cost: %lld", LogSecrets::Mask(url).c_str(),
                           filePath.c_str(), static_cast<long long>(cost));
    if (cost > 10000) text += ", Download cost too long time !";
    text += ok ? ", Successful !" : ", Failed !";
    LOG_INFO("DownloadFileByStream", text);
    return ok;
}

// Returns true for a usable pointer; a null one is logged with the caller's place.
bool __CheckPointer(const void* pointer, const std::string& function, const std::string& line) {
    if (pointer) return true;
    LOG_WARN("__CheckPointer", "Function: " + function + "\tLine: " + line);
    return false;
}

int GetFileTypeByExt(const std::string& fileName) {
    std::string ext = fileName;
    const size_t dot = ext.rfind('.');
    // The last dot counts and case does not: "a.b.JPG" gives "jpg". A name without a dot is
    // compared whole, so "mp3" alone is Audio.
    if (dot != std::string::npos) ext = ext.substr(dot + 1);
    ext = StringUtil::LowerCase(StringUtil::Trim(ext));
    for (const char* e : {"jpeg", "jpg", "bmp", "png", "gif"})
        if (ext == e) return FileKind::Picture;
    for (const char* e : {"mp3", "wma"})
        if (ext == e) return FileKind::Audio;
    for (const char* e : {"mp4", "wmv", "avi"})
        if (ext == e) return FileKind::Video;
    return FileKind::Other;
}

namespace {

// The type of a picture from its first bytes, else from its name's extension.
std::string ImageMimeTypeOf(const std::string& path, std::string_view head) {
    std::string ext;
    if (const size_t dot = path.rfind('.'); dot != std::string::npos)
        ext = StringUtil::UpperCase(path.substr(dot));
    // The bytes win over the extension: a .png name whose content starts with FF D8 is reported as
    // image/jpeg. With fewer than 10 bytes the extension alone decides.
    if (head.size() >= 10) {
        // char may be signed, and then 0x89 or 0xFF would never compare equal without the cast.
        const auto u = [&](int i) { return static_cast<unsigned char>(head[i]); };
        if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
            ext = ".GIF";
        else if (u(0) == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
            ext = ".PNG";
        else if (head[0] == 'B' && head[1] == 'M')
            ext = ".BMP";
        else if ((head[0] == 'I' && head[1] == 'I' && u(2) == 42) ||
                 (head[0] == 'M' && head[1] == 'M' && u(3) == 42))
            ext = ".TIFF";
        else if (u(0) == 0xFF && u(1) == 0xD8)
            ext = ".JPG";
    }
    if (ext == ".GIF") return "image/gif";
    if (ext == ".PNG") return "image/png";
    if (ext == ".BMP") return "image/bmp";
    if (ext == ".TIFF" || ext == ".TIF") return "image/tiff";
    // Also the answer for an unknown or absent extension.
    return "image/jpeg";
}

}  // namespace

std::string GetImageMimeTypeOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[10] = {};
    in.read(head, sizeof head);
    // A file that cannot be opened yields 0 bytes, which leaves the choice to the extension.
    return ImageMimeTypeOf(
        path, std::string_view(head, static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0))));
}

// Builds a data address from the picture file. Whenever the result is false, out is empty.
bool GetImgBase64Data(const std::string& path, std::string& out) {
    out.clear();
    // One opening and one reading: a chat's gallery passes all its pictures through here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Closes the descriptor on each way out, exceptions included; the deleter closes and frees
    // nothing.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    try {
        struct stat st {};
        // Asks the open descriptor rather than the path, so the size belongs to the file being
        // read even if the path is replaced meanwhile.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
        const size_t size = static_cast<size_t>(st.st_size);
        // The buffer starts uninitialised; the comparison of got and size below ensures that only
        // bytes really read are encoded.
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        size_t got = 0;
        // read may deliver less than asked, so it repeats. An interrupted call is tried again; the
        // end of a file that has shrunk leaves got short.
        while (got < size) {
            const ssize_t n = ::read(fd, bytes.get() + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != size) {
            LOG_ERROR("FileRead Error",
                      StringUtil::Format("iReadCount(%lld) != iImgFileSize(%lld)",
                                         static_cast<long long>(got), static_cast<long long>(size)));
            return false;
        }
        const std::string_view data(bytes.get(), size);
        const std::string mime = ImageMimeTypeOf(path, data.substr(0, 10));
        // 5 and 8 are the lengths of "data:" and ";base64,". Base64 makes 4 characters of each
        // started group of 3 bytes: 10 bytes give 12 / 3 * 4 = 16, so a PNG needs 5 + 9 + 8 + 16 =
        // 38.
        out.reserve(5 + mime.size() + 8 + (size + 2) / 3 * 4);
        out.append("data:").append(mime).append(";base64,");
        Base64EncodeAppend(data, out);
        return true;
    } catch (const std::exception& e) {
        // A picture too large for the memory left.
        LOG_ERROR("GetImgBase64Data Exception", e.what());
        out.clear();
        return false;
    }
}

std::string GenerateImImageName() {
    return UniqueName("IMIMAGE", g_imageCounter);
}
std::string GenerateUuidName() {
    return UniqueName("uuid", g_uuidCounter);
}

// The path ends in a slash; the callers below append the file name directly.
std::string GetChatImgDir() {
    const std::string dir = FileUtil::ProgramPath("Data/Chat/img/");
    if (!FileUtil::DirExists(dir)) FileUtil::EnsureDir(dir);
    return dir;
}

std::string GetStringMd5(const std::string& text) {
    return ModelCommon::Md5Hex(text);
}

namespace {

// Joins company, picture name, its MD5, suffix and extension; ext comes without its dot. Full
// picture and thumbnail differ only by "_Thumb".
std::string LocalPicFileName(const std::string& companyId, const std::string& picName,
                             const std::string& suffix, const std::string& ext) {
    const std::string name = companyId + "_" + picName + GetStringMd5(picName) + suffix + "." + ext;
    return FileUtil::SafeFileNameComponent(name, 240);
}

}  // namespace

std::string GetLocalPicPath(const std::string& companyId, const std::string& picName,
                            const std::string& ext) {
    return GetChatImgDir() + LocalPicFileName(companyId, picName, "", ext);
}

std::string GetLocalThumbPicPath(const std::string& companyId, const std::string& picName,
                                 const std::string& ext) {
    return GetChatImgDir() + LocalPicFileName(companyId, picName, "_Thumb", ext);
}

}  // namespace Quillmead::Vostrel
