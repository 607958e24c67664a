#include "forms/MainForm/MainFormSound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

MainFormSound::MainFormSound(QObject* owner) : m_owner(owner) {}

std::string MainFormSound::SoundFile(int scene) {
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    const std::string res = notify->GetSoundRes(scene);
    if (res.empty()) return "";
    if (res == TNotifyConfig::GetDefaultSoundRes(scene))
        return FileUtil::JoinPath(FileUtil::JoinPath(FileUtil::GetProgramDir(), "sound"), res + ".wav");
    return res;
}

void MainFormSound::PlayScene(int scene) {
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    if (notify->IsCloseAllSound || !notify->IsSoundOn(scene)) return;
    const std::string file = SoundFile(scene);
    const QFileInfo info(QString::fromStdString(file));
    if (file.empty() || !info.isFile()) {
        LOG_WARN("MainFormSound::PlayScene",
                 "abnormal return: the notice sound file is missing: " + info.fileName().toStdString());
        return;
    }
    if (!m_player) {
        m_player = new QSoundEffect(m_owner);
        m_player->setObjectName(QStringLiteral("noticeSound"));
    }
    const QUrl source = QUrl::fromLocalFile(info.absoluteFilePath());
    if (m_player->source() != source) m_player->setSource(source);
    m_player->play();
}

}  // namespace Quillmead::Vostrel
