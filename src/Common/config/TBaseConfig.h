#pragma once
// Base of every settings section. A section lives in one INI file of the program's Config folder:
// "Config/Config" + suffix + ".ini", the suffix empty for the global file and company ID + "_" +
// operator account for an operator's own file. Values change in memory; they reach the file only
// when the section is saved, and a save rewrites only this section's keys, so other sections,
// unknown keys and comments of the file stay as they were.

#include <functional>
#include <mutex>
#include <string>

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
    // A different suffix saves the section to its current file first; then the section takes the
    // suffix and reloads from that file (also when the suffix is the same). An unsafe suffix is
    // refused and changes nothing.
    bool SetFileSuffix(const std::string& suffix);

    // Serialises every read-modify-write of the settings files in the process.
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

    const std::string m_section;
    std::string m_fileSuffix;
};
