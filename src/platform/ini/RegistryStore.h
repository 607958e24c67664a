#pragma once
// The per-user registry of the original platform as an INI file: each registry key is a section
// named by its full path ("HKEY_CURRENT_USER\Software\...\Run"), each value a key of it. Key paths
// and value names compare without regard to case, as the registry's do. Every write goes to the
// file at once (re-read first, so two running programs do not undo each other's writes), as a
// registry write would. Used only for autostart, the browser proxy and the default browser.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IniFile;

class RegistryStore {
public:
    // fileName empty: DefaultFileName().
    explicit RegistryStore(std::string fileName = "");
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // "$XDG_CONFIG_HOME/Vostrel/registry.ini", or under "~/.config" when that is not set.
    static std::string DefaultFileName();

    // Root of the paths that do not start with one ("HKEY_CURRENT_USER" by default).
    void SetRootKey(const std::string& root);
    const std::string& GetRootKey() const { return m_root; }

    // A path starting with "\" is taken from the root, any other relative to the open key.
    // False when the key does not exist and canCreate is false.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    const std::string& CurrentPath() const { return m_current; }
    bool KeyExists(const std::string& key) const;
    // Removes the key with its sub-keys.
    bool DeleteKey(const std::string& key);

    // Values of the open key. Reads give the default when no key is open, the value is missing,
    // or (for numbers) it does not read as one.
    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name, const std::string& def = "") const;
    int32_t ReadInteger(const std::string& name, int32_t def = 0) const;
    bool ReadBool(const std::string& name, bool def = false) const;
    // False when no key is open or the file cannot be written.
    bool WriteString(const std::string& name, const std::string& value);
    bool WriteInteger(const std::string& name, int32_t value);
    bool WriteBool(const std::string& name, bool value);
    bool DeleteValue(const std::string& name);
    std::vector<std::string> GetValueNames() const;
    std::vector<std::string> GetKeyNames() const;  // direct sub-keys of the open key

private:
    std::string Resolve(const std::string& key) const;
    bool Commit();

    std::string m_fileName;
    std::unique_ptr<IniFile> m_ini;
    std::string m_root = "HKEY_CURRENT_USER";
    std::string m_current;  // full path of the open key, empty when none
};
