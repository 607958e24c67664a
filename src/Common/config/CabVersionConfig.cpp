/*
 * Holds one INI section as a map that ignores case: ReadConfig replaces the map with the section's
 * pairs, callers change it in memory, and WriteConfig makes the section match it again, removals
 * included.
 */
#include "Common/config/CabVersionConfig.h"

#include <algorithm>

#include "platform/ini/IniFile.h"

// Folds ASCII A-Z only, byte by byte, so "CefVersion" and "cefversion" are one key. On a common
// prefix the shorter key sorts first.
bool CabVersionConfig::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

CabVersionConfig::CabVersionConfig(std::string section) : TBaseConfig(std::move(section)) {}

void CabVersionConfig::GetValue(const std::string& key, std::string& value) const {
    value = GetValue(key);
}

std::string CabVersionConfig::GetValue(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? "" : it->second;
}

void CabVersionConfig::SetValue(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

void CabVersionConfig::CopyTo(std::map<std::string, std::string>& target) const {
    for (const auto& [k, v] : m_values) target[k] = v;
}

void CabVersionConfig::ReadConfig(const IniFile& ini) {
    m_values.clear();
    // emplace keeps the first of two keys that differ only in case.
    for (const auto& [k, v] : ini.ReadSectionValues(m_section)) m_values.emplace(k, v);
}

void CabVersionConfig::WriteConfig(IniFile& ini) {
    // The writes below only add or overwrite, so keys dropped from the map are deleted here.
    for (const auto& key : ini.ReadSection(m_section))
        if (!m_values.count(key)) ini.DeleteKey(m_section, key);
    for (const auto& [k, v] : m_values) ini.WriteString(m_section, k, v);
}
