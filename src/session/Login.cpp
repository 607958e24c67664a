#include "session/Login.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"
#include "session/LoginSettings.h"

namespace Quillmead::Vostrel {

// A stable 32-bit serial of this machine: the first eight hex digits of the machine id.
uint32_t MachineSerial() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && id.size() >= 8) {
            uint32_t value = 0;
            bool ok = true;
            for (int i = 0; i < 8 && ok; ++i) {
                char c = id[i];
                int digit = (c >= '0' && c <= '9')   ? c - '0'
                            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                     : -1;
                ok = digit >= 0;
                value = (value << 4) | static_cast<uint32_t>(digit < 0 ? 0 : digit);
            }
            if (ok) return value;
        }
    }
    LOG_WARN(VPOS, "no machine id readable; the client id uses serial 0");
    return 0;
}

Login::Login(std::string companyID_, std::string operatorID_, std::string password_, std::string status_,
             std::string vcode_, std::string onir_, std::string token_, bool reLogin_, std::string verKey_,
             std::string verCode_)
    : companyID(std::move(companyID_)),
      operatorID(std::move(operatorID_)),
      password(std::move(password_)),
      status(std::move(status_)),
      vcode(std::move(vcode_)),
      onir(std::move(onir_)),
      token(std::move(token_)),
      reLogin(reLogin_),
      verKey(std::move(verKey_)),
      verCode(std::move(verCode_)) {
    cmd = 301;
}

std::string Login::HashCode(const std::string& company, const std::string& account, const std::string& pass,
                            int64_t timestampMs, const std::string& salt) {
    std::string joined = company + account + pass + std::to_string(timestampMs) + salt;
    return Base64Encode(GetSha256Hex(EncodeHelper::Encode2URLParamValue(joined)));
}

std::string Login::GetRequestUrl() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return GetRequestUrlAt(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string Login::GetRequestUrlAt(int64_t unixSeconds) const {
    using EncodeHelper::URLEncode;
    const LoginSettingsValues settings = LoginSettings::Get();
    const int64_t timestamp = unixSeconds * 1000;
    std::string url = "/OperatorServer?cmd=301&lan=" + LoginSettings::Language();
    url += "&token=" + URLEncode(token);
    url += "&companyID=" + URLEncode(companyID);
    url += "&operatorID=" + URLEncode(operatorID);
    url += "&timestamp=" + std::to_string(timestamp);
    url += "&hashcode=" + HashCode(companyID, operatorID, password, timestamp, settings.loginSalt);
    if (status != "1") url += "&status=" + URLEncode(status);
    url += "&version=" + URLEncode(GetFileVersion(GetProgramPath()));
    url += "&vcode=" + URLEncode(vcode);
    url += "&onir=" + onir;
    url += "&ty=common";
    url += "&cv=202502";
    if (reLogin) url += "&reLogin=1";
    url += "&clientId=" + GetClientId();
    if (!verKey.empty()) {
        // Encoded although the service's keys and codes are plain letters and digits: a typed
        // code must not be able to add parameters of its own.
        url += "&verKey=" + URLEncode(verKey);
        url += "&verCode=" + URLEncode(verCode);
    }
    return url;
}

std::string FormatClientId(uint32_t serial) {
    char x[24];
    std::snprintf(x, sizeof x, "%X%X", serial >> 16, serial & 0xFFFF);
    return std::string(x) + "clientId" + x;
}

std::string GetClientId() {
    static const std::string id = FormatClientId(MachineSerial());
    return id;
}

std::string GetFileVersion(const std::string& path) {
    if (StringUtil::Trim(path).empty()) return "0";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "";
    // Linux programs carry no version resource: the version is the one the program was built
    // with. The service expects the words read the old way: the second and fourth numbers keep
    // only their low 8 bits.
    ProgramVersion v = LoginSettings::Get().version;
    return std::to_string(v.major & 0xFFFF) + "." + std::to_string(v.minor & 0xFF) + "." +
           std::to_string(v.release & 0xFFFF) + "." + std::to_string(v.build & 0xFF);
}

std::string GetProgramPath() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace Quillmead::Vostrel
