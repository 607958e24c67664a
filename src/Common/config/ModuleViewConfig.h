#pragma once
// [ModuleViewConfig]: the main window's layout in both view modes (VV: left-right, HV:
// top-bottom) and the knowledge window's place. A key missing from the file reads as 0.

#include <cstdint>
#include <functional>

#include "Common/config/TBaseConfig.h"

class ModuleViewConfig : public TBaseConfig {
public:
    ModuleViewConfig();

    bool isMaximized = true;
    int32_t VVMainFormLeft = 0, VVMainFormTop = 0, VVMainFormWidth = 0, VVMainFormHeight = 0;
    int32_t VVChatClientWidth = 0, VVRightClientWidth = 0, VVChatInputHeight = 0, VVRightTopHeight = 0;
    int32_t HVMainFormLeft = 0, HVMainFormTop = 0, HVMainFormWidth = 0, HVMainFormHeight = 0;
    int32_t HVLeftClientHeight = 0, HVLeftClientWidth = 0, HVRightClientWidth = 0, HVChatInputHeight = 0;
    int32_t FUKRFormLeft = 0, FUKRFormTop = 0, FUKRWidth = 0, FUKRHeight = 0;

    // Layouts scaled from the 1280 x 720 design to the primary screen's work area.
    void ResetHVLayout();
    void ResetVVLayout();
    void ResetHVLayout(int workWidth, int workHeight);
    void ResetVVLayout(int workWidth, int workHeight);

    // Installed by the window layer: the primary screen's work area (false when unknown, then
    // the design size is used).
    static void SetWorkAreaProvider(std::function<bool(int& width, int& height)> provider);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    static void WorkArea(int& width, int& height);
};
