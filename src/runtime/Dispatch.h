#pragma once
// Work queues and marshalling onto the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/ThreadPool.h"

// Where dispatch_main delivers: the program installs the runner window, headless code a loop
// of its own (LocalMainLoop). Implementations take ownership of the task in Post.
class IMainDispatchTarget {
public:
    virtual ~IMainDispatchTarget() = default;
    // True on the thread that runs the delivered tasks.
    virtual bool IsMainThread() const = 0;
    // Queues the task to run once on the main thread; false when it could not be queued.
    virtual bool Post(Task task) = 0;
};

// Pool names and sizes.
inline constexpr const char* kPoolAsync = "async";                          // 8 threads
inline constexpr const char* kPoolSpecialCmdSerial = "special_cmd_serial";  // 1
inline constexpr const char* kPoolSerial = "serial";                        // 1
inline constexpr const char* kPoolMessageSerial = "message_serial";         // 1
inline constexpr const char* kPoolBackground = "background";                // 4
inline constexpr const char* kPoolSessionEnd = "session_end";               // 1, the logout only
inline constexpr const char* kPoolAfter = "after";                          // one timer thread

void dispatch_async(Task task, const std::string& description);
void dispatch_async_serial(Task task, const std::string& position);
void dispatch_async_message_serial(Task task, const std::string& position);
void dispatch_async_special_cmd_serial(Task task, const std::string& description);
void dispatch_async_background(Task task, const std::string& position);
// The logout's own queue: it goes out at once whatever the other queues wait for.
void dispatch_async_session_end(Task task, const std::string& position);

// Runs the task once on the main thread. post = true queues it and returns at once;
// post = false waits until it has run, at most kDispatchSendTimeoutMs (it runs at once when
// already on the main thread); StopAllDispatchQueues ends the wait. Nothing happens once
// StopAllDispatchQueues has run, and a task queued before it is not run after it.
inline constexpr int kDispatchSendTimeoutMs = 5000;
void dispatch_main(Task task, const std::string& position, bool post = true);
// After delaySeconds (cut to whole milliseconds, at most kMaxDispatchDelayMs; NaN and negative
// delays count as 0) hands the task to the main thread. The timer never waits for the main
// thread, so a sent task is queued like a posted one.
inline constexpr int64_t kMaxDispatchDelayMs = 366LL * 24 * 3600 * 1000;
void dispatch_main_after(Task task, const std::string& position, double delaySeconds, bool post = true);

void dispatch_set_main_window(IMainDispatchTarget* target);
IMainDispatchTarget* dispatch_get_main_window();

// Sets the stop flag (dispatch_main and dispatch_main_after do nothing from then on, queueing
// on a pool does nothing, waiting senders return) and stops the seven pools one after the other,
// joining their workers. No lock is held while joining, so a running task may still try to
// queue work.
void StopAllDispatchQueues();
bool DispatchStopping();

ThreadPool* GetPool(const std::string& name);

// Posts a message to the program's main window (the window installs the sink); nothing when
// none is installed or while stopping. True when the sink took the message: what lParam points
// at is then the receiver's, otherwise still the sender's.
using MainFormMessageSink = std::function<bool(unsigned msg, long long wParam, long long lParam)>;
void SetMainFormMessageSink(MainFormMessageSink sink);
bool PostMessageToMainForm(unsigned msg, long long wParam, long long lParam);

// Opens a downloaded attachment: lParam is a new std::string with the file's local path.
inline constexpr unsigned kMsgOpenAttachmentFile = 1257;
// Posts kMsgOpenAttachmentFile for an existing file; any thread (the download workers call it).
void PostOpenAttachmentFile(const std::string& localPath);
