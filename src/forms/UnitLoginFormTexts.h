#pragma once
// The login window's texts, shared by its source files (UnitLoginForm*.cpp); only they include it.

#include <QString>
#include <string>

#include "Common/language/AppLanguage.h"

namespace LoginFormTexts {

inline std::string LoginText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("TLoginForm", key, def);
}
inline std::string Caption() {
    return AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知");
}
inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace LoginFormTexts
