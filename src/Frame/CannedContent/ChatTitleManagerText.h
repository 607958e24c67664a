/*
 * Looks up interface texts by number, in the form's own section or the shared "String" one, with
 * def handed over as the default, and converts between the language store's std::string and
 * QString.
 */
#pragma once
// Language texts and small helpers the business-subject manager's units share.

#include <QString>
#include <string>

#include "Common/language/AppLanguage.h"

namespace chattitle {

inline QString SubjectText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TChatTitleManagerForm", key, def));
}

inline QString SubjectSharedText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("String", key, def));
}

inline std::string Caption() {
    return SubjectSharedText(10044, "Vostrel通知").toStdString();
}

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace chattitle
