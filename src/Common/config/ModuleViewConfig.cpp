#include "Common/config/ModuleViewConfig.h"

#include <mutex>

#include "platform/ini/IniFile.h"

namespace {

struct ViewKey {
    const char* name;
    int32_t ModuleViewConfig::*member;
};

// In file order.
const ViewKey kViewKeys[] = {
    {"VVMainFormLeft", &ModuleViewConfig::VVMainFormLeft},
    {"VVMainFormTop", &ModuleViewConfig::VVMainFormTop},
    {"VVMainFormWidth", &ModuleViewConfig::VVMainFormWidth},
    {"VVMainFormHeight", &ModuleViewConfig::VVMainFormHeight},
    {"VVChatClientWidth", &ModuleViewConfig::VVChatClientWidth},
    {"VVRightClientWidth", &ModuleViewConfig::VVRightClientWidth},
    {"VVChatInputHeight", &ModuleViewConfig::VVChatInputHeight},
    {"VVRightTopHeight", &ModuleViewConfig::VVRightTopHeight},
    {"HVMainFormLeft", &ModuleViewConfig::HVMainFormLeft},
    {"HVMainFormTop", &ModuleViewConfig::HVMainFormTop},
    {"HVMainFormWidth", &ModuleViewConfig::HVMainFormWidth},
    {"HVMainFormHeight", &ModuleViewConfig::HVMainFormHeight},
    {"HVLeftClientHeight", &ModuleViewConfig::HVLeftClientHeight},
    {"HVLeftClientWidth", &ModuleViewConfig::HVLeftClientWidth},
    {"HVRightClientWidth", &ModuleViewConfig::HVRightClientWidth},
    {"HVChatInputHeight", &ModuleViewConfig::HVChatInputHeight},
    {"FUKRFormLeft", &ModuleViewConfig::FUKRFormLeft},
    {"FUKRFormTop", &ModuleViewConfig::FUKRFormTop},
    {"FUKRWidth", &ModuleViewConfig::FUKRWidth},
    {"FUKRHeight", &ModuleViewConfig::FUKRHeight},
};

std::mutex g_providerLock;
std::function<bool(int&, int&)> g_workArea;

// design / (ratio as a single-precision float), truncated: the float rounding is part of the
// layout the original computed (1920 x 1040 gives 509, not 510, for 340 / (1280 / 1920)).
int32_t Scaled(int design, double ratio) {
    float f = static_cast<float>(ratio);
    return static_cast<int32_t>(design / static_cast<double>(f));
}

}  // namespace

ModuleViewConfig::ModuleViewConfig() : TBaseConfig("ModuleViewConfig") {
    isMaximized = true;
    ResetHVLayout();
    ResetVVLayout();
    for (const auto& k : kViewKeys) this->*k.member = 0;
}

void ModuleViewConfig::SetWorkAreaProvider(std::function<bool(int& width, int& height)> provider) {
    std::lock_guard<std::mutex> g(g_providerLock);
    g_workArea = std::move(provider);
}

void ModuleViewConfig::WorkArea(int& width, int& height) {
    std::function<bool(int&, int&)> provider;
    {
        std::lock_guard<std::mutex> g(g_providerLock);
        provider = g_workArea;
    }
    int w = 0, h = 0;
    if (provider && provider(w, h) && w > 0 && h > 0) {
        width = w;
        height = h;
    } else {
        width = 1280;
        height = 720;
    }
}

void ModuleViewConfig::ResetHVLayout() {
    int w, h;
    WorkArea(w, h);
    ResetHVLayout(w, h);
}

void ModuleViewConfig::ResetVVLayout() {
    int w, h;
    WorkArea(w, h);
    ResetVVLayout(w, h);
}

void ModuleViewConfig::ResetHVLayout(int w, int h) {
    if (w <= 0 || h <= 0) return;
    isMaximized = true;
    HVMainFormWidth = w;
    HVMainFormHeight = h;
    HVMainFormLeft = 0;
    HVMainFormTop = 0;
    HVLeftClientHeight = Scaled(230, 720.0 / h);
    HVLeftClientWidth = Scaled(340, 1280.0 / w);
    HVRightClientWidth = Scaled(440, 1280.0 / w);
    HVChatInputHeight = 160;
}

void ModuleViewConfig::ResetVVLayout(int w, int h) {
    if (w <= 0 || h <= 0) return;
    isMaximized = true;
    VVMainFormWidth = w;
    VVMainFormHeight = h;
    VVMainFormLeft = 0;
    VVMainFormTop = 0;
    VVChatClientWidth = Scaled(833, 1280.0 / w);
    VVRightClientWidth = Scaled(440, 1280.0 / w);
    VVChatInputHeight = 160;
    VVRightTopHeight = Scaled(354, 720.0 / h);
}

void ModuleViewConfig::ReadConfig(const IniFile& ini) {
    isMaximized = ini.ReadBool(m_section, "isMaximized", true);
    for (const auto& k : kViewKeys) this->*k.member = ini.ReadInteger(m_section, k.name, 0);
}

void ModuleViewConfig::WriteConfig(IniFile& ini) {
    ini.WriteBool(m_section, "isMaximized", isMaximized);
    for (const auto& k : kViewKeys) ini.WriteInteger(m_section, k.name, this->*k.member);
}
