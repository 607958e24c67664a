#include "XvDownMessage/Operator/CompressImageInfo.h"

#include <algorithm>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CompressImageInfo, 8116)

namespace {
float Number(const std::string& text, const char* category) {
    constexpr double kNone = -1e300;
    const double value = StringUtil::StrToFloatDef(text, kNone);
    if (value == kNone) {
        AnswerLog::Error(category, "'" + text + "' is not a valid floating point value");
        return 0;
    }
    return static_cast<float>(value);
}
}  // namespace

void CompressImageInfo::ContinueRestore(const Xml::XmlNode& element) {
    rules.clear();
    const Xml::XmlNode list = element.FindNode("rules");
    if (!list) return;
    for (const Xml::XmlNode& rule : list.Elements()) {
        if (rule.Name() != "rule") continue;
        ImageCompressRules r;
        for (const Xml::XmlNode& part : rule.Elements()) {
            if (part.Name() == "size")
                r.size = Number(part.Value(), "CompressImageInfo::ContinueRestore StrToInt exception");
            else if (part.Name() == "ratio")
                r.ratio = Number(part.Value(), "CompressImageInfo::ContinueRestor StrToInt exception");
        }
        rules.push_back(r);
    }
    std::sort(rules.begin(), rules.end(),
              [](const ImageCompressRules& a, const ImageCompressRules& b) { return a.size < b.size; });
}

void CompressImageInfo::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("CompressImageInfo::ProcessMsg"))
        agent.settings->CompressionRules() = rules;
}

int CompressImageInfo::QualityFor(const std::vector<ImageCompressRules>& rules, int64_t bytes) {
    int quality = 0;
    for (const ImageCompressRules& rule : rules) {
        if (!(static_cast<double>(bytes) > rule.size)) break;
        quality = static_cast<int>(rule.ratio);
    }
    return quality;
}

}  // namespace Quillmead::Vostrel
