#include "Common/config/FontConfig.h"

#include "platform/ini/IniFile.h"

FontConfig::FontConfig() : TBaseConfig("Font") {}

void FontConfig::ReadConfig(const IniFile& ini) {
    FontStyle = ini.ReadString(m_section, "FontStyle", kDefaultFontStyle);
    IsDefault = ini.ReadBool(m_section, "IsDefault", false);
    iFacade = ini.ReadInteger(m_section, "iFacade", 1);
    iOperatorFacade = ini.ReadInteger(m_section, "iOperatorFacade", 1);
    LoadedFontStyle = FontStyle;
    LoadediFacade = iFacade;
}

void FontConfig::WriteConfig(IniFile& ini) {
    ini.WriteString(m_section, "FontStyle", FontStyle);
    ini.WriteBool(m_section, "IsDefault", IsDefault);
    ini.WriteInteger(m_section, "iFacade", iFacade);
    ini.WriteInteger(m_section, "iOperatorFacade", iOperatorFacade);
}
