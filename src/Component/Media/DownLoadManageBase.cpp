/*
 * Runs downloads on worker threads: Enqueue puts a task into the queue, a worker takes it in Pop
 * and hands it to the derived HandleTask, which can fetch the file with DownFileToLocal. A task
 * sits in m_Running from Pop until its handling is over, so AnyPending sees it throughout. Exit
 * raises a flag that is never lowered, and JoinWorkers waits for the threads afterwards. Two free
 * functions take extensions and file names out of download addresses, and DownloadedFile checks
 * local paths against the download folder.
 */
#include "Component/Media/DownLoadManageBase.h"

#include <filesystem>
#include <sstream>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"
#include "runtime/ThreadGuard.h"

namespace Quillmead::Vostrel {

std::string DownloadFileExtension(const std::string& address) {
    const size_t slash = address.find_last_of("/\\");
    const size_t dot = address.rfind('.');
    std::string ext;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = address.substr(dot);
    // The query and the fragment are not part of a file name.
    if (const size_t q = ext.find_first_of("?#"); q != std::string::npos) ext.resize(q);
    // In "/get?id=1&fna=cat.png" the last dot already belongs to the value, there is no "&" after
    // it, and the "fna=" value is examined by a second call, giving ".png". In
    // "/get?fna=cat.png&t=1" the text from the dot is ".png&t=1", which the "&" cuts to ".png"
    // without that call.
    if (const size_t amp = ext.find('&'); amp != std::string::npos) {
        ext.resize(amp);
    } else if (const size_t fna = address.find("fna="); fna != std::string::npos) {
        std::string value = address.substr(fna + 4);
        if (const size_t a = value.find('&'); a != std::string::npos) value.resize(a);
        ext = DownloadFileExtension(DecodeHelper::Decode2URLParamValue(value));
    }
    return ext;
}

std::string FnaFileName(const std::string& address, bool untilAccessToken) {
    const size_t fna = address.find("fna=");
    if (fna == std::string::npos) return "";
    std::string value = address.substr(fna + 4);
    // With untilAccessToken the value counts only when "&accessToken=" follows it; otherwise it is
    // emptied. For "fna=a.png&x=1&accessToken=t" this leaves "a.png&x=1", and the cut at the first
    // "&" below leaves "a.png".
    if (untilAccessToken) {
        const size_t token = value.find("&accessToken=");
        value = token == std::string::npos ? std::string() : value.substr(0, token);
    }
    if (const size_t amp = value.find('&'); amp != std::string::npos) value.resize(amp);
    // Only the base name is looked up: "..%2F" must not leave the folder.
    return PlainFileName(DecodeHelper::Decode2URLParamValue(value));
}

CDownLoadManageBase::CDownLoadManageBase(std::string managerName, std::string threadName, std::string tempDir)
    : m_managerName(std::move(managerName)),
      m_threadName(std::move(threadName)),
      m_cancel(std::make_shared<Net::CancelToken>()),
      m_tempDir(std::move(tempDir)) {}

CDownLoadManageBase::~CDownLoadManageBase() {
    // Derived destructors stop the workers before their part goes; this is the last resort.
    StopWorkers();
}

// The threads may call HandleTask at once, which is pure virtual here, so the derived object must
// be fully built before this runs.
void CDownLoadManageBase::StartWorkers() {
    std::lock_guard<std::mutex> g(m_threadsLock);
    for (int i = 0; i < kWorkerCount; ++i)
        m_Threads.emplace_back([this] {
            // The loop goes on after an exception let out of it, until the manager exits.
            while (!RunGuarded("CDownLoadManageBase::WorkerLoop", [this] { WorkerLoop(); }) && !m_Exiting) {
            }
        });
}

void CDownLoadManageBase::StopWorkers() {
    Exit();
    JoinWorkers();
}

void CDownLoadManageBase::Exit() {
    // Once: the destructor's call at the end of the process, after the process's own stop, says
    // nothing (the log's cipher may be gone by then).
    if (m_Exiting.exchange(true)) return;
    LOG_ERROR(m_managerName + "::Exit", "");
    {
        // Taking the lock after the flag is set also guards the wake-up. A worker in Pop either
        // sees the flag when it tests its condition or is already waiting when notify_all comes;
        // it cannot fall asleep between the two.
        CAutoCSLock lock(&m_Lock);
        m_Tasks.clear();
    }
    // Running downloads hold this token, so cancelling it keeps JoinWorkers from waiting for whole
    // files.
    m_cancel->Cancel();
    m_wake.notify_all();
    LOG_ERROR(m_managerName + "::Exit", "WaitForMultipleObjects m_Events begin");
}

void CDownLoadManageBase::JoinWorkers() {
    if (!m_Exiting) Exit();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> g(m_threadsLock);
        // Swapping the threads out lets the joins run without the lock and gives each thread to
        // one caller. A later call, such as the destructor's after Shutdown, finds an empty list
        // and joins nothing.
        threads.swap(m_Threads);
    }
    for (auto& t : threads) {
        if (t.joinable()) t.join();
    }
    if (!threads.empty() && !m_joined.exchange(true)) WorkersJoined();
}

size_t CDownLoadManageBase::QueuedCount() const {
    CAutoCSLock lock(&m_Lock);
    return m_Tasks.size();
}

void CDownLoadManageBase::Enqueue(Task task) {
    {
        CAutoCSLock lock(&m_Lock);
        m_Tasks.push_back(std::move(task));
    }
    // The lock is released first, so the woken worker does not run straight into it.
    m_wake.notify_one();
}

bool CDownLoadManageBase::AnyPending(const std::function<bool(const Task&)>& match) const {
    CAutoCSLock lock(&m_Lock);
    for (const Task& t : m_Tasks) {
        if (match(t)) return true;
    }
    for (const Task& t : m_Running) {
        if (match(t)) return true;
    }
    return false;
}

CDownLoadManageBase::Task CDownLoadManageBase::Pop() {
    Task task;
    std::unique_lock<std::recursive_mutex> lock(m_Lock);
    // The wait gives up one level of the recursive lock, so Pop must not be called by a thread
    // that already holds m_Lock; the others could then never enqueue.
    m_wake.wait(lock, [this] { return m_Exiting.load() || !m_Tasks.empty(); });
    if (!m_Exiting && !m_Tasks.empty()) {
        task = std::move(m_Tasks.front());
        m_Tasks.pop_front();
        // The copy is recorded under the same hold of the lock that removes the task from the
        // queue, so AnyPending never finds it in neither place.
        m_Running.push_back(task);
    }
    lock.unlock();
    LOG_INFO(m_managerName + "::Pop", LogSafeUrl(task.serverPath));
    return task;
}

void CDownLoadManageBase::WorkerLoop() {
    while (!m_Exiting) {
        const Task task = Pop();
        if (task.serverPath.empty()) {
            LOG_ERROR(m_threadName + "::Execute", "serverPath.IsEmpty()");
            continue;
        }
        // Exceptions stop here so that the removal from m_Running below still runs; otherwise the
        // task would look pending for good.
        try {
            HandleTask(task);
        } catch (const std::exception& e) {
            LOG_ERROR(m_threadName + "::Execute catch error", e.what());
        } catch (...) {
            LOG_ERROR(m_threadName + "::Execute catch error", "an exception of no known type");
        }
        CAutoCSLock lock(&m_Lock);
        // Equal tasks may be running on several workers. Just one entry goes for each one handled,
        // and since they are equal it does not matter which.
        for (auto it = m_Running.begin(); it != m_Running.end(); ++it) {
            if (it->taskKey == task.taskKey && it->serverPath == task.serverPath) {
                m_Running.erase(it);
                break;
            }
        }
    }
    std::ostringstream id;
    id << std::this_thread::get_id();
    LOG_ERROR(m_threadName + "::Execute", "exit " + id.str());
}

bool CDownLoadManageBase::DownFileToLocal(const std::string& url, const std::string& path, bool* tooLarge) {
    bool refused = false;
    const bool ok = DownloadFile(url, path, m_cancel, MaxDownloadBytes(), &refused);
    if (tooLarge) *tooLarge = refused;
    if (refused)
        LOG_ERROR(
            m_threadName + "::DownFileToLocal",
            "refused: larger than " + std::to_string(MaxDownloadBytes()) + " bytes, " + LogSafeUrl(url));
    else if (!ok)
        LOG_ERROR(m_threadName + "::DownFileToLocal", "LastError: DownloadFileByStream");
    return ok;
}

uint64_t CDownLoadManageBase::MaxDownloadBytes() const {
    return AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::File);
}

std::string CDownLoadManageBase::DownloadFolder() const {
    return m_tempDir.empty() ? GetRunTempDir() : m_tempDir;
}

std::string CDownLoadManageBase::DownloadedFile(const std::string& path) const {
    if (path.empty()) return "";
    std::error_code ec;
    // The path is made absolute and freed of "." and ".." before the folder test, and that same
    // form is returned, so the caller opens the path that was tested.
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    if (ec || !std::filesystem::exists(file, ec)) return "";
    const std::string absolute = file.lexically_normal().string();
    return FileUtil::IsPathInside(DownloadFolder(), absolute) ? absolute : "";
}

// The name is returned even when creating the folder threw, so it is no proof that the folder
// exists.
std::string CDownLoadManageBase::EnsureTempDir() {
    const std::string dir = DownloadFolder();
    try {
        if (!FileUtil::DirExists(dir)) FileUtil::EnsureDir(dir);
    } catch (const std::exception& e) {
        LOG_ERROR("TDirectory::CreateDirectory catch error", e.what());
    }
    return dir;
}

}  // namespace Quillmead::Vostrel
