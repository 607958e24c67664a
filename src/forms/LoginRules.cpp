#include "forms/LoginRules.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QString>
#include <mutex>
#include <random>

#include "Common/EncodingUtil.h"
#include "Common/Sha1.h"
#include "Common/StringUtil.h"
#include "session/Login.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

// The machine tag used in place of this machine's when set; the tests set it
// (tests/forms/LoginRulesTestAccess.h).
namespace LoginRulesState {

std::mutex g_tagLock;

std::string g_tagOverride;

}  // namespace LoginRulesState

namespace {

using LoginRulesState::g_tagLock;
using LoginRulesState::g_tagOverride;

std::string Lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// Positions from 1; a start below 1 counts as 1, a count of 0 or less is empty, the end is cut.
std::string Copy(const std::string& text, int start, int count) {
    if (start < 1) start = 1;
    if (count <= 0 || start > static_cast<int>(text.size())) return std::string();
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

}  // namespace

std::string PasswordS1(const std::string& password) {
    CSHA1 sha;
    sha.Reset();
    sha.Update(password);
    sha.Final();
    return Base64Encode(sha.GetDigestBytes());
}

std::string HashPassword(const std::string& s1, const std::string& company, const std::string& account) {
    return Base64Encode(GetSha256Hex(s1 + Lower(company) + Lower(account)));
}

std::string LoginPasswordHash(const std::string& password, const std::string& company,
                              const std::string& account) {
    return HashPassword(PasswordS1(password), company, account);
}

std::string GetVolumeTag() {
    {
        std::lock_guard<std::mutex> g(g_tagLock);
        if (!g_tagOverride.empty()) return g_tagOverride;
    }
    const uint32_t serial = MachineSerial();
    std::string tag = StringUtil::Format("%X%X", serial >> 16, serial & 0xFFFF).substr(0, 8);
    tag.resize(8, ' ');
    return tag;
}

std::string MakeFiller() {
    static std::mutex lock;
    static std::mt19937 rng(std::random_device{}());
    std::lock_guard<std::mutex> g(lock);
    std::uniform_int_distribution<int> pick(0, 41);
    std::string filler;
    while (filler.size() < 43) {
        const int r = pick(rng);
        if (r >= 10 && r <= 16) continue;
        filler += static_cast<char>(r + 48);
    }
    return StringUtil::LowerCase(filler);
}

std::string WrapPasswordHash(const std::string& hash) {
    return Base64Encode(GetVolumeTag() + hash + MakeFiller());
}

std::string UnwrapPasswordHash(const std::string& stored, const std::string& company,
                               const std::string& account) {
    std::string d;
    if (!Base64Decode(StringUtil::Trim(stored), d)) return std::string();
    const std::string tag = Copy(d, 1, 8);
    std::string hash, fallback;
    if (d.size() == 79) {
        // The older form held S1 itself.
        hash = HashPassword(Copy(d, 9, 28), company, account);
        fallback = Copy(d, 37, 28);
    } else {
        const int n = static_cast<int>(d.size()) - 51;
        hash = Copy(d, 9, n);
        fallback = Copy(d, 9 + n, 28);
    }
    return tag == GetVolumeTag() ? hash : fallback;
}

std::string MakeStoredPassword(const std::string& password, const std::string& company,
                               const std::string& account) {
    return WrapPasswordHash(LoginPasswordHash(password, company, account));
}

bool IsSafeAccountName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '@' || c == '-';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

WebLoginArgument ParseWebLoginArgument(const std::string& arg) {
    WebLoginArgument result;
    if (StringUtil::LowerCase(arg).find("vostrel:") == std::string::npos) return result;
    result.present = true;
    for (const std::string& item : StringUtil::Split(arg, '/')) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = item.substr(0, eq);
        std::string value = item.substr(eq + 1);
        // Anything a web page can launch is outside input: names that cannot be file names are dropped.
        if (!IsSafeAccountName(value)) value.clear();
        if (name == "companyID") result.companyID = value;
        if (name == "operatorID") result.operatorID = value;
    }
    return result;
}

bool IsStatusAllowed(int status, bool chat, bool call, bool admin) {
    switch (status) {
        case OperatorStatus::Online:
            return chat || admin;
        case OperatorStatus::TakingCalls:
        case OperatorStatus::ChatsAndCalls:
            return call;
        case OperatorStatus::Invisible:
            return admin;
        default:
            return true;
    }
}

bool NeedConfigDownloadAt(const std::string& stamp, bool fileExists, int64_t fileSeconds) {
    if (!fileExists) return true;
    if (fileSeconds < 0) return true;
    std::string seconds = stamp;
    if (seconds.size() > 3) seconds.resize(seconds.size() - 3);
    const std::string file = std::to_string(fileSeconds);
    // Both are ten-digit numbers for current dates; compare numerically all the same.
    int64_t server = 0;
    if (!StringUtil::TryStrToInt64(seconds, server)) return seconds > file;
    return server > fileSeconds;
}

bool NeedConfigDownload(const std::string& address, const std::string& path, const std::string& stamp) {
    if (address.empty() || stamp.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return NeedConfigDownloadAt(stamp, false, 0);
    return NeedConfigDownloadAt(stamp, true, static_cast<int64_t>(st.st_mtime));
}

std::string RewriteUpdateUrl(const std::string& updateUrl, const std::string& fastServer) {
    return StringUtil::ReplaceAll(StringUtil::ReplaceAll(updateUrl, "###", fastServer), "VostrelUpdate.inf",
                                  "VostrelUpdateEx.inf");
}

std::string GetNowMillisecondsText() {
    return std::to_string(QDateTime::currentMSecsSinceEpoch());
}

bool IsRecentCodeRequest(const std::string& stamp, int64_t nowMs) {
    if (stamp.empty() || stamp == "0") return false;
    int64_t then = 0;
    if (!StringUtil::TryStrToInt64(stamp, then)) then = nowMs;
    // A stamp so far from now that the difference does not fit is no recent request.
    int64_t elapsed = 0;
    if (__builtin_sub_overflow(nowMs, then, &elapsed)) return false;
    const int64_t hours = elapsed / 3600000;
    return elapsed / 86400000 == 0 && hours <= 2;
}

}  // namespace Quillmead::Vostrel
