#pragma once
// The notice sounds on Qt Multimedia, the player the notification manager plays through. The
// program's own sounds are WAVs in the resource file (:/sounds/<NAME>.wav), found by name
// ignoring case and played with QSoundEffect; a WAV file the operator chose plays the same way,
// another sound file through QMediaPlayer. Each new sound stops the one still playing. A missing sound or a
// file that is no audio gives one Warn line and silence.

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "forms/NotifyManage.h"

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace Quillmead::Vostrel {

class MainFormSound : public QObject, public INotifySoundPlayer {
public:
    MainFormSound();
    ~MainFormSound() override;

    void PlayResource(const std::string& name) override;
    void PlayFile(const std::string& path) override;
    void Stop() override;
    void Prepare(const std::string& name) override;

    // The resource path of one of the program's sounds (empty when there is none of that name).
    static QString ResourceFor(const std::string& name);
    // What plays (tests): the own sounds' effect, a chosen WAV's effect, the file player.
    QSoundEffect* Effect() const { return m_effect; }
    QSoundEffect* FileEffect() const { return m_fileEffect; }
    QMediaPlayer* Player() const { return m_player; }

private:
    // The own sounds' effect with the resource as its source; null when there is no sound of that name.
    QSoundEffect* EffectFor(const std::string& name);

    QSoundEffect* m_effect = nullptr;
    QSoundEffect* m_fileEffect = nullptr;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

// Gives the notification manager this player (the page module does it once it is loaded).
void InstallNoticeSounds();

}  // namespace Quillmead::Vostrel
