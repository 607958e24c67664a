#include "Common/config/TBaseConfig.h"

#include <exception>

#include "Common/FileUtil.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

TBaseConfig::TBaseConfig(std::string section, std::string fileSuffix)
    : m_section(std::move(section)), m_fileSuffix(std::move(fileSuffix)) {}

std::recursive_mutex& TBaseConfig::FileLock() {
    static std::recursive_mutex lock;
    return lock;
}

namespace {
std::mutex g_observerLock;
TBaseConfig::ChangeObserver& Observer() {
    static auto* observer = new TBaseConfig::ChangeObserver;  // settings are saved at exit too
    return *observer;
}
}  // namespace

void TBaseConfig::SetChangeObserver(ChangeObserver observer) {
    std::lock_guard<std::mutex> g(g_observerLock);
    Observer() = std::move(observer);
}

void TBaseConfig::NotifyChanged() const {
    ChangeObserver observer;
    {
        std::lock_guard<std::mutex> g(g_observerLock);
        observer = Observer();
    }
    if (!observer) return;
    try {
        observer(*this);
    } catch (const std::exception& e) {
        LOG_ERROR(VPOS, std::string("settings observer failed: ") + e.what());
    }
}

std::string TBaseConfig::MakeConfigFileName(const std::string& suffix) {
    return FileUtil::ProgramPath("Config/Config" + suffix + ".ini");
}

void TBaseConfig::GetConfigFileName(std::string& fileName) const {
    fileName = MakeConfigFileName(m_fileSuffix);
}

std::string TBaseConfig::GetConfigFileName() const {
    return MakeConfigFileName(m_fileSuffix);
}

bool TBaseConfig::IsSafeFileSuffix(const std::string& suffix) {
    if (suffix.find("..") != std::string::npos) return false;
    for (unsigned char c : suffix)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool TBaseConfig::LoadConfig() {
    bool rewrite = false;
    try {
        std::lock_guard<std::recursive_mutex> g(FileLock());
        IniFile ini(GetConfigFileName());
        ReadConfig(ini);
        rewrite = TakeRewriteRequest();
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("LoadConfig Failed! ") + e.what());
        return false;
    }
    if (rewrite) SaveConfig();
    NotifyChanged();
    return true;
}

bool TBaseConfig::SaveConfig() {
    try {
        std::lock_guard<std::recursive_mutex> g(FileLock());
        IniFile ini(GetConfigFileName());
        WriteConfig(ini);
        if (!ini.IsModified() || ini.UpdateFile()) {
            NotifyChanged();
            return true;
        }
        LOG_ERROR(VPOS, "SaveConfig Failed! [" + m_section + "] " + ini.GetFileName());
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("SaveConfig Failed! ") + e.what());
    } catch (...) {
        LOG_EXCEPTION(VPOS, "SaveConfig Failed!");
    }
    return false;
}

bool TBaseConfig::SetFileSuffix(const std::string& suffix) {
    if (!IsSafeFileSuffix(suffix)) {
        LOG_WARN(VPOS, "abnormal return: settings file suffix refused: " + suffix);
        return false;
    }
    std::lock_guard<std::recursive_mutex> g(FileLock());
    if (suffix != m_fileSuffix) SaveConfig();
    m_fileSuffix = suffix;
    return LoadConfig();
}
