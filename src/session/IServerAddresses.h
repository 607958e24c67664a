#pragma once
// What the request code needs of the server detector: the command domain that replaces the
// placeholder, its rotation after a failed GET, the fast-server addresses and the application
// key. The detector implements it and installs itself in SessionContext.

#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class IServerAddresses {
public:
    virtual ~IServerAddresses() = default;
    virtual std::string GetCurCmdDomain() const = 0;
    // Makes the domain after `current` in the list current (wrapping to the start).
    virtual void GenerateNewCmdDomains(const std::string& current) = 0;
    virtual std::vector<std::string> GetCmdDomains() const = 0;
    // The address put in front of relative request paths without the placeholder.
    virtual std::string GetFixedFastServerUrl() const = 0;
    // The base address of the transport operations of the up commands.
    virtual std::string GetFastServerUrl() const = 0;
    virtual std::string GetAppKey() const = 0;
};

}  // namespace Quillmead::Vostrel
