#pragma once
// The rules of the login window that do not draw anything: the password hash the login sends and
// the stored form of a remembered one, the account names that may become file names, the
// web-login argument, the statuses an account may start in, when the account's settings file is
// fetched again, and the update address after a login.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

// Base64(hex SHA-256(S1 + lower(company) + lower(account))), S1 = Base64(SHA-1(password)): the
// 88-character hash the login sends. Lower-casing follows the service (Unicode, not ASCII only).
std::string HashPassword(const std::string& s1, const std::string& company, const std::string& account);
std::string PasswordS1(const std::string& password);
std::string LoginPasswordHash(const std::string& password, const std::string& company,
                              const std::string& account);

// The stored form: Base64 of tag (8) + hash + filler (43). The tag names this machine, so a value
// copied to another machine unwraps to filler, which the service refuses.
std::string GetVolumeTag();
std::string MakeFiller();
std::string WrapPasswordHash(const std::string& hash);
std::string UnwrapPasswordHash(const std::string& stored, const std::string& company,
                               const std::string& account);
std::string MakeStoredPassword(const std::string& password, const std::string& company,
                               const std::string& account);
// Company IDs and accounts that become parts of file names: [A-Za-z0-9._@-]+, not "." or "..".
bool IsSafeAccountName(const std::string& name);

// The web-login argument "vostrel:..." split at "/" into name=value items.
struct WebLoginArgument {
    bool present = false;  // the argument holds "vostrel:" in any letter case
    std::string companyID;
    std::string operatorID;
};
WebLoginArgument ParseWebLoginArgument(const std::string& firstArgument);

// Whether an account with these rights may log in with the status code (1 online needs the
// chat right or administrator, 12 and 13 the call right, 4 hidden administrator).
bool IsStatusAllowed(int status, bool chat, bool call, bool admin);

// True when the account's settings file must be fetched: no file, an unreadable time, or a
// server stamp (milliseconds) newer than the file's last-write second. Empty address or stamp:
// false.
bool NeedConfigDownload(const std::string& address, const std::string& path, const std::string& stamp);
// The same with the file's time given (seconds since 1970; negative: unreadable).
bool NeedConfigDownloadAt(const std::string& stamp, bool fileExists, int64_t fileSeconds);

// The update address after a login: "###" becomes the fixed fast server, "VostrelUpdate.inf"
// becomes "VostrelUpdateEx.inf".
std::string RewriteUpdateUrl(const std::string& updateUrl, const std::string& fastServer);

// Local date and time as milliseconds since 1970, in decimal (the verification-code stamp).
std::string GetNowMillisecondsText();
// True when a verification code asked for at `stamp` (GetNowMillisecondsText) is younger than
// three hours at `nowMs`; "" and "0" never are, a text that is no number counts as now.
bool IsRecentCodeRequest(const std::string& stamp, int64_t nowMs);

}  // namespace Quillmead::Vostrel
