/*
 * Reads and writes one integer of section View; the read default 0 equals the member's initial
 * value.
 */
#include "Common/config/ViewConfig.h"

#include "platform/ini/IniFile.h"

ViewConfig::ViewConfig() : TBaseConfig("View") {}

void ViewConfig::ReadConfig(const IniFile& ini) {
    NaviBarViewMode = ini.ReadInteger(m_section, "NaviBarViewMode", 0);
}

void ViewConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(m_section, "NaviBarViewMode", NaviBarViewMode);
}
