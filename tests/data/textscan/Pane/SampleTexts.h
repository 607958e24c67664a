#pragma once
// A shared helper with a fixed section, as a pane's header keeps it.
inline constexpr const char* kSection = "TSampleFrame";
inline std::string Str(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}
inline QString Q(int key, const char* def) {
    return QString::fromStdString(Str(kSection, key, def));
}
