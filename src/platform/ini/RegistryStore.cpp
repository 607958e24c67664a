/*
 * Maps registry-style key paths onto the sections of one INI file. A caller opens a key, which
 * sets the current path, and the value methods then work on the section of that name. Reads are
 * answered from the content held in memory; OpenKey and the methods that change something read the
 * file again first. Changes to the file all end in Commit, which saves at once or goes back to
 * what the file holds.
 */
#include "platform/ini/RegistryStore.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// Callers that look for sub-keys pass a prefix ending in "\", so "Software\Run" does not match
// "Software\RunOnce".
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

// "a\\b/c\" -> "a\b\c": one separator between parts, none at the ends.
std::string NormalizePath(const std::string& path) {
    std::string out;
    // A separator is only remembered here and written when the next ordinary character arrives,
    // which is why runs shrink to one and those at either end vanish.
    bool sep = false;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            sep = true;
            continue;
        }
        if (sep && !out.empty()) out += '\\';
        sep = false;
        out += c;
    }
    return out;
}

}  // namespace

RegistryStore::RegistryStore(std::string fileName)
    : m_fileName(fileName.empty() ? DefaultFileName() : std::move(fileName)),
      m_ini(std::make_unique<IniFile>(m_fileName)) {}

// Defined here because the unique_ptr needs the complete IniFile type to delete it, and the header
// only declares that class.
RegistryStore::~RegistryStore() = default;

std::string RegistryStore::DefaultFileName() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        // With neither variable set, or both empty, the file lands under the temporary folder.
        base = fs::temp_directory_path();
    }
    return (base / "Vostrel" / "registry.ini").string();
}

void RegistryStore::SetRootKey(const std::string& root) {
    m_root = NormalizePath(root);
    // The open path was built on the old root, so it is closed.
    m_current.clear();
}

// With "HKEY_CURRENT_USER\Software" open, "Run" gives "HKEY_CURRENT_USER\Software\Run", while
// "\Run" gives "HKEY_CURRENT_USER\Run". An empty key gives the open key itself, or the root when
// none is open.
std::string RegistryStore::Resolve(const std::string& key) const {
    bool absolute = !key.empty() && (key[0] == '\\' || key[0] == '/');
    std::string rel = NormalizePath(key);
    std::string base = absolute || m_current.empty() ? m_root : m_current;
    if (rel.empty()) return base;
    return base.empty() ? rel : base + "\\" + rel;
}

bool RegistryStore::OpenKey(const std::string& key, bool canCreate) {
    m_ini->Reload();
    std::string path = Resolve(key);
    // A section header ends at "]", so such a name is refused here, before any write. The key that
    // was open stays open on each failure.
    if (path.find(']') != std::string::npos) {
        LOG_WARN(VPOS, "abnormal return: key path not storable: " + path);
        return false;
    }
    if (!canCreate) {
        bool found = m_ini->SectionExists(path);
        // A key may have no section of its own: "A\B\C" alone is enough for "A\B" to exist.
        for (const auto& s : m_ini->ReadSections()) found = found || StartsWithNoCase(s, path + "\\");
        if (!found) return false;
    }
    // A created key without values is not written until it gets one.
    m_current = path;
    return true;
}

void RegistryStore::CloseKey() {
    m_current.clear();
}

bool RegistryStore::KeyExists(const std::string& key) const {
    std::string path = Resolve(key);
    if (m_ini->SectionExists(path)) return true;
    for (const auto& s : m_ini->ReadSections())
        if (StartsWithNoCase(s, path + "\\")) return true;
    return false;
}

bool RegistryStore::DeleteKey(const std::string& key) {
    m_ini->Reload();
    std::string path = Resolve(key);
    bool found = false;
    // ReadSections returns a list of its own, so erasing sections inside the loop does not disturb
    // it.
    for (const auto& s : m_ini->ReadSections()) {
        if (Lower(s) == Lower(path) || StartsWithNoCase(s, path + "\\")) {
            m_ini->EraseSection(s);
            found = true;
        }
    }
    if (!found) return false;
    // The open key is closed when it was the deleted key or lay below it.
    if (!m_current.empty() && (Lower(m_current) == Lower(path) || StartsWithNoCase(m_current, path + "\\")))
        m_current.clear();
    return Commit();
}

bool RegistryStore::ValueExists(const std::string& name) const {
    return !m_current.empty() && m_ini->ValueExists(m_current, name);
}

std::string RegistryStore::ReadString(const std::string& name, const std::string& def) const {
    return m_current.empty() ? def : m_ini->ReadString(m_current, name, def);
}

int32_t RegistryStore::ReadInteger(const std::string& name, int32_t def) const {
    return m_current.empty() ? def : m_ini->ReadInteger(m_current, name, def);
}

bool RegistryStore::ReadBool(const std::string& name, bool def) const {
    return m_current.empty() ? def : m_ini->ReadBool(m_current, name, def);
}

bool RegistryStore::WriteString(const std::string& name, const std::string& value) {
    if (m_current.empty()) {
        LOG_WARN(VPOS, "abnormal return: no key open");
        return false;
    }
    // Reload drops unsaved changes, so it has to come before the new value is set.
    m_ini->Reload();
    if (!m_ini->WriteString(m_current, name, value)) return false;
    return Commit();
}

bool RegistryStore::WriteInteger(const std::string& name, int32_t value) {
    return WriteString(name, std::to_string(value));
}

bool RegistryStore::WriteBool(const std::string& name, bool value) {
    return WriteString(name, value ? "1" : "0");
}

bool RegistryStore::DeleteValue(const std::string& name) {
    if (m_current.empty()) return false;
    m_ini->Reload();
    // A missing value returns false without a save.
    if (!m_ini->ValueExists(m_current, name)) return false;
    m_ini->DeleteKey(m_current, name);
    return Commit();
}

std::vector<std::string> RegistryStore::GetValueNames() const {
    return m_current.empty() ? std::vector<std::string>{} : m_ini->ReadSection(m_current);
}

std::vector<std::string> RegistryStore::GetKeyNames() const {
    std::vector<std::string> names;
    if (m_current.empty()) return names;
    std::string prefix = m_current + "\\";
    for (const auto& s : m_ini->ReadSections()) {
        if (!StartsWithNoCase(s, prefix)) continue;
        std::string child = s.substr(prefix.size());
        // Only the part up to the next separator counts: under "A", the sections "A\B\C" and "A\b"
        // yield one name, "B", in the first spelling met.
        child = child.substr(0, child.find('\\'));
        bool seen = false;
        for (const auto& n : names) seen = seen || Lower(n) == Lower(child);
        if (!seen && !child.empty()) names.push_back(child);
    }
    return names;
}

bool RegistryStore::Commit() {
    if (m_ini->UpdateFile()) return true;
    m_ini->Reload();  // memory back to what the file holds
    return false;
}
