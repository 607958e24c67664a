#pragma once
// The answer to the server-list request: the addresses the client may probe, one per child
// element of the message element. Read directly by the server detector, not registered.

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AvailableServerUrls : public XvDownMessage {
public:
    // firstConfiguredServer stands in for an empty entry, which also ends the list.
    explicit AvailableServerUrls(std::string firstConfiguredServer);

    void ContinueRestore(const Xml::XmlNode& element) override;

    const std::vector<std::string>& Urls() const { return m_urls; }

private:
    std::string m_firstConfigured;
    std::vector<std::string> m_urls;
};

}  // namespace Quillmead::Vostrel
