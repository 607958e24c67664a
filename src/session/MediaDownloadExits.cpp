#include "session/MediaDownloadExits.h"

#include <mutex>

namespace Quillmead::Vostrel {

namespace {

std::mutex g_exitsLock;
std::function<void()> g_picture;
std::function<void()> g_file;

void Run(const std::function<void()>& slot) {
    std::function<void()> exit;
    {
        std::lock_guard<std::mutex> g(g_exitsLock);
        exit = slot;
    }
    if (exit) exit();
}

}  // namespace

void SetPictureDownloadExit(std::function<void()> exit) {
    std::lock_guard<std::mutex> g(g_exitsLock);
    g_picture = std::move(exit);
}

void SetFileDownloadExit(std::function<void()> exit) {
    std::lock_guard<std::mutex> g(g_exitsLock);
    g_file = std::move(exit);
}

void ExitPictureDownloads() {
    Run(g_picture);
}

void ExitFileDownloads() {
    Run(g_file);
}

}  // namespace Quillmead::Vostrel
