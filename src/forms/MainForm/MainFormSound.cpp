/*
 * Plays one notice sound at a time by two routes. Built-in sounds and WAV files are decoded into
 * memory and fed from a buffer to an audio sink; other files go to a media player, made only when
 * first needed. Both play calls stop everything first, which also closes the buffer so that it can
 * take new data. Built-in sounds stay decoded in a cache, so one prepared ahead starts without
 * reading its file again. Failures are logged and not reported to the caller.
 */
#include "forms/MainForm/MainFormSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStringList>
#include <QUrl>

#include "forms/MainForm/NoticeWave.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

QAudioFormat FormatOf(const NoticeWave::Pcm& pcm) {
    QAudioFormat format;
    format.setChannelCount(pcm.channels);
    format.setSampleRate(pcm.rate);
    switch (pcm.sample) {
        case NoticeWave::Sample::UInt8:
            format.setSampleFormat(QAudioFormat::UInt8);
            break;
        case NoticeWave::Sample::Int16:
            format.setSampleFormat(QAudioFormat::Int16);
            break;
        case NoticeWave::Sample::Int32:
            format.setSampleFormat(QAudioFormat::Int32);
            break;
        case NoticeWave::Sample::Float:
            format.setSampleFormat(QAudioFormat::Float);
            break;
    }
    return format;
}

// The file decoded; why it does not play otherwise.
std::string DecodeFile(const QString& path, NoticeWave::Pcm& pcm) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "it does not open";
    if (file.size() > static_cast<qint64>(NoticeWave::kMaxBytes))
        return NoticeWave::ReadText(NoticeWave::Read::TooLarge);
    // The read has its own bound, one byte past the limit, so a file that grows after the size
    // check cannot fill the memory.
    const QByteArray bytes = file.read(static_cast<qint64>(NoticeWave::kMaxBytes) + 1);
    // Callers take an empty text as success and anything else as the reason to log.
    return NoticeWave::ReadText(NoticeWave::Decode(std::string_view(bytes.constData(), bytes.size()), pcm));
}

}  // namespace

MainFormSound::MainFormSound() {
    setObjectName(QStringLiteral("noticeSound"));
}

MainFormSound::~MainFormSound() {
    Stop();
}

QString MainFormSound::ResourceFor(const std::string& name) {
    if (name.empty()) return QString();
    // The program's own sounds are built in: listed once, then found by name in any case.
    static const QHash<QString, QString> sounds = [] {
        QHash<QString, QString> byName;
        const QDir folder(QStringLiteral(":/sounds"));
        for (const QString& entry : folder.entryList(QDir::Files))
            byName.insert(entry.toCaseFolded(), folder.filePath(entry));
        return byName;
    }();
    // "Ring" and "RING" both look up "ring.wav". An unknown name gives an empty path, which Own
    // logs.
    return sounds.value((QString::fromStdString(name) + QStringLiteral(".wav")).toCaseFolded());
}

void MainFormSound::Stop() {
    // The sink stops before its buffer closes, as it reads from the buffer while playing.
    if (m_sink) m_sink->stop();
    m_samples.close();
    if (m_player) m_player->stop();
}

const NoticeWave::Pcm* MainFormSound::Own(const std::string& name, const QString& resource) {
    if (resource.isEmpty()) {
        LOG_WARN("MainFormSound::PlayResource", "abnormal return: the program has no sound named " + name);
        return nullptr;
    }
    auto known = m_own.constFind(resource);
    if (known == m_own.constEnd()) {
        std::shared_ptr<NoticeWave::Pcm> pcm = std::make_shared<NoticeWave::Pcm>();
        if (const std::string why = DecodeFile(resource, *pcm); !why.empty()) {
            LOG_WARN("MainFormSound::PlayResource",
                     "abnormal return: the program's sound " + name + " does not play: " + why);
            // The null is cached too: a sound that does not decode is logged once and not read
            // again at each notice.
            pcm.reset();
        }
        known = m_own.insert(resource, std::move(pcm));
    }
    // The pointer stays good as long as the cache entry does, and nothing in this class removes
    // entries.
    return known.value().get();
}

void MainFormSound::Play(const NoticeWave::Pcm& pcm, const QString& address) {
    // Noted before the output is looked for, so Played() names the sound even on a desk without
    // one.
    m_played = address;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (!m_noOutputSaid)
            LOG_INFO("MainFormSound::Play", "no sound output on this desk: the notice sounds are silent");
        // Never reset: the line is logged once per player, while each later notice still looks for
        // an output and plays if one has appeared.
        m_noOutputSaid = true;
        return;
    }
    const QAudioFormat format = FormatOf(pcm);
    // A sink is bound to one device and one format. It is reused while both stay the same, and
    // made anew when the default output changes or, say, a 44100 Hz sound follows one of 22050 Hz.
    if (!m_sink || m_sink->format() != format || device.id() != m_outputId) {
        delete m_sink;
        m_outputId = device.id();
        m_sink = new QAudioSink(device, format, this);
        m_sink->setObjectName(QStringLiteral("noticeOutput"));
        // Played out: the output is stopped, so that it does not keep asking for more.
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // Idle means that the buffer has run out. The stop brings another state change, to
            // stopped, which this test lets pass.
            if (state == QAudio::IdleState && m_sink) m_sink->stop();
        });
    }
    // The samples are copied because the Pcm that PlayFile decodes is a local, gone before the
    // sound has played out. setData needs a closed buffer, which Stop has seen to.
    m_samples.setData(QByteArray(pcm.samples.data(), static_cast<qsizetype>(pcm.samples.size())));
    m_samples.open(QIODevice::ReadOnly);
    m_sink->start(&m_samples);
    if (m_sink->error() != QAudio::NoError)
        LOG_WARN("MainFormSound::Play", "abnormal return: the sound output refuses the notice sound: " +
                                            QUrl(address).fileName().toStdString());
}

void MainFormSound::PlayResource(const std::string& name) {
    Stop();
    const QString resource = ResourceFor(name);
    // The resource path starts with a colon, so ":/sounds/ring.wav" becomes the address
    // "qrc:/sounds/ring.wav".
    if (const NoticeWave::Pcm* pcm = Own(name, resource)) Play(*pcm, QStringLiteral("qrc") + resource);
}

void MainFormSound::Prepare(const std::string& name) {
    // Fills the cache only: a sound that is playing goes on.
    Own(name, ResourceFor(name));
}

namespace {

// The media player of this Qt release fails hard when GStreamer's base plugins are missing, so
// it is made only where they are (the program's install script brings them).
bool MediaPlayerUsable() {
    // Looked up once per run, so plug-ins installed meanwhile count from the next start.
    static const bool usable = [] {
        QStringList folders;
        for (const char* name : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
            const QString value = qEnvironmentVariable(name);
            if (!value.isEmpty()) folders += value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        }
        // The usual folders stand in only when neither variable names one; a set variable replaces
        // them all.
        if (folders.isEmpty())
            folders << QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0")
                    << QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0")
                    << QStringLiteral("/usr/lib64/gstreamer-1.0") << QStringLiteral("/usr/lib/gstreamer-1.0");
        for (const QString& folder : folders)
            if (QFileInfo::exists(folder + QStringLiteral("/libgstplayback.so")) &&
                QFileInfo::exists(folder + QStringLiteral("/libgstaudioconvert.so")))
                return true;
        return false;
    }();
    return usable;
}

}  // namespace

void MainFormSound::PlayFile(const std::string& path) {
    Stop();
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile()) {
        // The name only: a path may say who the operator is.
        LOG_WARN("MainFormSound::PlayFile",
                 "abnormal return: the notice sound file is missing: " + info.fileName().toStdString());
        return;
    }
    const QUrl source = QUrl::fromLocalFile(info.absoluteFilePath());
    // A WAV file plays like the program's own sounds.
    if (info.suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0) {
        // Decoded afresh each time and not cached, so a file replaced under the same path is heard
        // at the next notice.
        NoticeWave::Pcm pcm;
        if (const std::string why = DecodeFile(info.absoluteFilePath(), pcm); !why.empty()) {
            LOG_WARN("MainFormSound::PlayFile", "abnormal return: the notice sound does not play: " +
                                                    info.fileName().toStdString() + ": " + why);
            return;
        }
        Play(pcm, source.toString());
        return;
    }
    if (!MediaPlayerUsable()) {
        LOG_WARN("MainFormSound::PlayFile",
                 "abnormal return: sound files other than WAV need GStreamer's base plugins: " +
                     info.fileName().toStdString());
        return;
    }
    // Made once and kept, so the error handler is connected once too; a second connection would
    // log each failure twice.
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_player->setObjectName(QStringLiteral("noticeFilePlayer"));
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString& text) {
                    LOG_WARN("MainFormSound::PlayFile", "abnormal return: the notice sound does not play: " +
                                                            m_player->source().fileName().toStdString() +
                                                            ": " + text.toStdString());
                });
    }
    m_played = source.toString();
    m_player->setSource(source);
    m_player->play();
}

void InstallNoticeSounds() {
    NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<MainFormSound>());
}

}  // namespace Quillmead::Vostrel
