/*
 * Keeps the call center's latest word on whether the status may change, and turns a refused change
 * into a log entry and a message box that names the blocking state.
 */
#include "Frame/OperatorInfo/CallStatusGate.h"

#include <QString>

#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "ui/UnitCustomMessageBox.h"

bool TCallStatusGate::Take(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CHandleCallCenterStatus>(data);
    // A message of another type leaves the last flag and text as they were.
    if (!p) return false;
    m_canChange = p->m_bFlag;
    m_stateText = p->m_strStatus;
    return true;
}

bool TCallStatusGate::AllowOrTell(const char* where, QString notice, const std::string& caption) const {
    if (m_canChange) return true;
    LOG_WARN(std::string(where) + " can't change status:", m_stateText);
    notice.replace(QStringLiteral("%s"), QString::fromStdString(m_stateText));
    ShowCustomMessageBox(notice.toStdString(), caption, 3);
    return false;
}
