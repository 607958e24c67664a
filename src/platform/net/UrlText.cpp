#include "platform/net/UrlText.h"

#include <cctype>

#include "runtime/Loger.h"

namespace Quillmead::Net {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Length of the scheme before "://", or 0.
size_t SchemeLength(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    size_t i = 1;
    while (i < url.size()) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (std::isalnum(c) || c == '+' || c == '-' || c == '.') {
            ++i;
            continue;
        }
        break;
    }
    return url.compare(i, 3, "://") == 0 ? i : 0;
}

}  // namespace

bool HasUrlScheme(const std::string& url) {
    return SchemeLength(url) > 0;
}

std::string UrlServerKey(const std::string& url) {
    size_t schemeLen = SchemeLength(url);
    std::string scheme = schemeLen ? Lower(url.substr(0, schemeLen)) : "http";
    size_t start = schemeLen ? schemeLen + 3 : 0;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    authority = Lower(authority);

    std::string host = authority, port;
    if (!authority.empty() && authority[0] == '[') {  // IPv6 literal
        size_t close = authority.find(']');
        if (close == std::string::npos) return "";
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    } else {
        size_t colon = authority.rfind(':');
        if (colon != std::string::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
    }
    if (host.empty()) return "";
    if (port.empty()) port = scheme == "https" ? "443" : "80";
    return host + ":" + port;
}

const std::vector<std::string>& SecretUrlParams() {
    // Never destroyed: request threads may still log while the process exits.
    static const auto* names = new std::vector<std::string>{
        "token", "hashcode", "HttpSession", "sessionId", "JSESSIONID", "appKey", "verCode", "verKey",
        "password", "pwd", "ccPd", "clientId",
        // Telephone numbers, verification codes and texts of the operator or the visitor that
        // some commands carry in their request text.
        "clientTel", "bindTel", "calleeNumber", "verifyCode", "preEdit", "question", "Reson"};
    return *names;
}

std::string MaskSecretsInUrl(const std::string& url) {
    return MaskUrlParams(url, SecretUrlParams());
}

}  // namespace Quillmead::Net
