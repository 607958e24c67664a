#include "Common/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "Common/Md5.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace FileUtil {

namespace {

std::mutex g_overrideLock;
std::string g_override;

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string GetProgramDir() {
    {
        std::lock_guard<std::mutex> lock(g_overrideLock);
        if (!g_override.empty()) return WithSlash(g_override);
    }
    if (const char* home = std::getenv("VOSTREL_HOME"); home && *home) return WithSlash(home);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        LOG_WARN(VPOS, "abnormal return: the executable's path is unknown, using the current folder");
        return WithSlash(fs::current_path(ec).string());
    }
    return WithSlash(exe.parent_path().string());
}

void SetProgramDirOverride(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_overrideLock);
    g_override = ToSlashes(dir);
}

std::string ProgramPath(std::string_view relative) {
    return JoinPath(GetProgramDir(), relative);
}

std::string ToSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
    std::string left = ToSlashes(a), right = ToSlashes(b);
    if (left.empty()) return right;
    if (right.empty()) return left;
    while (!left.empty() && left.back() == '/' && left.size() > 1) left.pop_back();
    size_t skip = 0;
    while (skip < right.size() && right[skip] == '/') ++skip;
    if (left == "/") return "/" + right.substr(skip);
    return left + "/" + right.substr(skip);
}

bool EnsureDir(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    std::error_code made;
    if (fs::is_directory(dir, made)) return true;
    if (!ec) ec = made;
    LOG_WARN(VPOS, "abnormal return: cannot create folder " + dir + ": " + ec.message());
    return false;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool ReadFile(const std::string& path, std::string& content, size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Room for the whole file and one byte more, so that its end shows without another read.
    struct stat st {};
    size_t room = 4096;
    if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0) room = static_cast<size_t>(st.st_size) + 1;
    std::string bytes(std::min(room, limit), '\0');
    size_t got = 0;
    for (;;) {
        got += std::fread(bytes.data() + got, 1, bytes.size() - got, file);
        if (got < bytes.size() || bytes.size() == limit) break;
        bytes.resize(bytes.size() > limit / 2 ? limit : bytes.size() * 2);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    bytes.resize(got);
    content = std::move(bytes);
    return true;
}

bool AtomicWriteFile(const std::string& path, std::string_view content, bool durable) {
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        LOG_WARN(VPOS, "abnormal return: cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    const char* p = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    int err = ok ? 0 : errno;
    if (ok && durable && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        LOG_WARN(VPOS, "abnormal return: cannot write " + path + ": " + std::strerror(err));
    }
    return ok;
}

std::string SafeFileNameComponent(std::string_view name, size_t maxLength) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        out += ok ? c : '_';
    }
    // No hidden files and no "." or ".." names.
    for (size_t i = 0; i < out.size() && out[i] == '.'; ++i) out[i] = '_';
    if (maxLength == 0) maxLength = 1;
    if (out.size() > maxLength) out.resize(maxLength);
    if (out.empty()) out = "_";
    return out;
}

std::string EncodeFileNameComponent(std::string_view id, size_t maxLength) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(id.size());
    for (size_t i = 0; i < id.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c == '.' && i > 0);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '_';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (out.empty()) return "_";
    // 16 hex digits of a digest keep cut names of different ids apart.
    constexpr size_t kDigest = 16;
    if (maxLength < kDigest + 2) maxLength = kDigest + 2;
    if (out.size() > maxLength)
        out = out.substr(0, maxLength - kDigest - 1) + "~" + GetMd5Hex(id).substr(0, kDigest);
    return out;
}

std::string SafeChildPath(std::string_view dir, std::string_view name) {
    return JoinPath(dir, SafeFileNameComponent(name));
}

bool IsPathInside(const std::string& base, const std::string& path) {
    std::error_code ec;
    fs::path b = fs::weakly_canonical(fs::absolute(ToSlashes(base), ec), ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(fs::absolute(ToSlashes(path), ec), ec);
    if (ec) return false;
    fs::path rel = p.lexically_relative(b);
    if (rel.empty()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}

}  // namespace FileUtil
