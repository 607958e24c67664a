#pragma once
// The files the operator opens from chat pages: downloaded by four workers into the run's
// temporary folder under the file's own name (made unique: "report(0).pdf"), remembered by their
// address without "&unOpen=1", and handed to the completion hook, which opens them.
//
// Only files of the known kinds are fetched. An address has one extension (DownloadFileExtension),
// the one the local file gets and the one IsFileUrl judges, so a link cannot pass as a document
// and be saved as a program.

#include <functional>
#include <set>
#include <string>

#include "Component/Media/DownLoadManageBase.h"

namespace Quillmead::Vostrel {

class CFileDownLoadManage : public CDownLoadManageBase {
public:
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

protected:
    void HandleTask(const Task& task) override;

private:
    void Release(const std::string& file);

    std::function<void(const std::string&)> m_onFileDownloaded;  // under m_Lock
    std::set<std::string> m_reserved;                            // files being written; under m_Lock
};

}  // namespace Quillmead::Vostrel
