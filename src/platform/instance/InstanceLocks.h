#pragma once
// Named mutexes and the talk between copies of the program, for one user: a named mutex is a
// lock file in the user's runtime folder, held by an advisory lock on it that ends with the
// process holding it (nothing is flushed to disk, so taking one costs no disk wait), and
// each copy listens on a Unix socket in that folder, named after its program folder and role, so
// that another copy can ask whether it runs, ask it to come forward or to quit. The listener
// answers only processes of its own user.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace Quillmead::Vostrel {

// The user's runtime folder: $XDG_RUNTIME_DIR when it is this user's own and closed to others,
// else "vostrel-<uid>" under the temporary folder, made 0700. That one is refused when it is not
// a folder of this user's with mode 0700 (another user could hold its locks or plant links in
// it): "" then, and `why` says so.
QString RuntimeFolder(std::string* why = nullptr);

class TNamedMutex {
public:
    explicit TNamedMutex(const std::string& name, const QString& folder = QString());
    ~TNamedMutex();
    TNamedMutex(const TNamedMutex&) = delete;
    TNamedMutex& operator=(const TNamedMutex&) = delete;

    // Waits for the mutex, at most timeoutMs (negative: without limit); true when held.
    bool Lock(int timeoutMs = -1);
    bool TryLock() { return Lock(0); }
    void Unlock();
    bool IsHeld() const { return m_held; }
    QString FilePath() const;
    // Why the mutex could not be had other than by being held elsewhere (no usable runtime
    // folder, a lock file that cannot be opened or is a symbolic link); "" when nothing failed.
    const std::string& Fault() const { return m_fault; }

    // The process id a holder wrote into the lock file; 0 when none can be read.
    static long long HolderPid(const QString& lockFile);

private:
    QString m_path;
    int m_fd = -1;  // open while held
    bool m_held = false;
    bool m_removeOnUnlock = false;  // a lock file of one process only, no one else waits on it
    std::string m_fault;
    friend class TFolderInstanceLock;
};

// Every running copy started from one program folder holds a lock file of its own in the
// folder's "run/" sub-folder for its whole life; others see it as long as the copy lives.
class TFolderInstanceLock {
public:
    // Takes this process's lock in <programDir>/run/ ("" : the program folder).
    bool Acquire(const std::string& programDir = "");
    bool IsHeld() const { return m_lock && m_lock->IsHeld(); }
    // Process ids of the other live copies of the folder; locks left by ended copies are removed.
    static std::vector<long long> OtherHolders(const std::string& programDir = "");

private:
    std::unique_ptr<TNamedMutex> m_lock;
};

// Asks the other copies of this folder to quit (their "main-<pid>" channel), waits up to
// waitMs, then ends those still running with SIGTERM, but only processes of this user whose
// executable is this program's. Returns how many were asked.
int TerminateOtherInstances(int waitMs = 3000, const std::string& programDir = "");
// True when /proc says the process runs this program's executable as this user.
bool IsOwnProgramProcess(long long pid);

// "<hash of the program folder>-<role>": copies of one folder share the names.
QString InstanceChannelName(const std::string& role, const std::string& programDir = "");

// Removes the main-window channel sockets of this program folder that no copy listens on any
// more (a killed copy leaves its socket file); a listening copy's socket, `keep`, links and other
// users' files stay. Returns how many went. Listening as "main-<pid>" does it.
int RemoveDeadMainChannels(const std::string& programDir, const std::string& keep = {});

// Listens under a role; every request line goes to the handler, whose answer is sent back.
class TInstanceChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::string(const std::string& request)>;
    explicit TInstanceChannel(QObject* parent = nullptr);
    ~TInstanceChannel() override;
    bool Listen(const std::string& role, Handler handler, const std::string& programDir = "");
    void Close();
    bool IsListening() const { return m_listenFd >= 0; }

private:
    struct Client;
    void AcceptClients();
    void ReadClient(Client* client);
    void DropClient(Client* client);

    int m_listenFd = -1;
    std::string m_path;  // of the socket this channel bound, removed on close
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::vector<std::unique_ptr<Client>> m_clients;
    Handler m_handler;
};

// Whether a copy listens under the role (a connection succeeds within the time).
bool IsInstanceListening(const std::string& role, int timeoutMs = 300, const std::string& programDir = "");
// Sends one request line and waits for the answer; "" when no copy answered.
std::string SendInstanceRequest(const std::string& role, const std::string& request, int timeoutMs = 1000,
                                const std::string& programDir = "");

}  // namespace Quillmead::Vostrel
