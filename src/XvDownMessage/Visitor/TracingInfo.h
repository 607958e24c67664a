#pragma once
// Server message 817: a web visitor opened or changed a page. An opened page (act 0) goes to the
// front of the visitor's page trail (at most 20 pages) with the search and origin values of the
// visit; every notice refreshes the visitor's current page when its title changed.

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Visitor;

class TracingInfo : public XvDownMessage {
public:
    static constexpr size_t kMaxTrail = 20;

    TracingInfo() { tp = 817; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int act = 0;  // 0: a page was opened
    std::string url, na, ser, key, ref, cn, page;
    std::string etm;  // ms since 1970 as text
    std::string kw;
};

}  // namespace Quillmead::Vostrel
