#pragma once
// Small address helpers of the networking layer: scheme test, server identity of an address,
// and the masking of secret query parameters in log lines.

#include <string>
#include <vector>

namespace Quillmead::Net {

// True for "scheme://..." (RFC 3986 scheme letters), case-insensitive.
bool HasUrlScheme(const std::string& url);

// The server an address names, as "host:port" in lower case with the scheme's default port
// filled in ("http://A.b/x" -> "a.b:80", "https://a" -> "a:443", "a:8080/x" -> "a:8080").
// Empty for an address without a host.
std::string UrlServerKey(const std::string& url);

// Query parameters whose values never appear in a log line.
const std::vector<std::string>& SecretUrlParams();
// The address with the values of SecretUrlParams() replaced by "******".
std::string MaskSecretsInUrl(const std::string& url);

}  // namespace Quillmead::Net
