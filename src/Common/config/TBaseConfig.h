#pragma once
// Base of every settings section. A section lives in one INI file of the program's Config folder:
// "Config/Config" + suffix + ".ini", the suffix empty for the global file and company ID + "_" +
// operator account for an operator's own file. Values change in memory; they reach the file only
// when the section is saved, and a save rewrites only this section's keys, so other sections,
// unknown keys and comments of the file stay as they were.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Common/config/SecretStore.h"

class IniFile;

class TBaseConfig {
public:
    explicit TBaseConfig(std::string section, std::string fileSuffix = "");
    virtual ~TBaseConfig() = default;
    TBaseConfig(const TBaseConfig&) = delete;
    TBaseConfig& operator=(const TBaseConfig&) = delete;

    const std::string& GetSectionName() const { return m_section; }
    const std::string& GetFileSuffix() const { return m_fileSuffix; }
    bool IsGlobalFile() const { return m_fileSuffix.empty(); }

    // <program folder>/Config/Config<suffix>.ini
    void GetConfigFileName(std::string& fileName) const;
    std::string GetConfigFileName() const;
    static std::string MakeConfigFileName(const std::string& suffix);
    // A suffix names a file inside the Config folder only: no path separators, no "..", no
    // control characters.
    static bool IsSafeFileSuffix(const std::string& suffix);

    // Reads the section from its file; a missing file or key gives the defaults.
    bool LoadConfig();
    // Writes the section into its file (UTF-8) and syncs it to disk; false and a log line
    // "SaveConfig Failed!" when that fails. Never throws.
    bool SaveConfig();
    // Saves the sections as SaveConfig does, each file read and written once for all of its
    // sections (the secrets of each are stored first, with no lock held).
    static void SaveSections(const std::vector<TBaseConfig*>& sections);
    // A different suffix saves the section to its current file first; then the section takes the
    // suffix and reloads from that file (also when the suffix is the same). An unsafe suffix is
    // refused and changes nothing. The whole switch holds FileLock, so no save in between writes
    // one file's values into the other; sections with secrets stay in the global file.
    bool SetFileSuffix(const std::string& suffix);

    // Serialises every read-modify-write of the settings files in the process, and guards the
    // section values while a load or save runs. Never held while the secret store is called.
    static std::recursive_mutex& FileLock();

    // Called after each load and each successful save of any section (its values may have
    // changed), on the thread that did it; one observer, replaced by the next. It must not use
    // the settings objects other than the section it is given.
    using ChangeObserver = std::function<void(const TBaseConfig& section)>;
    static void SetChangeObserver(ChangeObserver observer);

protected:
    virtual void ReadConfig(const IniFile& ini) = 0;
    virtual void WriteConfig(IniFile& ini) = 0;
    // True after a ReadConfig that found something the file must not keep as it is (a secret in
    // clear text); the section is then written back at once.
    virtual bool TakeRewriteRequest() { return false; }
    void NotifyChanged() const;

    // Secrets. The store may be the desktop keyring, whose calls run a nested event loop, so it
    // is called only while no settings lock is held: ReadConfig names the keys it needs with
    // WantSecret and their values arrive in ApplySecret once the file is read; a save first asks
    // PlanSecrets what to store or remove, does that, and then writes the file, where
    // IsStored tells whether a value reached the store. Both callbacks run under FileLock.
    struct SecretPlan {
        std::vector<std::pair<std::string, std::string>> store;
        std::vector<std::string> remove;
    };
    virtual bool HoldsSecrets() const { return false; }
    void WantSecret(const std::string& key);
    virtual void ApplySecret(const std::string& key, SecretRead result, const std::string& value) {}
    // `ini` is the file as it is before this save.
    virtual void PlanSecrets(const IniFile& ini, SecretPlan& plan) {}
    // True when the store holds exactly this value under the key (read or written by this
    // section), or, for HasStored, any value.
    bool IsStored(const std::string& key, const std::string& value) const;
    bool HasStored(const std::string& key) const;

    const std::string m_section;
    std::string m_fileSuffix;

private:
    void FetchSecrets(const std::vector<std::string>& keys);
    // With FileLock held: the sections of one file written into it (as `read` holds it, or read
    // now when null); false when that failed.
    static bool SaveFileSections(const std::string& fileName, std::unique_ptr<IniFile> read,
                                 const std::vector<TBaseConfig*>& sections);
    void StoreSecrets();
    void RunSecretPlan(const SecretPlan& plan);

    std::vector<std::string> m_wantedSecrets;
    std::map<std::string, std::string> m_storedSecrets;
};
