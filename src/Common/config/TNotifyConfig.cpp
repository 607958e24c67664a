/*
 * Keeps per-scene sound and bubble switches and sound names in three parallel lists indexed by
 * scene, with a constant table supplying the defaults. The constructor and the load both leave
 * each list with exactly kSceneCount entries, and the accessors rely on that: they check the scene
 * number, not the list size. A load keeps a sound name it does not recognise and only logs its
 * scene; the decision what to play instead falls when a scene's sound is asked for. The program
 * path is handled apart from the rest, since it belongs to the global file.
 */
#include "Common/config/TNotifyConfig.h"

#include <filesystem>

#include "Common/Constants.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

const char* const kNotifySection = "Notify";

// One row of defaults. The switches are texts, not bools, because they are kept and stored as list
// entries.
struct Scene {
    const char* sound;
    const char* soundOn;
    const char* popupOn;
};

// Scene 8's bubble entry is empty in the defaults, which reads as on.
const Scene kScenes[TNotifyConfig::kSceneCount] = {
    {"OnOperatorTransferChatToMe", "1", "1"},
    {"OnMyTransferRefused", "1", "1"},
    {"OnMyInviteRefused", "1", "1"},
    {"OnVisitorVisitingWeb", "0", "0"},
    {"OnVisitorChattingWithMe", "1", "1"},
    {"OnVisitorChattingWithOthers", "0", "0"},
    {"OnVisitorOffline", "0", "0"},
    {"OnVisitorWaitForChatting", "0", "0"},
    {"OnOPMClosedOperator", "1", ""},
    {"OnVisitorSendMsgToMe", "1", "1"},
    {"OnSystemInfo", "0", "0"},
    {"OnOperatorStatusChanged", "0", "0"},
    {"OnOperatorSendMsgToMe", "1", "1"},
    {"OnWorkerSheetNotify", "1", "1"},
    {"OnChatNeedAttention", "1", "1"},
    {"", "1", "1"},
    {"", "1", "1"},
    {"OnVisitorSendMsgToMe", "1", "1"},
    {"", "1", "1"},
};

// Guards the vector and table indexing in the accessors, so a negative or too large scene reads as
// off or empty and a setter ignores it.
bool InRange(int scene) {
    return scene >= 0 && scene < TNotifyConfig::kSceneCount;
}

// The member pointer picks the column of kScenes to copy, so one function serves the sounds and
// both kinds of switch.
std::vector<std::string> Defaults(const char* Scene::*field) {
    std::vector<std::string> out;
    for (const auto& s : kScenes) out.emplace_back(s.*field);
    return out;
}

// Strict comma list (sound paths may hold blanks); missing entries take the defaults, so a list
// written by an older version with fewer scenes still reads.
std::vector<std::string> ReadList(const IniFile& ini, const char* key, const char* Scene::*field) {
    std::vector<std::string> defaults = Defaults(field);
    if (!ini.ValueExists(kNotifySection, key)) return defaults;
    std::vector<std::string> list =
        StringUtil::SplitDelimitedText(ini.ReadString(kNotifySection, key, ""), ',', '"', true);
    // Short lists are filled by position and long ones cut: with 15 stored entries, scenes 15 to
    // 18 take their defaults; of 25, the last six are dropped.
    for (size_t i = list.size(); i < defaults.size(); ++i) list.push_back(defaults[i]);
    list.resize(TNotifyConfig::kSceneCount);
    return list;
}

}  // namespace

// Fills the lists before any load, so the getters can index them on a fresh object.
TNotifyConfig::TNotifyConfig()
    : TBaseConfig(kNotifySection),
      m_sounds(Defaults(&Scene::soundOn)),
      m_popups(Defaults(&Scene::popupOn)),
      m_soundRes(Defaults(&Scene::sound)) {}

bool TNotifyConfig::IsSoundOn(int scene) const {
    // Compared with "0" rather than "1", so an empty entry counts as on.
    return InRange(scene) && m_sounds[scene] != "0";
}
bool TNotifyConfig::IsPopupOn(int scene) const {
    return InRange(scene) && m_popups[scene] != "0";
}

void TNotifyConfig::SetSoundOn(int scene, bool on) {
    if (InRange(scene)) m_sounds[scene] = on ? "1" : "0";
}

void TNotifyConfig::SetPopupOn(int scene, bool on) {
    if (InRange(scene)) m_popups[scene] = on ? "1" : "0";
}

bool TNotifyConfig::IsDefaultSoundOn(int scene) {
    return InRange(scene) && std::string(kScenes[scene].soundOn) != "0";
}

bool TNotifyConfig::IsDefaultPopupOn(int scene) {
    return InRange(scene) && std::string(kScenes[scene].popupOn) != "0";
}

std::string TNotifyConfig::GetSoundRes(int scene) const {
    return InRange(scene) ? m_soundRes[scene] : "";
}

void TNotifyConfig::SetSoundRes(int scene, const std::string& res) {
    if (InRange(scene)) m_soundRes[scene] = res;
}

std::string TNotifyConfig::GetDefaultSoundRes(int scene) {
    return InRange(scene) ? kScenes[scene].sound : "";
}

bool TNotifyConfig::IsOwnSound(const std::string& name) {
    // Some rows of kScenes have an empty sound, so without this test an empty name would match one
    // of them.
    if (name.empty()) return false;
    for (const Scene& s : kScenes)
        if (StringUtil::SameText(name, s.sound)) return true;
    return false;
}

bool TNotifyConfig::IsChosenSoundFile(const std::string& path) {
    if (StringUtil::Trim(path).empty()) return false;
    const std::string folder = FileUtil::ProgramPath(DataPath::kCustomMediaDir);
    std::error_code ec;
    // The folder itself is no sound file, hence the second test. With the error code, equivalent
    // returns false on failure instead of throwing, so a path that cannot be compared is not
    // turned down by it.
    return FileUtil::IsPathInside(folder, path) && !std::filesystem::equivalent(folder, path, ec);
}

// The order decides: an empty entry is silence, then a program sound, then a chosen file, and
// anything else falls back to the scene's default. An unknown name in scene 3 gives
// "OnVisitorVisitingWeb" as a resource; in scene 15, whose default is empty, it gives no sound.
TNotifyConfig::SceneSound TNotifyConfig::GetSceneSound(int scene) const {
    const std::string stored = GetSoundRes(scene);
    if (StringUtil::Trim(stored).empty()) return {};
    if (IsOwnSound(stored)) return {stored, true};
    if (IsChosenSoundFile(stored)) return {stored, false};
    const std::string own = GetDefaultSoundRes(scene);
    return {own, !own.empty()};
}

void TNotifyConfig::ReadConfig(const IniFile& ini) {
    m_sounds = ReadList(ini, "Sounds", &Scene::soundOn);
    m_popups = ReadList(ini, "Popups", &Scene::popupOn);
    // An old scene that no longer exists is dropped from the stored sounds, which moves the
    // later entries back into their places.
    std::string res =
        StringUtil::ReplaceAll(ini.ReadString(kNotifySection, "SoundRes", ""), "OnVisitorTracingInfo,", "");
    // Asks for the key itself, because res is empty both for a missing key and for an empty value.
    if (!ini.ValueExists(kNotifySection, "SoundRes")) {
        m_soundRes = Defaults(&Scene::sound);
    } else {
        m_soundRes = StringUtil::SplitDelimitedText(res, ',', '"', true);
        std::vector<std::string> defaults = Defaults(&Scene::sound);
        for (size_t i = m_soundRes.size(); i < defaults.size(); ++i) m_soundRes.push_back(defaults[i]);
        m_soundRes.resize(kSceneCount);
    }
    // Scenes 13 and 17 take their table sounds whatever the file holds, so a SetSoundRes on either
    // lasts only until the next load. Both branches above leave kSceneCount entries, which keeps
    // these indexes valid.
    m_soundRes[13] = kScenes[13].sound;
    m_soundRes[17] = kScenes[17].sound;
    std::string ignored;
    for (int scene = 0; scene < kSceneCount; ++scene) {
        const std::string& stored = m_soundRes[scene];
        // Skips what GetSceneSound plays as stored or treats as silence. The remaining entries are
        // only reported, not replaced, so a later save writes them back as they are.
        if (StringUtil::Trim(stored).empty() || IsOwnSound(stored) || IsChosenSoundFile(stored)) continue;
        ignored += (ignored.empty() ? "" : ", ") + std::to_string(scene);
    }
    // The scenes only: a path may say who the operator is.
    if (!ignored.empty())
        LOG_WARN("TNotifyConfig::ReadConfig",
                 "the notice sounds of scenes " + ignored +
                     " are none of the program's sounds nor files chosen on this machine and are not "
                     "played; those scenes play their own sound");
    IsCloseAllSound = ini.ReadBool(kNotifySection, "IsCloseAllSound", false);
    IsCloseAllPopup = ini.ReadBool(kNotifySection, "IsCloseAllPopup", false);
    IsCloseIconFlash = ini.ReadBool(kNotifySection, "IsCloseIconFlash", false);
    IsEmailNotify = ini.ReadBool(kNotifySection, "IsEmailNotify", true);
    // An operator's own file is the one sign-in replaces by what the service serves: the
    // program path comes from the local global file only.
    if (IsGlobalFile()) {
        FfmpegPath = ini.ReadString(kNotifySection, "FfmpegPath", "ffmpeg");
    } else {
        const IniFile global(MakeConfigFileName(""));
        FfmpegPath = global.ReadString(kNotifySection, "FfmpegPath", "ffmpeg");
    }
    // Also covers an empty value read from the file, so FfmpegPath is never empty after a load.
    if (FfmpegPath.empty()) FfmpegPath = "ffmpeg";
}

void TNotifyConfig::WriteConfig(IniFile& ini) {
    // Separator, quote and strict flag match those used in reading; changing one side alone could
    // split a path at its comma and shift the entries after it to other scenes.
    ini.WriteString(kNotifySection, "Sounds", StringUtil::JoinDelimitedText(m_sounds, ',', '"', true));
    ini.WriteString(kNotifySection, "Popups", StringUtil::JoinDelimitedText(m_popups, ',', '"', true));
    ini.WriteString(kNotifySection, "SoundRes", StringUtil::JoinDelimitedText(m_soundRes, ',', '"', true));
    ini.WriteBool(kNotifySection, "IsCloseAllSound", IsCloseAllSound);
    ini.WriteBool(kNotifySection, "IsCloseAllPopup", IsCloseAllPopup);
    ini.WriteBool(kNotifySection, "IsCloseIconFlash", IsCloseIconFlash);
    ini.WriteBool(kNotifySection, "IsEmailNotify", IsEmailNotify);
    // An operator's file that already holds the key loses it at the next save.
    if (IsGlobalFile())
        ini.WriteString(kNotifySection, "FfmpegPath", FfmpegPath);
    else
        ini.DeleteKey(kNotifySection, "FfmpegPath");
}
