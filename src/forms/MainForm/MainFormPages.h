#pragma once
// The address tails of the service pages the main window opens on request: a page's own
// parameter text, a notice's identifiers and the tick that keeps the page from the cache.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

// The work-order page: "&workOrderId=<id>" when an id is given (the parameters are then not
// used), else the page's parameters as pairs.
std::string WorkSheetSuffix(const std::string& workOrderId, const std::string& params);
// The chat-record, call-record and leave-word pages: the page's parameters as pairs.
std::string PageParamsSuffix(const std::string& params);
// The workbench opened from a notice: "&callBackRemindId=<first>" for a call-back reminder,
// else "&notifyId=<first>&notifyAccepterId=<second>".
std::string WorkBenchNoticeSuffix(const std::string& first, const std::string& second, bool callBack);
// The quality-inspection click's parameter text.
std::string QualityInspectionParams(const std::string& notifyId, const std::string& accepterId,
                                    const std::string& uniqueId, const std::string& prplType,
                                    const std::string& checkId);
// base + suffix + "&tm=" + tick.
std::string WithTick(const std::string& base, const std::string& suffix, std::uint64_t tick);

}  // namespace Quillmead::Vostrel
