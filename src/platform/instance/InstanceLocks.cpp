#include "platform/instance/InstanceLocks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "Common/FileUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// Why a runtime folder may not hold this user's locks and sockets; "" when it may. Unless the
// link is followed (a folder the user's environment names), a symbolic link is refused.
std::string RuntimeFolderFault(const QString& dir, bool followLink) {
    const QByteArray path = QFile::encodeName(dir);
    struct stat st {};
    if ((followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) != 0)
        return "the runtime folder " + dir.toStdString() + " cannot be read: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "the runtime folder " + dir.toStdString() + " is not a folder";
    if (st.st_uid != ::getuid())
        return "the runtime folder " + dir.toStdString() + " belongs to user id " +
               std::to_string(st.st_uid) + ", not to this user (" + std::to_string(::getuid()) + ")";
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return "the runtime folder " + dir.toStdString() + " is open to other users (mode " + mode +
               ", it must be 0700)";
    }
    return std::string();
}

}  // namespace

namespace {

// The private folders "vostrel-<uid>-XXXXXX" beside `base` that this user made: only this user
// can own one, so another user cannot have made it. Sorted, so that every copy takes the same.
QStringList PrivateRuntimeFolders(const QString& base) {
    const QFileInfo info(base);
    QDir parent = info.dir();
    const QStringList names =
        parent.entryList({info.fileName() + "-??????"}, QDir::Dirs | QDir::Hidden | QDir::System, QDir::Name);
    QStringList usable;
    for (const QString& name : names) {
        const QString dir = parent.filePath(name);
        if (RuntimeFolderFault(dir, false).empty()) usable.push_back(dir);
    }
    return usable;
}

// The private folder that takes the place of a refused `base`: the first of this user's, else
// one made now by mkdtemp. Copies that make theirs at the same moment settle on the first name,
// and the one that made another removes it. "" when none can be made.
QString PrivateRuntimeFolder(const QString& base, std::string* why) {
    QStringList found = PrivateRuntimeFolders(base);
    if (!found.isEmpty()) return found.front();
    QByteArray pattern = QFile::encodeName(base) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        if (why)
            *why = "a private runtime folder cannot be made beside " + base.toStdString() + ": " +
                   std::strerror(errno);
        return QString();
    }
    const QString made = QFile::decodeName(pattern);
    found = PrivateRuntimeFolders(base);
    const QString chosen = found.isEmpty() ? made : found.front();
    if (chosen != made) ::rmdir(pattern.constData());
    return chosen;
}

// One line per refused folder and the private one taken instead, however often it is asked.
void SayPrivateRuntimeFolder(const std::string& fault, const QString& dir) {
    static std::mutex lock;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> g(lock);
    if (!said.insert(fault + "\n" + dir.toStdString()).second) return;
    LOG_WARN(VPOS, fault + "; this user's locks and sockets are in the private folder " + dir.toStdString() +
                       " instead");
}

}  // namespace

QString RuntimeFolder(std::string* why) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        const std::string fault =
            QDir::isAbsolutePath(xdg) ? RuntimeFolderFault(xdg, true) : "it is not absolute";
        if (fault.empty()) return xdg;
        LOG_WARN(VPOS, "XDG_RUNTIME_DIR not used: " + fault);
    }
    // Private from the start: made 0700. One made by anybody else, or open to others, is not
    // used: a private folder of this user's own takes its place.
    const QString dir = QDir::tempPath() + "/vostrel-" + QString::number(::getuid());
    std::string fault;
    if (::mkdir(QFile::encodeName(dir).constData(), S_IRWXU) != 0 && errno != EEXIST)
        fault = "the runtime folder " + dir.toStdString() + " cannot be made: " + std::strerror(errno);
    else
        fault = RuntimeFolderFault(dir, false);
    if (fault.empty()) return dir;
    std::string failure;
    const QString own = PrivateRuntimeFolder(dir, &failure);
    if (own.isEmpty()) {
        fault += "; " + failure;
        LOG_ERROR(VPOS, fault);
        if (why) *why = fault;
        return QString();
    }
    SayPrivateRuntimeFolder(fault, own);
    return own;
}

TNamedMutex::TNamedMutex(const std::string& name, const QString& folder) {
    const QString dir = folder.isEmpty() ? RuntimeFolder(&m_fault) : folder;
    if (dir.isEmpty()) return;  // no folder to lock in: Lock fails and Fault says why
    QDir().mkpath(dir);
    m_path = dir + "/" + QString::fromStdString(name) + ".lock";
}

TNamedMutex::~TNamedMutex() {
    Unlock();
}

bool TNamedMutex::Lock(int timeoutMs) {
    if (m_held) return true;
    if (m_path.isEmpty()) return false;
    const QByteArray path = QFile::encodeName(m_path);
    // Close-on-exec: a started program must not inherit the lock and keep it after we end. A
    // symbolic link is not followed: the pid would be written into, and cut, the file it names.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_fault = "the lock file " + path.toStdString() + " cannot be opened: " +
                  (errno == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(errno)));
        LOG_WARN(VPOS, m_fault);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || (timeoutMs >= 0 && clock.elapsed() >= timeoutMs)) {
            ::close(fd);
            return false;
        }
        QThread::msleep(20);
    }
    // Who holds it, for the copies that look (no flush: the lock, not the text, is what counts).
    // Written over the last holder's text and then cut to its length: emptying a file that holds
    // data first makes ext4 wait for its journal, milliseconds of every start-up.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) ||
        ::ftruncate(fd, static_cast<off_t>(pid.size())) != 0)
        LOG_WARN(VPOS, "lock file not written: " + path.toStdString());
    m_fd = fd;
    m_held = true;
    return true;
}

void TNamedMutex::Unlock() {
    if (!m_held) return;
    // A shared name keeps its file: removing it could let a waiter and a newcomer lock two files.
    if (m_removeOnUnlock) ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);  // releases the lock
    m_fd = -1;
    m_held = false;
}

QString TNamedMutex::FilePath() const {
    return m_path;
}

long long TNamedMutex::HolderPid(const QString& lockFile) {
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const long long pid = file.readLine(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

namespace {
QString RunFolder(const std::string& programDir) {
    const std::string dir = programDir.empty() ? FileUtil::GetProgramDir() : programDir;
    return QString::fromStdString(FileUtil::JoinPath(dir, "run"));
}
}  // namespace

bool TFolderInstanceLock::Acquire(const std::string& programDir) {
    m_lock = std::make_unique<TNamedMutex>("inst-" + std::to_string(::getpid()), RunFolder(programDir));
    m_lock->m_removeOnUnlock = true;
    return m_lock->TryLock();
}

std::vector<long long> TFolderInstanceLock::OtherHolders(const std::string& programDir) {
    std::vector<long long> pids;
    const QDir dir(RunFolder(programDir));
    const QString own = QStringLiteral("inst-%1.lock").arg(::getpid());
    for (const QString& name : dir.entryList({"inst-*.lock"}, QDir::Files)) {
        if (name == own) continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Its copy has ended: the file goes.
            ::unlink(QFile::encodeName(path).constData());
            ::close(fd);
            continue;
        }
        ::close(fd);
        // The name carries the pid; the text is the holder's own word for it.
        const long long pid = TNamedMutex::HolderPid(path);
        const long long named = name.mid(5, name.size() - 10).toLongLong();
        if (pid > 0 || named > 0) pids.push_back(pid > 0 ? pid : named);
    }
    return pids;
}

bool IsOwnProgramProcess(long long pid) {
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    struct stat st {};
    if (::stat(proc.toLocal8Bit().constData(), &st) != 0 || st.st_uid != ::getuid()) return false;
    const QString exe = QFileInfo(proc + "/exe").symLinkTarget();
    return !exe.isEmpty() && exe == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

int TerminateOtherInstances(int waitMs, const std::string& programDir) {
    const std::vector<long long> pids = TFolderInstanceLock::OtherHolders(programDir);
    for (long long pid : pids) SendInstanceRequest("main-" + std::to_string(pid), "quit", 500, programDir);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs && !TFolderInstanceLock::OtherHolders(programDir).empty())
        QThread::msleep(50);
    for (long long pid : TFolderInstanceLock::OtherHolders(programDir)) {
        if (!IsOwnProgramProcess(pid)) {
            LOG_WARN(VPOS, "copy " + std::to_string(pid) + " left running: not this user's program");
            continue;
        }
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    return static_cast<int>(pids.size());
}

QString InstanceChannelName(const std::string& role, const std::string& programDir) {
    const std::string dir = programDir.empty() ? FileUtil::GetProgramDir() : programDir;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(dir), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("vostrel-%1-%2-%3")
        .arg(::getuid())
        .arg(QString::fromLatin1(hash), QString::fromStdString(role));
}

namespace {

// The socket file of a channel: in the user's private runtime folder.
bool ChannelAddress(const std::string& role, const std::string& programDir, sockaddr_un& address,
                    std::string& path) {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty()) return false;
    path = (folder + "/" + InstanceChannelName(role, programDir) + ".sock").toStdString();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A connected client socket, or -1 when no copy listens there.
int ConnectChannel(const std::string& role, const std::string& programDir) {
    sockaddr_un address;
    std::string path;
    if (!ChannelAddress(role, programDir, address, path)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A Unix socket connects at once or not at all.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits up to the time for the descriptor to be readable.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Requests are short lines; a client that sends more without a line end is dropped.
constexpr size_t kMaxRequestBytes = 64 * 1024;

std::string Trimmed(const std::string& line) {
    return QByteArray::fromStdString(line).trimmed().toStdString();
}

}  // namespace

struct TInstanceChannel::Client {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string pending;
};

TInstanceChannel::TInstanceChannel(QObject* parent) : QObject(parent) {}

TInstanceChannel::~TInstanceChannel() {
    Close();
    while (!m_clients.empty()) DropClient(m_clients.back().get());
}

int RemoveDeadMainChannels(const std::string& programDir, const std::string& keep) {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty()) return 0;
    const QString prefix = InstanceChannelName("main-", programDir);
    int removed = 0;
    for (const QString& name : QDir(folder).entryList({prefix + "*.sock"}, QDir::System | QDir::Files)) {
        const std::string path = (folder + "/" + name).toStdString();
        if (path == keep) continue;
        struct stat st {};
        // Only this user's sockets; a link or another kind of file stays as it is.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) continue;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        // A copy that listens answers the connect at once; a killed copy's file refuses it.
        const bool dead = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                          errno == ECONNREFUSED;
        ::close(fd);
        if (dead && ::unlink(path.c_str()) == 0) ++removed;
    }
    if (removed > 0)
        LOG_INFO(VPOS, "removed " + std::to_string(removed) + " channel sockets of ended copies");
    return removed;
}

bool TInstanceChannel::Listen(const std::string& role, Handler handler, const std::string& programDir) {
    Close();
    m_handler = std::move(handler);
    sockaddr_un address;
    std::string path;
    if (!ChannelAddress(role, programDir, address, path)) {
        LOG_WARN(VPOS, "instance channel not opened: " + role +
                           " (no runtime folder, or the socket path is too long)");
        return false;
    }
    const auto bindOnce = [&]() -> int {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return -1;
        // Owner-only from the start: the folder is private, the file is too.
        const mode_t old = ::umask(077);
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(old);
        if (bound && ::listen(fd, 8) == 0) return fd;
        ::close(fd);
        return -1;
    };
    int fd = bindOnce();
    // A socket file left by a copy that ended without closing it: nobody answers there.
    if (fd < 0 && errno == EADDRINUSE && !IsInstanceListening(role, 200, programDir)) {
        ::unlink(path.c_str());
        fd = bindOnce();
    }
    if (fd < 0) {
        LOG_WARN(VPOS, "instance channel not opened: " + role);
        return false;
    }
    m_listenFd = fd;
    m_path = path;
    if (role.rfind("main-", 0) == 0) RemoveDeadMainChannels(programDir, path);
    m_listenNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_listenNotifier.get(), &QSocketNotifier::activated, this, [this] { AcceptClients(); });
    return true;
}

void TInstanceChannel::AcceptClients() {
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // EAGAIN: none waiting
        }
        // Only this user's processes may ask a copy to come forward or to quit.
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
            LOG_WARN(VPOS, "instance channel: a connection of another user refused");
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Client* raw = client.get();
        connect(client->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { ReadClient(raw); });
        m_clients.push_back(std::move(client));
    }
}

void TInstanceChannel::ReadClient(Client* client) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(client->fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
            DropClient(client);  // closed by the other copy, or failed
            return;
        }
        client->pending.append(buffer, static_cast<size_t>(n));
        if (client->pending.size() > kMaxRequestBytes) {
            LOG_WARN(VPOS, "instance channel: an overlong request dropped");
            DropClient(client);
            return;
        }
    }
    for (size_t end = client->pending.find('\n'); end != std::string::npos;
         end = client->pending.find('\n')) {
        const std::string request = Trimmed(client->pending.substr(0, end));
        client->pending.erase(0, end + 1);
        // A handler that closes the channel (a quit request) still answers: Close stops only
        // the listening, connected clients stay until they hang up.
        const std::string answer = m_handler ? m_handler(request) : std::string("ok");
        if (!WriteAll(client->fd, answer + "\n")) {
            DropClient(client);
            return;
        }
    }
}

void TInstanceChannel::DropClient(Client* client) {
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        if (it->get() != client) continue;
        client->notifier->setEnabled(false);
        ::close(client->fd);
        // The notifier that called this may still be on the stack: it goes later.
        (*it)->notifier.release()->deleteLater();
        m_clients.erase(it);
        return;
    }
}

void TInstanceChannel::Close() {
    if (m_listenNotifier) {
        m_listenNotifier->setEnabled(false);
        m_listenNotifier.release()->deleteLater();
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        ::unlink(m_path.c_str());
        m_path.clear();
    }
}

bool IsInstanceListening(const std::string& role, int, const std::string& programDir) {
    const int fd = ConnectChannel(role, programDir);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string SendInstanceRequest(const std::string& role, const std::string& request, int timeoutMs,
                                const std::string& programDir) {
    const int fd = ConnectChannel(role, programDir);
    if (fd < 0) return std::string();
    std::string answer;
    if (WriteAll(fd, request + "\n")) {
        QElapsedTimer clock;
        clock.start();
        std::string received;
        char buffer[1024];
        for (;;) {
            const int left = timeoutMs - static_cast<int>(clock.elapsed());
            if (left <= 0 || !WaitReadable(fd, left)) break;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            received.append(buffer, static_cast<size_t>(n));
            const size_t end = received.find('\n');
            if (end != std::string::npos) {
                answer = Trimmed(received.substr(0, end));
                break;
            }
            if (received.size() > kMaxRequestBytes) break;
        }
    }
    ::close(fd);
    return answer;
}

}  // namespace Quillmead::Vostrel
