#include "forms/MainForm/MainFormSound.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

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
    return sounds.value((QString::fromStdString(name) + QStringLiteral(".wav")).toCaseFolded());
}

void MainFormSound::Stop() {
    if (m_effect) m_effect->stop();
    if (m_fileEffect) m_fileEffect->stop();
    if (m_player) m_player->stop();
}

QSoundEffect* MainFormSound::EffectFor(const std::string& name) {
    const QString resource = ResourceFor(name);
    if (resource.isEmpty()) {
        LOG_WARN("MainFormSound::PlayResource", "abnormal return: the program has no sound named " + name);
        return nullptr;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setObjectName(QStringLiteral("noticeEffect"));
    }
    const QUrl source(QStringLiteral("qrc") + resource);
    if (m_effect->source() != source) m_effect->setSource(source);
    return m_effect;
}

void MainFormSound::PlayResource(const std::string& name) {
    Stop();
    if (QSoundEffect* effect = EffectFor(name)) effect->play();
}

void MainFormSound::Prepare(const std::string& name) {
    EffectFor(name);
}

namespace {

// The media player of this Qt release fails hard when GStreamer's base plugins are missing, so
// it is made only where they are (the program's install script brings them).
bool MediaPlayerUsable() {
    static const bool usable = [] {
        QStringList folders;
        for (const char* name : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
            const QString value = qEnvironmentVariable(name);
            if (!value.isEmpty()) folders += value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        }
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
        if (!m_fileEffect) {
            m_fileEffect = new QSoundEffect(this);
            m_fileEffect->setObjectName(QStringLiteral("noticeFileEffect"));
            connect(m_fileEffect, &QSoundEffect::statusChanged, this, [this] {
                if (m_fileEffect->status() == QSoundEffect::Error)
                    LOG_WARN("MainFormSound::PlayFile", "abnormal return: the notice sound does not play: " +
                                                            m_fileEffect->source().fileName().toStdString());
            });
        }
        if (m_fileEffect->source() != source) m_fileEffect->setSource(source);
        m_fileEffect->play();
        return;
    }
    if (!MediaPlayerUsable()) {
        LOG_WARN("MainFormSound::PlayFile",
                 "abnormal return: sound files other than WAV need GStreamer's base plugins: " +
                     info.fileName().toStdString());
        return;
    }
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
    m_player->setSource(source);
    m_player->play();
}

void InstallNoticeSounds() {
    NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<MainFormSound>());
}

}  // namespace Quillmead::Vostrel
