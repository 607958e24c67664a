#include "XvDownMessage/DownMsgUtil.h"

#include "agent/AgentFaces.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::DownMsg {

int Int(const Xml::XmlNode& element, const char* name, int fallback, const std::string& category) {
    return IntOf(element.ReadAttributeString(name), fallback, category);
}

int IntOf(const std::string& text, int fallback, const std::string& category) {
    int value = 0;
    std::string error;
    if (Xml::StrToInt(text, value, &error)) return value;
    AnswerLog::Error(category, error);
    return fallback;
}

int64_t Int64(const Xml::XmlNode& element, const char* name, int64_t fallback, const std::string& category) {
    int64_t value = 0;
    std::string error;
    if (Xml::StrToInt64(element.ReadAttributeString(name), value, &error)) return value;
    AnswerLog::Error(category, error);
    return fallback;
}

bool IsOne(const Xml::XmlNode& element, const char* name) {
    return element.ReadAttributeString(name) == "1";
}

std::string InnerXml(const Xml::XmlNode& element) {
    const std::string written = element.OuterXml();
    const size_t start = written.find('>');
    if (start == std::string::npos) return "";
    const size_t end = written.find("</msg>", start);
    if (end == std::string::npos) return "";
    return written.substr(start + 1, end - start - 1);
}

AgentFaces Agent(const char* category) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) AnswerLog::Warn(category, "no business agent");
    return agent;
}

void Raise(std::function<void()> poster, const std::string& position) {
    dispatch_main(std::move(poster), position, false);
}

void Post(std::function<void()> poster, const std::string& position) {
    dispatch_main(std::move(poster), position, true);
}

}  // namespace Quillmead::Vostrel::DownMsg
