#pragma once
// Whether the operator may change the status now: not while the call center holds them in one of
// its states (a call, after-call work). The navigation bar's status list and the tray's menu
// both keep it from the call center's status message.

#include <QString>
#include <memory>
#include <string>

#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "ui/UnitCustomMessageBox.h"

class TCallStatusGate {
public:
    // Takes the call center's status message; false when the message carries none.
    bool Take(const std::shared_ptr<CData>& data) {
        auto p = std::dynamic_pointer_cast<CHandleCallCenterStatus>(data);
        if (!p) return false;
        m_canChange = p->m_bFlag;
        m_stateText = p->m_strStatus;
        return true;
    }
    bool CanChangeStatus() const { return m_canChange; }
    const std::string& CallStateText() const { return m_stateText; }
    // True when the status may change; else logs for where and tells the operator with notice,
    // whose "%s" names the call center's state.
    bool AllowOrTell(const char* where, QString notice, const std::string& caption) const {
        if (m_canChange) return true;
        LOG_WARN(std::string(where) + " can't change status:", m_stateText);
        notice.replace(QStringLiteral("%s"), QString::fromStdString(m_stateText));
        ShowCustomMessageBox(notice.toStdString(), caption, 3);
        return false;
    }

private:
    bool m_canChange = true;
    std::string m_stateText;
};
