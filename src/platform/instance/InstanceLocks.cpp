#include "platform/instance/InstanceLocks.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "Common/FileUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

QString RuntimeFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath() + "/vostrel-" + QString::number(::getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

TNamedMutex::TNamedMutex(const std::string& name, const QString& folder) {
    const QString dir = folder.isEmpty() ? RuntimeFolder() : folder;
    QDir().mkpath(dir);
    m_file = std::make_unique<QLockFile>(dir + "/" + QString::fromStdString(name) + ".lock");
    // A lock whose holder is gone is taken over at once.
    m_file->setStaleLockTime(0);
}

TNamedMutex::~TNamedMutex() {
    Unlock();
}

bool TNamedMutex::Lock(int timeoutMs) {
    if (m_held) return true;
    m_held = m_file->tryLock(timeoutMs);
    return m_held;
}

void TNamedMutex::Unlock() {
    if (m_held) m_file->unlock();
    m_held = false;
}

QString TNamedMutex::FilePath() const {
    return m_file->fileName();
}

namespace {
QString RunFolder(const std::string& programDir) {
    const std::string dir = programDir.empty() ? FileUtil::GetProgramDir() : programDir;
    return QString::fromStdString(FileUtil::JoinPath(dir, "run"));
}
}  // namespace

bool TFolderInstanceLock::Acquire(const std::string& programDir) {
    m_lock = std::make_unique<TNamedMutex>("inst-" + std::to_string(::getpid()), RunFolder(programDir));
    return m_lock->TryLock();
}

std::vector<long long> TFolderInstanceLock::OtherHolders(const std::string& programDir) {
    std::vector<long long> pids;
    const QDir dir(RunFolder(programDir));
    const QString own = QStringLiteral("inst-%1.lock").arg(::getpid());
    for (const QString& name : dir.entryList({"inst-*.lock"}, QDir::Files)) {
        if (name == own) continue;
        QLockFile probe(dir.filePath(name));
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            // Its copy has ended: the file goes with our probe.
            probe.unlock();
            continue;
        }
        qint64 pid = 0;
        QString host, app;
        if (probe.getLockInfo(&pid, &host, &app)) pids.push_back(pid);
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

TInstanceChannel::TInstanceChannel(QObject* parent) : QObject(parent) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const std::string request = socket->readLine().trimmed().toStdString();
                    const std::string answer = m_handler ? m_handler(request) : std::string("ok");
                    socket->write(QByteArray::fromStdString(answer) + "\n");
                    socket->flush();
                }
            });
        }
    });
}

TInstanceChannel::~TInstanceChannel() {
    Close();
}

bool TInstanceChannel::Listen(const std::string& role, Handler handler, const std::string& programDir) {
    m_handler = std::move(handler);
    const QString name = InstanceChannelName(role, programDir);
    if (m_server.listen(name)) return true;
    // A socket file left by a copy that ended without closing it: nobody answers there.
    if (!IsInstanceListening(role, 200, programDir)) {
        QLocalServer::removeServer(name);
        if (m_server.listen(name)) return true;
    }
    LOG_WARN(VPOS, "instance channel not opened: " + role);
    return false;
}

void TInstanceChannel::Close() {
    if (m_server.isListening()) m_server.close();
}

bool IsInstanceListening(const std::string& role, int timeoutMs, const std::string& programDir) {
    QLocalSocket socket;
    socket.connectToServer(InstanceChannelName(role, programDir));
    const bool up = socket.waitForConnected(timeoutMs);
    socket.abort();
    return up;
}

std::string SendInstanceRequest(const std::string& role, const std::string& request, int timeoutMs,
                                const std::string& programDir) {
    QLocalSocket socket;
    socket.connectToServer(InstanceChannelName(role, programDir));
    if (!socket.waitForConnected(timeoutMs)) return std::string();
    socket.write(QByteArray::fromStdString(request) + "\n");
    socket.flush();
    std::string answer;
    if (socket.waitForReadyRead(timeoutMs)) answer = socket.readLine().trimmed().toStdString();
    socket.disconnectFromServer();
    return answer;
}

}  // namespace Quillmead::Vostrel
