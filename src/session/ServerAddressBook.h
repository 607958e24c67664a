#pragma once
// A plain holder of the server addresses, used until the server detector installs itself and
// by code that sets the addresses directly (tests, the stand-in program).

#include <mutex>

#include "runtime/Loger.h"
#include "session/IServerAddresses.h"

namespace Quillmead::Vostrel {

class ServerAddressBook : public IServerAddresses {
public:
    std::string GetCurCmdDomain() const override;
    void GenerateNewCmdDomains(const std::string& current) override;
    std::vector<std::string> GetCmdDomains() const override;
    std::string GetFixedFastServerUrl() const override;
    std::string GetFastServerUrl() const override;
    std::string GetAppKey() const override;

    // The list and its current entry; an empty current takes the list's first entry.
    void SetCmdDomains(std::vector<std::string> domains, const std::string& current = "");
    void SetCurCmdDomain(const std::string& domain);
    void SetFixedFastServerUrl(const std::string& url);
    void SetFastServerUrl(const std::string& url);
    void SetAppKey(const std::string& key);

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_domains;
    std::string m_current;
    std::string m_fixedFast;
    std::string m_fast;
    SecretHold m_appKey;  // masked in the log while it is the session's
};

}  // namespace Quillmead::Vostrel
