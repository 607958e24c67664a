/*
 * Carries one sound file to its place through Start, which either copies it at once or runs ffmpeg
 * and waits for its signals. Each path that takes a job ends in Finish, the one spot that clears
 * the job's state and calls `done`. PutInPlace sits between the two and swaps the finished
 * temporary file in for the target. A non-null m_process is what marks a running job, so it is set
 * only for a conversion, and Finish clears it before answering.
 */
#include "forms/NoticeSoundConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <filesystem>
#include <system_error>

#include "Common/config/TNotifyConfig.h"
#include "runtime/Loger.h"

namespace {

// Same folder as the target, so the later rename stays on one volume. For /s/ding.wav it gives
// something like /s/.ding.1a2b3c4d.wav; ffmpeg picks the output format from the .wav ending.
QString TemporaryBeside(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() + QStringLiteral(".") +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".wav");
}

}  // namespace

TNoticeSoundConverter::TNoticeSoundConverter(QObject* parent) : QObject(parent) {}

TNoticeSoundConverter::~TNoticeSoundConverter() {
    if (m_process) {
        // Disconnected before the kill, so no handler runs on a half-destroyed object and `done`
        // is not called.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(500);
        delete m_process;
        m_process = nullptr;
        QFile::remove(m_temporary);
    }
}

// If scenes 2 and 5 both have the name "ding", they get ding_2.wav and ding_5.wav; a name no other
// scene has gives plain ding.wav. The empty name is tested first, so scenes without a name get
// Scene2.wav and not _2.wav.
QString TNoticeSoundConverter::TargetFileName(int scene) {
    const std::string name = TNotifyConfig::GetDefaultSoundRes(scene);
    bool shared = false;
    for (int other = 0; other < TNotifyConfig::kSceneCount; ++other)
        if (other != scene && TNotifyConfig::GetDefaultSoundRes(other) == name) shared = true;
    if (name.empty()) return QStringLiteral("Scene%1.wav").arg(scene);
    if (shared) return QStringLiteral("%1_%2.wav").arg(QString::fromStdString(name)).arg(scene);
    return QString::fromStdString(name) + QStringLiteral(".wav");
}

QStringList TNoticeSoundConverter::ConvertArguments(const QString& source, const QString& temporary) {
    return {QStringLiteral("-i"),  source,
            QStringLiteral("-ar"), QStringLiteral("22050"),
            QStringLiteral("-ac"), QStringLiteral("1"),
            QStringLiteral("-y"),  temporary};
}

bool TNoticeSoundConverter::Start(const QString& source, const QString& target, const QString& ffmpeg,
                                  std::function<void(bool, const QString&)> done) {
    if (m_process) return false;
    m_done = std::move(done);
    m_target = target;
    m_temporary = TemporaryBeside(target);
    if (!QFileInfo(source).isFile()) {
        Finish(false, QStringLiteral("the chosen file is missing"));
        return true;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFileInfo(source).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) != 0) {
        // A WAV: copied beside the target, then renamed over it.
        QString reason;
        // A failed copy skips PutInPlace and leaves the reason empty, which is how the next line
        // tells the two failures apart.
        const bool ok = QFile::copy(source, m_temporary) && PutInPlace(reason);
        if (!ok && reason.isEmpty()) reason = QStringLiteral("copy failed");
        Finish(ok, reason);
        return true;
    }
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // ffmpeg reads commands from its standard input; the null device gives it nothing to wait for.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setWorkingDirectory(QFileInfo(target).absolutePath());
    m_limit = new QTimer(this);
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (!m_process) return;
        // Cut off first, or the kill would also reach the finished handler and report the job
        // twice.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(500);
        Finish(false, QStringLiteral("the converter took longer than %1 ms").arg(m_timeoutMs));
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the other errors end in finished()
        Finish(false, QStringLiteral("the converter could not be started"));
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            Finish(false, QStringLiteral("the converter failed with exit code %1").arg(code));
            return;
        }
        QString reason;
        const bool ok = PutInPlace(reason);
        Finish(ok, reason);
    });
    m_limit->start(m_timeoutMs);
    // An absolute path never reads as one of ffmpeg's options.
    m_process->start(ffmpeg, ConvertArguments(QFileInfo(source).absoluteFilePath(), m_temporary));
    return true;
}

bool TNoticeSoundConverter::PutInPlace(QString& reason) {
    // A missing file has size 0 too, so this catches an ffmpeg that exits with 0 but leaves
    // nothing.
    if (QFileInfo(m_temporary).size() <= 0) {
        reason = QStringLiteral("no sound was written");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(m_temporary.toStdString(), m_target.toStdString(), ec);
    if (ec) {
        reason = QString::fromStdString("rename failed: " + ec.message());
        return false;
    }
    return true;
}

void TNoticeSoundConverter::Finish(bool ok, const QString& reason) {
    if (m_limit) {
        // This may run inside a signal of the timer or the process, so both are left to
        // deleteLater.
        m_limit->stop();
        m_limit->deleteLater();
        m_limit = nullptr;
    }
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    if (!ok) QFile::remove(m_temporary);
    if (!ok) LOG_WARN("TNoticeSoundConverter", "custom sound not set: " + reason.toStdString());
    // Taken out before the call, with the job already cleared, so `done` may call Start again.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done(ok, reason);
}
