#include "Common/config/FunctionConfig.h"

#include "platform/ini/IniFile.h"

FunctionConfig::FunctionConfig() : TBaseConfig("Function") {}

void FunctionConfig::ReadConfig(const IniFile& ini) {
    WebLogin = ini.ReadBool(m_section, "WebLogin", false);
}

void FunctionConfig::WriteConfig(IniFile& ini) {
    ini.WriteBool(m_section, "WebLogin", WebLogin);
}
