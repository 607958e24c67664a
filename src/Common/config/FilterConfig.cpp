#include "Common/config/FilterConfig.h"

#include "platform/ini/IniFile.h"

namespace {

struct FilterKey {
    const char* name;
    bool FilterConfig::*member;
    bool def;
};

const FilterKey kFilterKeys[] = {
    {"ViewWaitFor", &FilterConfig::ViewWaitFor, false},
    {"ViewSurfer", &FilterConfig::ViewSurfer, false},
    {"ViewInviteNotResponse", &FilterConfig::ViewInviteNotResponse, true},
    {"ViewChatWithMe", &FilterConfig::ViewChatWithMe, true},
    {"ViewChatWithOthers", &FilterConfig::ViewChatWithOthers, false},
    {"ViewTransferToMe", &FilterConfig::ViewTransferToMe, true},
    {"ViewTransferToOthers", &FilterConfig::ViewTransferToOthers, true},
    {"ViewOffline", &FilterConfig::ViewOffline, false},
};

}  // namespace

FilterConfig::FilterConfig() : TBaseConfig("Filter") {}

void FilterConfig::ReadConfig(const IniFile& ini) {
    for (const auto& k : kFilterKeys) this->*k.member = ini.ReadBool(m_section, k.name, k.def);
}

void FilterConfig::WriteConfig(IniFile& ini) {
    for (const auto& k : kFilterKeys) ini.WriteBool(m_section, k.name, this->*k.member);
}
