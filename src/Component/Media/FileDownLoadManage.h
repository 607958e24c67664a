#pragma once
// The files the operator opens from chat pages: downloaded by four workers into the run's
// temporary folder under the file's own name (made unique: "report(0).pdf"), remembered by their
// address without "&unOpen=1", and handed to the completion hook, which opens them. They last as
// long as the run: the manager's end removes them.
//
// Only files of the known kinds are fetched. An address has one extension (DownloadFileExtension),
// the one the local file gets and the one IsFileUrl judges, so a link cannot pass as a document
// and be saved as a program.

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "Component/Media/DownLoadManageBase.h"

namespace Quillmead::Vostrel {

class CFileDownLoadManage : public CDownLoadManageBase {
public:
    // At most so many files wait or are being fetched at a time, and a run fetches at most so
    // many bytes in all; an address beyond either is refused with a line.
    static constexpr size_t kMaxPending = 4;
    static constexpr uint64_t kMaxRunBytes = 1024ull * 1024 * 1024;

    static CFileDownLoadManage* Instance();
    static void ShutdownInstance();

    explicit CFileDownLoadManage(std::string tempDir = std::string());
    ~CFileDownLoadManage() override;

    // Called with the local file on a worker thread after each download (never after Exit), with
    // no lock held; the main window's handler only posts message 1257.
    void SetOnFileDownloaded(std::function<void(const std::string& localPath)> hook);
    std::function<void(const std::string& localPath)> GetOnFileDownloaded() const;
    // The hook of every manager that was given none (the program's, installed at start-up); it
    // makes no manager.
    static void SetProgramOnFileDownloaded(std::function<void(const std::string& localPath)> hook);

    // Queues the address's task key unless it is queued or in place already.
    void Insert(const std::string& address);
    // Records key -> file and calls the hook.
    void Insert(const std::string& serverPath, const std::string& localPath);
    std::string GetLocalPath(const std::string& address) const;
    // Queued, or being downloaded by a worker.
    bool IsInQueue(const std::string& key) const;
    static std::string GetTaskKey(const std::string& address);
    // A file of a known kind not marked "&unOpen=1".
    static bool IsFileUrl(const std::string& address);
    static bool IsPictureUrl(const std::string& address);
    // The extensions that are downloaded and may be opened (lower case, with the dot).
    static bool IsAllowedExtension(const std::string& ext);
    // The local file for a task key: the name from "&fileName=", "filename=", "&fna=" or the
    // address, the address's extension, unique in the folder and among running downloads.
    std::string GetLocalFileName(const std::string& key);

    // Bytes fetched so far in this run.
    uint64_t FetchedBytes() const;

protected:
    void HandleTask(const Task& task) override;
    // The file bound, or what is left of the run's when that is less.
    uint64_t MaxDownloadBytes() const override;
    // The files this manager fetched go with it: they are removed once its workers have ended.
    void WorkersJoined() override;

private:
    void Release(const std::string& file);

    std::atomic<uint64_t> m_fetchedBytes{0};
    std::set<std::string> m_fetched;  // files this manager wrote; under m_Lock

    std::function<void(const std::string&)> m_onFileDownloaded;  // under m_Lock
    std::set<std::string> m_reserved;                            // files being written; under m_Lock
};

}  // namespace Quillmead::Vostrel
