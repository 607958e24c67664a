#pragma once
// Server message 831: three counters of the company's chat flow capacity, for the main window
// (event 87).

#include <cstdint>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class FlowCapacityInfo : public XvDownMessage {
public:
    FlowCapacityInfo() { tp = 831; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int64_t bnfc = 0;
    int64_t tfc = 0;
    int64_t cfc = 0;
};

}  // namespace Quillmead::Vostrel
