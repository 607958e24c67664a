#pragma once
// Puts a custom notice sound in place: a WAV is copied, an MP3 is turned into a 22050 Hz mono
// WAV by the outside ffmpeg program (run directly, no shell, finished asynchronously within a
// time limit). Either way the result is first written to a temporary file beside the target and
// renamed over it only on success, so a failure leaves the old sound as it was. One job at a
// time per converter; destroying the converter ends a running job at once.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTimer;

class TNoticeSoundConverter : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit TNoticeSoundConverter(QObject* parent = nullptr);
    ~TNoticeSoundConverter() override;

    // The file name a scene's custom sound gets: the scene's default sound name, with the
    // scene index when the name is empty or another scene has the same one.
    static QString TargetFileName(int scene);
    // ffmpeg's arguments for one conversion.
    static QStringList ConvertArguments(const QString& source, const QString& temporary);

    // Starts putting `source` at `target`; false (with no job started) while a job runs or
    // when the source is missing. The answer comes through `done` (also for a failure that is
    // known at once).
    bool Start(const QString& source, const QString& target, const QString& ffmpeg,
               std::function<void(bool ok, const QString& reason)> done);
    bool Busy() const { return m_process != nullptr; }
    void SetTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    void Finish(bool ok, const QString& reason);
    bool PutInPlace(QString& reason);

    QProcess* m_process = nullptr;
    QTimer* m_limit = nullptr;
    QString m_temporary;
    QString m_target;
    int m_timeoutMs = kDefaultTimeoutMs;
    std::function<void(bool, const QString&)> m_done;
};
