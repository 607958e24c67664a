#pragma once
// Language texts and small helpers the business-subject manager's units share.

#include <QString>
#include <string>

#include "Common/language/AppLanguage.h"

namespace chattitle {

inline QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TChatTitleManagerForm", key, def));
}

inline QString SharedText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("String", key, def));
}

inline std::string Caption() {
    return SharedText(10044, "Vostrel通知").toStdString();
}

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace chattitle
