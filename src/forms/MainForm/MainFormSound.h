#pragma once
// The notice sounds the main window plays itself (the system-notice scene), through Qt
// Multimedia. A scene's configured sound is either its default name, which stands for the
// program's own file sound/<name>.wav in the program folder, or a sound file of the operator's.

#include <string>

class QObject;
class QSoundEffect;

namespace Quillmead::Vostrel {

class MainFormSound {
public:
    // The player lives as a child of `owner` (object name "noticeSound").
    explicit MainFormSound(QObject* owner);

    // Plays the scene's sound without waiting, unless all sounds are off or the scene's is.
    // A sound file that is not there gives one Warn line and no sound.
    void PlayScene(int scene);

    // The file a scene's configured sound stands for (empty without a sound).
    static std::string SoundFile(int scene);

private:
    QObject* m_owner;
    QSoundEffect* m_player = nullptr;
};

}  // namespace Quillmead::Vostrel
