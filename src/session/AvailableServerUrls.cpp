#include "session/AvailableServerUrls.h"

#include <exception>
#include <utility>

#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

AvailableServerUrls::AvailableServerUrls(std::string firstConfiguredServer)
    : m_firstConfigured(std::move(firstConfiguredServer)) {}

void AvailableServerUrls::ContinueRestore(const Xml::XmlNode& element) {
    try {
        for (Xml::XmlNode child = element.FirstElement(); child; child = child.NextSibling()) {
            std::string url = StringUtil::Trim(child.Value());
            if (url.empty()) {
                m_urls.push_back(m_firstConfigured);
                break;
            }
            m_urls.push_back(std::move(url));
        }
    } catch (const std::exception& e) {
        LOG_ERROR("AvailableServerUrls", e.what());
    }
}

}  // namespace Quillmead::Vostrel
