#include "Common/config/TBaseConfig.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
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

namespace {
// The settings files as the last load or save under the file lock left them, so that the next
// one skips the parse when the file has not changed: IniFile::Refresh compares the file's bytes
// with those it last read or wrote, so a file another program (or another path of this one)
// wrote since is read anew (a check of its times, size and inode would miss a rewrite within
// the clock's step); what remains is the window any read-modify-write has, between that reading
// and the rename. Only used under FileLock; a file whose save failed, or whose sections' writes
// threw, is not kept.
constexpr size_t kKeptFiles = 4;  // the global file, an operator's, and some room

std::vector<std::unique_ptr<IniFile>>& KeptFiles() {
    static auto* kept = new std::vector<std::unique_ptr<IniFile>>;  // settings are saved at exit too
    return *kept;
}

std::unique_ptr<IniFile> TakeFile(const std::string& fileName) {
    auto& kept = KeptFiles();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->GetFileName() != fileName) continue;
        std::unique_ptr<IniFile> ini = std::move(*it);
        kept.erase(it);
        ini->Refresh();
        return ini;
    }
    return std::make_unique<IniFile>(fileName);
}

void KeepFile(std::unique_ptr<IniFile> ini) {
    if (!ini || !ini->IsLoaded()) return;
    auto& kept = KeptFiles();
    kept.insert(kept.begin(), std::move(ini));
    if (kept.size() > kKeptFiles) kept.pop_back();
}
}  // namespace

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

void TBaseConfig::WantSecret(const std::string& key) {
    m_wantedSecrets.push_back(key);
}

bool TBaseConfig::IsStored(const std::string& key, const std::string& value) const {
    auto it = m_storedSecrets.find(key);
    return it != m_storedSecrets.end() && it->second == value;
}

bool TBaseConfig::HasStored(const std::string& key) const {
    return m_storedSecrets.count(key) != 0;
}

void TBaseConfig::FetchSecrets(const std::vector<std::string>& keys) {
    std::shared_ptr<ISecretStore> store = AppConfig::GetSecretStore();
    std::vector<std::pair<SecretRead, std::string>> got(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        got[i].first = store->Read(keys[i], got[i].second);
        if (got[i].first != SecretRead::Found) got[i].second.clear();
    }
    std::lock_guard<std::recursive_mutex> g(FileLock());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (got[i].first == SecretRead::Found) {
            m_storedSecrets[keys[i]] = got[i].second;
            LogSecrets::Register(got[i].second);
        } else {
            m_storedSecrets.erase(keys[i]);
        }
        ApplySecret(keys[i], got[i].first, got[i].second);
    }
}

void TBaseConfig::StoreSecrets() {
    SecretPlan plan;
    {
        std::lock_guard<std::recursive_mutex> g(FileLock());
        std::unique_ptr<IniFile> ini = TakeFile(GetConfigFileName());
        PlanSecrets(*ini, plan);
        KeepFile(std::move(ini));
    }
    RunSecretPlan(plan);
}

void TBaseConfig::RunSecretPlan(const SecretPlan& plan) {
    if (plan.store.empty() && plan.remove.empty()) return;
    std::shared_ptr<ISecretStore> store = AppConfig::GetSecretStore();
    std::vector<bool> stored(plan.store.size()), removed(plan.remove.size());
    for (size_t i = 0; i < plan.store.size(); ++i) {
        LogSecrets::Register(plan.store[i].second);
        stored[i] = store->Set(plan.store[i].first, plan.store[i].second);
    }
    for (size_t i = 0; i < plan.remove.size(); ++i) removed[i] = store->Remove(plan.remove[i]);
    std::lock_guard<std::recursive_mutex> g(FileLock());
    for (size_t i = 0; i < plan.store.size(); ++i)
        if (stored[i]) m_storedSecrets[plan.store[i].first] = plan.store[i].second;
    for (size_t i = 0; i < plan.remove.size(); ++i)
        if (removed[i]) m_storedSecrets.erase(plan.remove[i]);
}

bool TBaseConfig::LoadConfig() {
    try {
        bool rewrite = false;
        std::vector<std::string> wanted;
        {
            std::lock_guard<std::recursive_mutex> g(FileLock());
            std::unique_ptr<IniFile> ini = TakeFile(GetConfigFileName());
            m_wantedSecrets.clear();
            m_storedSecrets.clear();  // learnt anew: the store may have been changed
            ReadConfig(*ini);
            KeepFile(std::move(ini));
            wanted.swap(m_wantedSecrets);
            rewrite = TakeRewriteRequest();
        }
        if (!wanted.empty()) FetchSecrets(wanted);
        if (rewrite) SaveConfig();
        {
            // The observer reads the section's values: under the lock, as after a save.
            std::lock_guard<std::recursive_mutex> g(FileLock());
            NotifyChanged();
        }
        return true;
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("LoadConfig Failed! ") + e.what());
        return false;
    }
}

bool TBaseConfig::SaveConfig() {
    try {
        if (HoldsSecrets()) StoreSecrets();
        std::lock_guard<std::recursive_mutex> g(FileLock());
        std::unique_ptr<IniFile> ini = TakeFile(GetConfigFileName());
        WriteConfig(*ini);
        if (ini->SaveIfModified()) {
            KeepFile(std::move(ini));
            NotifyChanged();
            return true;
        }
        LOG_ERROR(VPOS, "SaveConfig Failed! [" + m_section + "] " + ini->GetFileName());
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("SaveConfig Failed! ") + e.what());
    } catch (...) {
        LOG_EXCEPTION(VPOS, "SaveConfig Failed!");
    }
    return false;
}

bool TBaseConfig::SaveFileSections(const std::string& fileName, std::unique_ptr<IniFile> read,
                                   const std::vector<TBaseConfig*>& sections) {
    try {
        if (!read) read = TakeFile(fileName);
        IniFile& ini = *read;
        for (TBaseConfig* s : sections) s->WriteConfig(ini);
        if (ini.SaveIfModified()) {
            KeepFile(std::move(read));
            for (TBaseConfig* s : sections) s->NotifyChanged();
            return true;
        }
        for (TBaseConfig* s : sections)
            LOG_ERROR(VPOS, "SaveConfig Failed! [" + s->m_section + "] " + fileName);
        return false;
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS,
                      std::string("SaveConfig Failed! ") + e.what() + "; the sections are saved one by one");
    } catch (...) {
        LOG_EXCEPTION(VPOS, "SaveConfig Failed!; the sections are saved one by one");
    }
    // A section whose write threw is left out as its own save would leave it; the others still go.
    bool all = true;
    for (TBaseConfig* s : sections) all = s->SaveConfig() && all;
    return all;
}

namespace {
// The files in the order their first section comes, each with its sections in order.
struct FileSections {
    std::string suffix;
    std::string name;
    std::vector<TBaseConfig*> sections;
    std::unique_ptr<IniFile> ini;  // read under the file lock
};

// Grouped by suffix first, so each file is named once; groups that name one file are joined.
std::vector<FileSections> GroupByFile(const std::vector<TBaseConfig*>& sections) {
    std::vector<FileSections> bySuffix;
    for (TBaseConfig* s : sections) {
        auto it = std::find_if(bySuffix.begin(), bySuffix.end(),
                               [&](const FileSections& f) { return f.suffix == s->GetFileSuffix(); });
        if (it == bySuffix.end())
            it = bySuffix.insert(bySuffix.end(),
                                 FileSections{s->GetFileSuffix(), s->GetConfigFileName(), {}, nullptr});
        it->sections.push_back(s);
    }
    std::vector<FileSections> files;
    for (FileSections& g : bySuffix) {
        auto it =
            std::find_if(files.begin(), files.end(), [&](const FileSections& f) { return f.name == g.name; });
        if (it == files.end()) {
            files.push_back(std::move(g));
            continue;
        }
        // Kept in the order the sections were given.
        std::vector<TBaseConfig*> joined;
        for (TBaseConfig* s : sections)
            if (std::find(it->sections.begin(), it->sections.end(), s) != it->sections.end() ||
                std::find(g.sections.begin(), g.sections.end(), s) != g.sections.end())
                joined.push_back(s);
        it->sections = std::move(joined);
    }
    return files;
}
}  // namespace

void TBaseConfig::SaveSections(const std::vector<TBaseConfig*>& sections) {
    std::unique_lock<std::recursive_mutex> lock(FileLock());
    std::vector<FileSections> files = GroupByFile(sections);
    bool storeCalls = false;
    try {
        // The secrets' plans from one reading of each file; the store is called with the lock
        // released.
        std::vector<std::pair<TBaseConfig*, SecretPlan>> plans;
        for (FileSections& f : files) {
            for (TBaseConfig* s : f.sections) {
                if (!s->HoldsSecrets()) continue;
                if (!f.ini) f.ini = TakeFile(f.name);
                SecretPlan& plan = plans.emplace_back(s, SecretPlan{}).second;
                s->PlanSecrets(*f.ini, plan);
                storeCalls = storeCalls || !plan.store.empty() || !plan.remove.empty();
            }
        }
        if (storeCalls) {
            for (FileSections& f : files) KeepFile(std::move(f.ini));  // checked again when taken
            lock.unlock();
            for (const auto& [s, plan] : plans) s->RunSecretPlan(plan);
        }
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, std::string("SaveConfig Failed! ") + e.what());
        storeCalls = true;
    }
    // A file read for the plans serves the save when the lock was held throughout; otherwise the
    // files are named and read again.
    if (!lock.owns_lock()) lock.lock();
    if (storeCalls) files = GroupByFile(sections);
    for (FileSections& f : files) SaveFileSections(f.name, std::move(f.ini), f.sections);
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
