#pragma once
// The proxy of the desktop session, offered by the login window's proxy settings. On Linux it
// comes from the environment (https_proxy, then http_proxy, either case); "no_proxy=*" turns it
// off. The text has the form host:port.

#include <string>

namespace Quillmead::Vostrel {

class IEProxyHelper {
public:
    static std::string GetProxyServer();
    static bool IsProxyEnabled();
    // The text before the first ":"; empty without one.
    static std::string GetProxyHost();
    // The text after the first ":" as a number; 0 with an Info line when it is none.
    static int GetProxyPort();

    // The same rules on a given proxy text.
    static std::string HostOf(const std::string& proxyText);
    static int PortOf(const std::string& proxyText);
    // A proxy address of the environment ("http://user:pw@host:3128/") as host:port.
    static std::string FromEnvironmentValue(const std::string& value);
};

}  // namespace Quillmead::Vostrel
