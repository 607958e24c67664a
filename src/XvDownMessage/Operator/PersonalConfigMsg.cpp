#include "XvDownMessage/Operator/PersonalConfigMsg.h"

#include <json/json.h>

#include <memory>

#include "Common/JsonRead.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(PersonalConfigMsg, 8263)

namespace {
constexpr const char* kAiSettings = "2029";

// The member's value as text ("" when absent or the text is no JSON object).
std::string Member(const Json::Value& root, const char* name) {
    const Json::Value& v = root[name];
    if (v.isString()) return v.asString();
    if (v.isIntegral()) return JsonIntegerText(v);
    if (v.isBool()) return v.asBool() ? "true" : "false";
    return "";
}
}  // namespace

void PersonalConfigMsg::ContinueRestore(const Xml::XmlNode& element) {
    configType = element.ReadAttributeString("configType");
    if (configType != kAiSettings) return;
    const std::string text = StringUtil::ReplaceAll(element.Value(), "&quot;", "\"");
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, text, root, errors) || !root.isObject()) {
        AnswerLog::Error("PersonalConfigMsg::ContinueRestore", "no JSON object: " + errors);
        return;
    }
    reviewEnable = Member(root, "reviewEnable") == "1";
    reviewTime = DownMsg::IntOf(Member(root, "reviewTime"), 0, "reviewTime catch error");
    textCorrectEnable = Member(root, "textCorrectEnable") == "1";
}

void PersonalConfigMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("PersonalConfigMsg::ProcessMsg");
    // Other configuration types must not wipe the personal AI settings.
    if (!agent || configType != kAiSettings) return;
    agent.settings->PersonalAISettings() = PersonalAIConfigInfo{reviewEnable, reviewTime, textCorrectEnable};
    agent.settings->PersonalAISettingsEdit() = agent.settings->PersonalAISettings();
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnPersonalConfigMsg(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
