#pragma once
// [AiAssistant]: switches with the operator's file like the other per-operator sections; it has
// no keys of its own yet, so its keys in the file are kept as they are.

#include "Common/config/TBaseConfig.h"

class AiAssistantConfig : public TBaseConfig {
public:
    AiAssistantConfig();

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
