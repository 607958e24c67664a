#pragma once
// Whether the operator may change the status now: not while the call center holds them in one of
// its states (a call, after-call work). The navigation bar's status list and the tray's menu
// both keep it from the call center's status message.

#include <memory>
#include <string>

class CData;
class QString;

class TCallStatusGate {
public:
    // Takes the call center's status message; false when the message carries none.
    bool Take(const std::shared_ptr<CData>& data);
    bool CanChangeStatus() const { return m_canChange; }
    const std::string& CallStateText() const { return m_stateText; }
    // True when the status may change; else logs for where and tells the operator with notice,
    // whose "%s" names the call center's state.
    bool AllowOrTell(const char* where, QString notice, const std::string& caption) const;

private:
    bool m_canChange = true;
    std::string m_stateText;
};
