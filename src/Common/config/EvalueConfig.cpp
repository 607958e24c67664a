/*
 * Loads and saves the evaluation switches, and lets an installed query turn one of them on a
 * single time. The query is shared by the whole process under its own lock; the switches are plain
 * members that take no lock here. GetIsCloseEvalueWnd changes memory only, so its two flags reach
 * the file with the next WriteConfig.
 */
#include "Common/config/EvalueConfig.h"

#include <mutex>

#include "platform/ini/IniFile.h"

namespace {

const char* const kEvalueSection = "Evalue";

std::mutex g_queryLock;
std::function<bool()> g_workOrderFunction;

}  // namespace

EvalueConfig::EvalueConfig() : TBaseConfig(kEvalueSection) {}

void EvalueConfig::SetWorkOrderFunctionQuery(std::function<bool()> query) {
    std::lock_guard<std::mutex> g(g_queryLock);
    g_workOrderFunction = std::move(query);
}

bool EvalueConfig::GetIsCloseEvalueWnd() {
    // Copied out so that the query runs without g_queryLock held and may itself call
    // SetWorkOrderFunctionQuery.
    std::function<bool()> query;
    {
        std::lock_guard<std::mutex> g(g_queryLock);
        query = g_workOrderFunction;
    }
    // The trigger is the company function "144_4" (waiting-for-work-order list), as the general
    // settings page describes it; the agent answers it from the login's function switches.
    if (!IsCloseEvalueSetByWorkOrder && query && query()) {
        IsCloseEvalueWnd = true;
        // Once this is set the query is not asked again, so a later false in IsCloseEvalueWnd is
        // returned as it is. A false answer sets nothing, and the next call asks again.
        IsCloseEvalueSetByWorkOrder = true;
    }
    return IsCloseEvalueWnd;
}

void EvalueConfig::ReadConfig(const IniFile& ini) {
    IsViewInstantTyping = ini.ReadBool(kEvalueSection, "IsViewInstantTyping", false);
    IsAutoevalue = ini.ReadBool(kEvalueSection, "IsAutoevalue", false);
    IsCloseEvalueWnd = ini.ReadBool(kEvalueSection, "IsCloseEvalueWnd", false);
    IsCloseEvalueSetByWorkOrder = ini.ReadBool(kEvalueSection, "IsCloseEvalueSetByWorkOrder", false);
    IsChatEndBeginEvalue = ini.ReadBool(kEvalueSection, "IsChatEndBeginEvalue", false);
    DefaultEvalueTopic = ini.ReadString(kEvalueSection, "DefaultEvalueTopic", "");
}

void EvalueConfig::WriteConfig(IniFile& ini) {
    ini.WriteBool(kEvalueSection, "IsViewInstantTyping", IsViewInstantTyping);
    ini.WriteBool(kEvalueSection, "IsAutoevalue", IsAutoevalue);
    ini.WriteBool(kEvalueSection, "IsCloseEvalueWnd", IsCloseEvalueWnd);
    ini.WriteBool(kEvalueSection, "IsCloseEvalueSetByWorkOrder", IsCloseEvalueSetByWorkOrder);
    ini.WriteBool(kEvalueSection, "IsChatEndBeginEvalue", IsChatEndBeginEvalue);
    ini.WriteString(kEvalueSection, "DefaultEvalueTopic", DefaultEvalueTopic);
}
