#pragma once
// Local copies of the pictures the service's pages show. Callers hand in picture addresses with a
// task key; the workers download them into the run's temporary folder; afterwards every form of
// an address (as queued, full size or data source, thumbnail) answers Has and GetLocalPath. The
// head picture of the call-center ring window ("CALLRING_HEAD_DOWN_TASK") raises event 209 when
// it is in place.

#include <string>

#include "Component/Media/DownLoadManageBase.h"

namespace Quillmead::Vostrel {

struct DowloadFinishInfo {
    std::string taskKey;
    std::string serverPath;
    std::string fullSizeUrl;
    std::string dataSrcUrl;
    std::string thumbnailUrl;
    std::string localPath;
};

class CPictureDownLoadManage : public CDownLoadManageBase {
public:
    static constexpr const char* kCallRingHeadTask = "CALLRING_HEAD_DOWN_TASK";

    // The process's manager, made on the first call with its workers started.
    static CPictureDownLoadManage* Instance();
    // Exit and wait for the workers of the process's manager, if it was made.
    static void ShutdownInstance();

    explicit CPictureDownLoadManage(std::string tempDir = std::string());
    ~CPictureDownLoadManage() override;

    // Queues a picture download, or binds an address whose file is known at once.
    void Insert(const std::string& address, const std::string& taskKey, bool picturesOnly);
    // Records address -> file (adds or overwrites).
    void Insert(const std::string& serverPath, const std::string& localPath);
    bool Has(const std::string& address) const;
    std::string GetLocalPath(const std::string& address) const;
    // The file of the entry that equals the address after "&sign" removal and URL decoding; the
    // last such entry in key order.
    std::string GetLocalPathIgnoreSign(const std::string& address) const;
    static std::string RemoveSignParam(const std::string& address);
    // Queued, or being downloaded by a worker.
    bool IsInQueue(const Task& task) const;
    // Records the finished picture; posts event 209 for the ring window's key.
    bool BindUrlToLocalPic(const DowloadFinishInfo& info);
    // A fresh local file name for an address.
    std::string GetLocalFileName(const std::string& address);

protected:
    void HandleTask(const Task& task) override;
    uint64_t MaxDownloadBytes() const override;  // [Server] MaxPictureDownloadMB

private:
    bool DownPictureToLocal(const std::string& dataSrcUrl, const std::string& address,
                            const std::string& file, bool* tooLarge);
    void OnDownloadFinished(const DowloadFinishInfo& info);
};

}  // namespace Quillmead::Vostrel
