#include "forms/MainForm/MainFormSound.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSoundEffect>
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
    const QString wanted = QString::fromStdString(name) + QStringLiteral(".wav");
    const QDir folder(QStringLiteral(":/sounds"));
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return QString();
}

void MainFormSound::Stop() {
    if (m_effect) m_effect->stop();
    if (m_player) m_player->stop();
}

void MainFormSound::PlayResource(const std::string& name) {
    Stop();
    const QString resource = ResourceFor(name);
    if (resource.isEmpty()) {
        LOG_WARN("MainFormSound::PlayResource", "abnormal return: the program has no sound named " + name);
        return;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setObjectName(QStringLiteral("noticeEffect"));
    }
    const QUrl source(QStringLiteral("qrc") + resource);
    if (m_effect->source() != source) m_effect->setSource(source);
    m_effect->play();
}

void MainFormSound::PlayFile(const std::string& path) {
    Stop();
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile()) {
        // The name only: a path may say who the operator is.
        LOG_WARN("MainFormSound::PlayFile",
                 "abnormal return: the notice sound file is missing: " + info.fileName().toStdString());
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
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_player->play();
}

void InstallNoticeSounds() {
    NotifyManage::GetInstance()->SetSoundPlayer(std::make_unique<MainFormSound>());
}

}  // namespace Quillmead::Vostrel
