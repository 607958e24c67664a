#pragma once
// Language texts of the operator chat pane, as QString or UTF-8.

#include <QString>
#include <string>

#include "Common/language/AppLanguage.h"

namespace Quillmead::Vostrel::OpChatText {

inline std::string Str(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}
inline std::string Str(int key, const char* def) {
    return Str("TOperatorChatFrame", key, def);
}
inline QString Q(const char* section, int key, const char* def) {
    return QString::fromStdString(Str(section, key, def));
}
inline QString Q(int key, const char* def) {
    return Q("TOperatorChatFrame", key, def);
}

}  // namespace Quillmead::Vostrel::OpChatText
