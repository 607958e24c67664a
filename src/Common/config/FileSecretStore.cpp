/*
 * Keeps secrets as encrypted values in one INI file, each under a name hashed from its key. Read,
 * Set and Remove take m_lock and open the file afresh; Read also accepts the earlier format and
 * rewrites such a value through WriteEntry. The encryption key is either hashed from configured
 * text or loaded on demand from a key file, which only a write may create. LoadKey has to succeed
 * before m_key is used for sealing or opening.
 */
#include "Common/config/FileSecretStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/Utf16.h"
#include "platform/aes/AesText.h"
#include "platform/aes/CryptoLibrary.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace {

const char* const kSecretsSection = "Secrets";
// Values of the sealed format start with this; the earlier format is "<IV hex>:<cipher hex>".
const char* const kSealedPrefix = "v2:";
// The earlier format's key where no setting named one. Only read, to move such values to the
// random key; nothing is written under it.
const char* const kLegacyBuiltInKey = "Vostrel/SecretStore/5C1D7A9E3B2F4806";

// Gives 32 raw bytes, not hex, or an empty string when there is no library.
std::string Sha256(const std::string& text) {
    const Quillmead::Crypto::CryptoLibrary* c = Quillmead::Crypto::Crypto();
    if (!c) return {};  // nothing is sealed or opened without the library either
    unsigned char d[SHA256_DIGEST_LENGTH];
    c->SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
    return std::string(reinterpret_cast<char*>(d), sizeof d);
}

// "k" and the first 32 hex digits (16 bytes) of the hash, so the key's own text does not appear in
// the file. Stored values are found by this name, so the rule must not change.
std::string EntryName(const std::string& key) {
    return "k" + AesText::ToHexUpper(Sha256(key)).substr(0, 32);
}

// An existing file readable by others is made private again before anything is read from it.
void KeepPrivate(const std::string& file) {
    struct stat st {};
    // 077 masks the group and other bits: 0640 leaves 040 and triggers the chmod, 0600 leaves 0. A
    // missing file fails stat and is skipped.
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        ::chmod(file.c_str(), 0600);
        LOG_WARN(VPOS, "secret file was readable by others, now 0600: " + file);
    }
}

bool DecryptLegacy(const std::string& stored, const std::string& key, std::string& value) {
    size_t colon = stored.find(':');
    std::string iv;
    // The IV is the 32 hex digits before the first colon, 16 bytes once decoded.
    if (colon == std::string::npos || !AesText::FromHex(stored.substr(0, colon), iv) || iv.size() != 16 ||
        !AesText::DecryptFromHex(stored.substr(colon + 1), key, iv, value))
        return false;
    // Unauthenticated: a wrong key passes the padding check now and then; garbage is no text.
    return Utf16::IsValidUtf8(value);
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

bool ReadKeyFile(const std::string& path, std::string& key) {
    std::string text;
    if (!FileUtil::ReadFile(path, text)) return false;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // 64 hex digits make the 32-byte key; the line end that CreateKeyFile writes was stripped
    // above.
    return text.size() == 64 && AesText::FromHex(text, key);
}

// O_EXCL: when two programs make the key at once, one file wins and both read it.
bool CreateKeyFile(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::path(path).parent_path();
    bool made = fs::create_directories(dir, ec);
    if (ec) return false;
    // Only a folder made just now gets its mode set; one that already existed keeps its own.
    if (made) ::chmod(dir.c_str(), 0700);
    const Quillmead::Crypto::CryptoLibrary* c = Quillmead::Crypto::Crypto();
    unsigned char bytes[32];
    // Drawn before the file is opened, so a failure here leaves no empty key file behind.
    if (!c || c->RAND_bytes(bytes, sizeof bytes) != 1) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    std::string hex = AesText::ToHexUpper(std::string(reinterpret_cast<char*>(bytes), sizeof bytes)) + "\n";
    // fsync puts the key on disk before any value is sealed under it.
    bool ok = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A partial file would be taken for an existing but unreadable key on the next attempt.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

FileSecretStore::FileSecretStore(std::string fileName, bool warnNoKeyring)
    : m_fileName(std::move(fileName)), m_warn(warnNoKeyring) {}

FileSecretStore::FileSecretStore(std::string fileName, const std::string& keyText, bool warnNoKeyring)
    : FileSecretStore(std::move(fileName), warnNoKeyring) {
    // Hashing turns text of any length into a 32-byte key. With m_key filled, LoadKey returns at
    // once and needs no key file.
    m_key = Sha256(keyText);
    m_legacyKey = m_key;
}

std::shared_ptr<FileSecretStore> FileSecretStore::WithKeyFile(std::string fileName, std::string keyFile,
                                                              bool warnNoKeyring) {
    std::shared_ptr<FileSecretStore> store(new FileSecretStore(std::move(fileName), warnNoKeyring));
    store->m_keyFile = std::move(keyFile);
    // The earlier format's key is worked out when a value of that format is first read: making
    // the store (at every start-up) then loads no cipher library.
    return store;
}

std::shared_ptr<FileSecretStore> FileSecretStore::CreateDefault(bool warnNoKeyring) {
    std::string configured = ConfiguredKey();
    // The setting wins over the key file. Adding, changing or removing it later makes values
    // sealed under the previous key read as Failed.
    if (!configured.empty())
        return std::make_shared<FileSecretStore>(DefaultFileName(), configured, warnNoKeyring);
    return WithKeyFile(DefaultFileName(), DefaultKeyFileName(), warnNoKeyring);
}

std::string FileSecretStore::DefaultFileName() {
    return FileUtil::ProgramPath("Config/Secrets.ini");
}

// The key lies in the user's data folder, apart from the values in the program's Config folder.
// With XDG_DATA_HOME unset and HOME=/home/a, the base is /home/a/.local/share.
std::string FileSecretStore::DefaultKeyFileName() {
    std::string base;
    // The XDG rule: a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') base = xdg;
    if (base.empty()) base = FileUtil::JoinPath(HomeFolder(), ".local/share");
    return FileUtil::JoinPath(base, "Vostrel/secret-store.key");
}

// Opens the INI file directly instead of going through AppConfig, whose construction fetches
// secrets and can itself lead here.
std::string FileSecretStore::ConfiguredKey() {
    IniFile ini(FileUtil::ProgramPath("Config/Config.ini"));
    return ini.ReadString("Security", "SecretStoreKey", "");
}

void FileSecretStore::WarnOnce() {
    if (!m_warn || m_warned) return;
    m_warned = true;
    LOG_WARN(VPOS, "no keyring service: secrets are kept encrypted in " + m_fileName +
                       " (readable by this user only)");
}

// The caller holds m_lock. Reading passes create as false: without a key file no sealed value can
// be opened, and a fresh key would not help.
bool FileSecretStore::LoadKey(bool create) {
    if (!m_key.empty()) return true;
    // Lasts as long as the object, so a repaired key file is noticed only by a new store.
    if (m_keyFileBroken) return false;
    std::error_code ec;
    if (!fs::exists(m_keyFile, ec)) {
        if (!create) return false;
        if (!CreateKeyFile(m_keyFile)) {
            LOG_ERROR(VPOS, "abnormal return: cannot make the secret store key " + m_keyFile + " (" +
                                std::strerror(errno) + ")");
            return false;
        }
        LOG_INFO(VPOS, "a new secret store key is kept in " + m_keyFile);
    }
    KeepPrivate(m_keyFile);
    std::string key;
    if (!ReadKeyFile(m_keyFile, key)) {
        // Never replaced: a new key would make every stored value unreadable for good.
        m_keyFileBroken = true;
        LOG_ERROR(VPOS, "abnormal return: the secret store key " + m_keyFile + " cannot be read");
        return false;
    }
    m_key = std::move(key);
    return true;
}

// The caller holds m_lock. Sealing comes before the INI file is opened, so a missing key leaves
// the stored value as it was.
bool FileSecretStore::WriteEntry(const std::string& key, const std::string& value) {
    std::string sealed;
    if (!LoadKey(true) || !AesText::SealGcm(value, m_key, EntryName(key), sealed)) return false;
    IniFile ini(m_fileName);
    ini.SetFileMode(0600);
    ini.WriteString(kSecretsSection, EntryName(key), kSealedPrefix + AesText::ToHexUpper(sealed));
    return ini.UpdateFile();
}

SecretRead FileSecretStore::Read(const std::string& key, std::string& value) {
    std::lock_guard<std::mutex> g(m_lock);
    WarnOnce();
    KeepPrivate(m_fileName);
    IniFile ini(m_fileName);
    // Failed, not Missing: the caller can tell an unreadable file from a secret that was never
    // stored.
    if (!ini.IsLoaded()) return SecretRead::Failed;
    const std::string stored = ini.ReadString(kSecretsSection, EntryName(key), "");
    // An empty secret is not mistaken for a missing one, because its entry still starts with
    // "v2:".
    if (stored.empty()) return SecretRead::Missing;
    std::string plain;
    // The 3 here and in substr below is the length of kSealedPrefix and must change with it. The
    // earlier format starts with a hex digit, so it cannot match.
    if (stored.compare(0, 3, kSealedPrefix) == 0) {
        std::string sealed;
        if (!LoadKey(false)) return SecretRead::Failed;
        if (!AesText::FromHex(stored.substr(3), sealed) ||
            !AesText::OpenGcm(sealed, m_key, EntryName(key), plain)) {
            LOG_WARN(VPOS,
                     "abnormal return: a stored secret cannot be decrypted (key changed or file damaged)");
            return SecretRead::Failed;
        }
    } else {
        if (m_legacyKey.empty()) m_legacyKey = Sha256(kLegacyBuiltInKey);
        if (!DecryptLegacy(stored, m_legacyKey, plain)) {
            LOG_WARN(VPOS,
                     "abnormal return: a stored secret cannot be decrypted (key changed or file damaged)");
            return SecretRead::Failed;
        }
        // Calls WriteEntry rather than Set, since m_lock is already held and is not recursive. If
        // the rewrite fails, the value is still returned and the next Read tries again.
        if (WriteEntry(key, plain))
            LOG_INFO(VPOS, "a stored secret moved to the sealed format");
        else
            LOG_WARN(VPOS, "a stored secret of the earlier format could not be written again");
    }
    // Assigned only on success; with Missing or Failed the caller's string stays unchanged.
    value = std::move(plain);
    return SecretRead::Found;
}

bool FileSecretStore::Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> g(m_lock);
    WarnOnce();
    return WriteEntry(key, value);
}

// Needs no encryption key, so an entry that can no longer be decrypted can still be removed. An
// absent entry counts as success and writes nothing.
bool FileSecretStore::Remove(const std::string& key) {
    std::lock_guard<std::mutex> g(m_lock);
    IniFile ini(m_fileName);
    if (!ini.ValueExists(kSecretsSection, EntryName(key))) return true;
    ini.SetFileMode(0600);
    ini.DeleteKey(kSecretsSection, EntryName(key));
    return ini.UpdateFile();
}
