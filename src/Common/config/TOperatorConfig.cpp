/*
 * Reads and writes two integers of section OperatorConfig under the same key names; the read
 * defaults 1 and 2 repeat the members' initial values.
 */
#include "Common/config/TOperatorConfig.h"

#include "platform/ini/IniFile.h"

TOperatorConfig::TOperatorConfig() : TBaseConfig("OperatorConfig") {}

void TOperatorConfig::ReadConfig(const IniFile& ini) {
    Rule = ini.ReadInteger(m_section, "Rule", 1);
    Sortord = ini.ReadInteger(m_section, "Sortord", 2);
}

void TOperatorConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(m_section, "Rule", Rule);
    ini.WriteInteger(m_section, "Sortord", Sortord);
}
