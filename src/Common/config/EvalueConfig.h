#pragma once
// [Evalue]: evaluation settings of the operator's own file.

#include <functional>
#include <string>

#include "Common/config/TBaseConfig.h"

class EvalueConfig : public TBaseConfig {
public:
    EvalueConfig();

    bool IsViewInstantTyping = false;  // preview what visitors are typing
    bool IsAutoevalue = false;
    bool IsCloseEvalueWnd = false;  // read through GetIsCloseEvalueWnd
    bool IsCloseEvalueSetByWorkOrder = false;
    bool IsChatEndBeginEvalue = false;
    // Subject path(s) checked by default, joined by "a.,_,.~b".
    std::string DefaultEvalueTopic;

    // "IsCloseEvalueWnd"; for a company with the waiting-for-work-order function the reminders
    // are turned off once (both flags set), after which the operator's choice stands.
    bool GetIsCloseEvalueWnd();
    // Installed by the business agent: whether the company has that function (code "144_4").
    static void SetWorkOrderFunctionQuery(std::function<bool()> query);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
