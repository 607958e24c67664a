#pragma once
// [Notify]: sound and bubble switches of the nineteen notice scenes (0 to 18) and the global
// switches. "Sounds", "Popups" and "SoundRes" are comma lists with one entry per scene; a switch
// entry is on unless it is "0". Scene indexes outside 0..18 (19 means none) are off and have no
// sound.

#include <string>
#include <vector>

#include "Common/config/TBaseConfig.h"

class TNotifyConfig : public TBaseConfig {
public:
    static constexpr int kSceneCount = 19;

    TNotifyConfig();

    bool IsCloseAllSound = false;
    bool IsCloseAllPopup = false;
    bool IsCloseIconFlash = false;  // no taskbar flashing
    bool IsEmailNotify = true;
    // The program that turns a chosen MP3 into a WAV: a name found on PATH or a full path, read
    // from [Notify] of the global Config.ini only (an operator's own file never sets it) and
    // saved only there.
    std::string FfmpegPath = "ffmpeg";

    bool IsSoundOn(int scene) const;
    bool IsPopupOn(int scene) const;
    void SetSoundOn(int scene, bool on);
    void SetPopupOn(int scene, bool on);
    static bool IsDefaultSoundOn(int scene);
    static bool IsDefaultPopupOn(int scene);
    // A sound resource name or a file path.
    std::string GetSoundRes(int scene) const;
    void SetSoundRes(int scene, const std::string& res);
    static std::string GetDefaultSoundRes(int scene);

    struct SceneSound {
        std::string name;  // empty: nothing plays
        bool resource = false;
    };
    // What the scene plays by the rule above (whether its sound is on is not asked).
    SceneSound GetSceneSound(int scene) const;
    // The name of one of the program's own sounds, in any letter case.
    static bool IsOwnSound(const std::string& name);
    // A path inside the program's Media/Custom folder (symbolic links resolved), where only the
    // operator's choice puts sounds; whether the file is still there the player finds out.
    static bool IsChosenSoundFile(const std::string& path);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_popups;
    std::vector<std::string> m_soundRes;
};
