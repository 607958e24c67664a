#pragma once
// Server message 8116: the company's picture-compression rules, sorted by size and handed to
// the agent, which the upload preparation looks a picture's size up in.

#include <vector>

#include "agent/AgentRecords.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CompressImageInfo : public XvDownMessage {
public:
    CompressImageInfo() { tp = 8116; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The JPEG quality for a picture of that many bytes: the ratio (truncated) of the last rule
    // whose size is strictly below it; 0 (no compression) when none is.
    static int QualityFor(const std::vector<ImageCompressRules>& rules, int64_t bytes);

    std::vector<ImageCompressRules> rules;  // ascending size
};

}  // namespace Quillmead::Vostrel
