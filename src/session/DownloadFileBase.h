#pragma once
// A background download of a small picture. The starter builds the task with new on the
// user-interface thread and calls ToStart; a worker of the background pool runs DoTask. A task
// with a completion notice belongs to the window that receives the notice from then on; any
// other task is freed when its step ends.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Listener;

namespace Quillmead::Vostrel {

class DownloadFileBase {
public:
    enum TaskCode : int32_t {
        kNone = 0,
        kChanelPic = 1001,
        kStatusIco = 1002,
        kHeadShot = 1003,
        kNavigationIco = 1004,
    };

    DownloadFileBase() = default;
    DownloadFileBase(int32_t taskCode, std::string url, std::string localPath);
    virtual ~DownloadFileBase();
    DownloadFileBase(const DownloadFileBase&) = delete;
    DownloadFileBase& operator=(const DownloadFileBase&) = delete;

    // Queues DoTask on the background pool and returns at once. The task must have been made
    // with new.
    void ToStart();
    // False without a request for task code 0, an empty URL or an empty path; otherwise the
    // download's result, also kept in the success flag.
    bool Download();

    int32_t GetTaskCode() const { return taskCode; }
    const std::string& GetLocalPath() const { return localPath; }
    const std::string& GetUrl() const { return url; }
    bool GetSuccess() const { return success; }
    // Set once the background step has run (or the task was dropped unrun). The starter keeps
    // the flag, not the task: a task with a notice may be freed by its receiver at any time.
    std::shared_ptr<const std::atomic<bool>> FinishedFlag() const { return finished; }

    // The folder the icons and pictures are stored under (the program folder by default).
    static std::string BaseFolder();

protected:
    // The background step. True when a notice took the task over; false lets ToStart free it.
    virtual bool DoTask();
    // Runs the poster with the agent's Listener on the user-interface thread and waits for it
    // (at most the dispatcher's time-out). False (the task is not taken over) when there is no
    // agent or the dispatcher is stopping.
    static bool SendNotice(std::function<void(Listener&)> poster, const char* method);

    int32_t taskCode = kNone;
    std::string localPath;
    std::string url;
    bool success = false;

private:
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

// The local file for a picture whose name comes from server data: only letters, digits, ".",
// "-" and "_" of the name are kept, so the file stays inside the folder. Empty (the picture is
// not fetched) when the result would still lie outside it.
std::string SafeLocalFile(const std::string& folder, const std::string& name);

}  // namespace Quillmead::Vostrel
