/*
 * Loads and saves two integers, Left and Top, under the section name passed to the base, whose
 * load and save call these overrides.
 */
#include "Common/config/TAdvSmoothPanelConfig.h"

#include "platform/ini/IniFile.h"

TAdvSmoothPanelConfig::TAdvSmoothPanelConfig() : TBaseConfig("AdvSmoothPanel") {}

void TAdvSmoothPanelConfig::ReadConfig(const IniFile& ini) {
    Left = ini.ReadInteger(m_section, "Left", -1);
    Top = ini.ReadInteger(m_section, "Top", -1);
}

void TAdvSmoothPanelConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(m_section, "Left", Left);
    ini.WriteInteger(m_section, "Top", Top);
}
