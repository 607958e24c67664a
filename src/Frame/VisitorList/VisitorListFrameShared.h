#pragma once
// What the files of TVisitorListFrame share: its language section and texts, the unit of the
// refresh period and the plain-click test.

#include <QString>
#include <Qt>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"

namespace VisitorListFrameShared {

inline constexpr const char* kListSection = "TVisitorListFrame";

// The unit of the refresh period (TimerSlice), a second unless shortened.
inline int VisitorListRefreshUnitMs() {
    return std::clamp(AppConfig::GetGeneralConfig()->TimerSliceUnitMs, 10, 1000);
}

inline QString ListText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kListSection, key, def));
}

inline bool NoModifier(Qt::KeyboardModifiers m, Qt::MouseButtons others) {
    return !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && others == Qt::NoButton;
}

}  // namespace VisitorListFrameShared
