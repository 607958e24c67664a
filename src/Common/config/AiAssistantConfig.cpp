/*
 * Passes on its section name; both hooks leave the file untouched.
 */
#include "Common/config/AiAssistantConfig.h"

AiAssistantConfig::AiAssistantConfig() : TBaseConfig("AiAssistant") {}

void AiAssistantConfig::ReadConfig(const IniFile&) {}

void AiAssistantConfig::WriteConfig(IniFile&) {}
