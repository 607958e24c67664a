#include "Common/config/FileSecretStore.h"

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>

#include "Common/FileUtil.h"
#include "platform/aes/AesText.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

const char* const kSection = "Secrets";
// Built-in default of the setting; a deployment may set its own in Config.ini.
const char* const kBuiltInKey = "Vostrel/SecretStore/5C1D7A9E3B2F4806";

std::string Sha256(const std::string& text) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
    return std::string(reinterpret_cast<char*>(d), sizeof d);
}

std::string EntryName(const std::string& key) {
    return "k" + AesText::ToHexUpper(Sha256(key)).substr(0, 32);
}

// An existing file readable by others is made private again before anything is read from it.
void KeepPrivate(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        ::chmod(file.c_str(), 0600);
        LOG_WARN(VPOS, "secret file was readable by others, now 0600: " + file);
    }
}

}  // namespace

FileSecretStore::FileSecretStore(std::string fileName, const std::string& keyText, bool warnNoKeyring)
    : m_fileName(std::move(fileName)), m_key(Sha256(keyText)), m_warn(warnNoKeyring) {}

std::shared_ptr<FileSecretStore> FileSecretStore::CreateDefault(bool warnNoKeyring) {
    return std::make_shared<FileSecretStore>(DefaultFileName(), ConfiguredKey(), warnNoKeyring);
}

std::string FileSecretStore::DefaultFileName() {
    return FileUtil::ProgramPath("Config/Secrets.ini");
}

std::string FileSecretStore::ConfiguredKey() {
    IniFile ini(FileUtil::ProgramPath("Config/Config.ini"));
    std::string key = ini.ReadString("Security", "SecretStoreKey", "");
    return key.empty() ? kBuiltInKey : key;
}

void FileSecretStore::WarnOnce() {
    if (!m_warn || m_warned) return;
    m_warned = true;
    LOG_WARN(VPOS, "no keyring service: secrets are kept encrypted in " + m_fileName +
                       " (readable by this user only)");
}

bool FileSecretStore::Get(const std::string& key, std::string& value) {
    std::lock_guard<std::mutex> g(m_lock);
    WarnOnce();
    KeepPrivate(m_fileName);
    IniFile ini(m_fileName);
    std::string stored = ini.ReadString(kSection, EntryName(key), "");
    if (stored.empty()) return false;
    size_t colon = stored.find(':');
    std::string iv;
    if (colon == std::string::npos || !AesText::FromHex(stored.substr(0, colon), iv) || iv.size() != 16 ||
        !AesText::DecryptFromHex(stored.substr(colon + 1), m_key, iv, value)) {
        LOG_WARN(VPOS, "abnormal return: a stored secret cannot be decrypted (key changed or file damaged)");
        value.clear();
        return false;
    }
    return true;
}

bool FileSecretStore::Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> g(m_lock);
    WarnOnce();
    unsigned char ivBytes[16];
    if (RAND_bytes(ivBytes, sizeof ivBytes) != 1) {
        LOG_ERROR(VPOS, "abnormal return: no random bytes for the IV");
        return false;
    }
    std::string iv(reinterpret_cast<char*>(ivBytes), sizeof ivBytes);
    std::string cipher = AesText::EncryptToHex(value, m_key, iv);
    if (cipher.empty()) return false;
    IniFile ini(m_fileName);
    ini.SetFileMode(0600);
    ini.WriteString(kSection, EntryName(key), AesText::ToHexUpper(iv) + ":" + cipher);
    return ini.UpdateFile();
}

bool FileSecretStore::Remove(const std::string& key) {
    std::lock_guard<std::mutex> g(m_lock);
    IniFile ini(m_fileName);
    if (!ini.ValueExists(kSection, EntryName(key))) return true;
    ini.SetFileMode(0600);
    ini.DeleteKey(kSection, EntryName(key));
    return ini.UpdateFile();
}
