#include "Common/config/EvalueConfig.h"

#include <mutex>

#include "platform/ini/IniFile.h"

namespace {

const char* const kSection = "Evalue";

std::mutex g_queryLock;
std::function<bool()> g_workOrderFunction;

}  // namespace

EvalueConfig::EvalueConfig() : TBaseConfig(kSection) {}

void EvalueConfig::SetWorkOrderFunctionQuery(std::function<bool()> query) {
    std::lock_guard<std::mutex> g(g_queryLock);
    g_workOrderFunction = std::move(query);
}

bool EvalueConfig::GetIsCloseEvalueWnd() {
    std::function<bool()> query;
    {
        std::lock_guard<std::mutex> g(g_queryLock);
        query = g_workOrderFunction;
    }
    // The trigger is the company function "144_4" (waiting-for-work-order list), as the general
    // settings page describes it; the agent answers it from the login's function switches.
    if (!IsCloseEvalueSetByWorkOrder && query && query()) {
        IsCloseEvalueWnd = true;
        IsCloseEvalueSetByWorkOrder = true;
    }
    return IsCloseEvalueWnd;
}

void EvalueConfig::ReadConfig(const IniFile& ini) {
    IsViewInstantTyping = ini.ReadBool(kSection, "IsViewInstantTyping", false);
    IsAutoevalue = ini.ReadBool(kSection, "IsAutoevalue", false);
    IsCloseEvalueWnd = ini.ReadBool(kSection, "IsCloseEvalueWnd", false);
    IsCloseEvalueSetByWorkOrder = ini.ReadBool(kSection, "IsCloseEvalueSetByWorkOrder", false);
    IsChatEndBeginEvalue = ini.ReadBool(kSection, "IsChatEndBeginEvalue", false);
    DefaultEvalueTopic = ini.ReadString(kSection, "DefaultEvalueTopic", "");
}

void EvalueConfig::WriteConfig(IniFile& ini) {
    ini.WriteBool(kSection, "IsViewInstantTyping", IsViewInstantTyping);
    ini.WriteBool(kSection, "IsAutoevalue", IsAutoevalue);
    ini.WriteBool(kSection, "IsCloseEvalueWnd", IsCloseEvalueWnd);
    ini.WriteBool(kSection, "IsCloseEvalueSetByWorkOrder", IsCloseEvalueSetByWorkOrder);
    ini.WriteBool(kSection, "IsChatEndBeginEvalue", IsChatEndBeginEvalue);
    ini.WriteString(kSection, "DefaultEvalueTopic", DefaultEvalueTopic);
}
