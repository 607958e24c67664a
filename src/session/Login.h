#pragma once
// The sign-in request (command 301). Never queued through ToSend: the login runner builds the
// request text, puts the server in front and sends it itself.

#include <cstdint>
#include <string>

#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

class Login : public XvUpMessage {
public:
    // password: the operator's password hash; it only enters the hash code.
    Login(std::string companyID, std::string operatorID, std::string password, std::string status,
          std::string vcode, std::string onir, std::string token, bool reLogin, std::string verKey,
          std::string verCode);

    // "/OperatorServer?cmd=301..." with a time stamp of the current second.
    std::string GetRequestUrl() const override;
    // The same for a given time in whole seconds since 1970 (UTC).
    std::string GetRequestUrlAt(int64_t unixSeconds) const;

    // Base64 of the hex SHA-256 of the URL-parameter form of company + account + password +
    // timestamp + salt: 88 characters ending in "==".
    static std::string HashCode(const std::string& companyID, const std::string& operatorID,
                                const std::string& password, int64_t timestampMs, const std::string& salt);

private:
    std::string companyID;
    std::string operatorID;
    std::string password;
    std::string status;
    std::string vcode;
    std::string onir;
    std::string token;
    bool reLogin;
    std::string verKey;
    std::string verCode;
};

// The first eight hex digits of the machine id as a number; 0 when it cannot be read.
uint32_t MachineSerial();
// X + "clientId" + X, X the machine's 32-bit serial as its two 16-bit halves in upper-case hex.
std::string GetClientId();
// The same for a given serial.
std::string FormatClientId(uint32_t serial);
// The version text sent with the login: "0" for a blank path, empty when the file does not
// exist, else the program version with the second and fourth numbers cut to their low 8 bits.
std::string GetFileVersion(const std::string& path);
// The running program's path.
std::string GetProgramPath();

}  // namespace Quillmead::Vostrel
