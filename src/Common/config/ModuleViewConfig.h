#pragma once
// [ModuleViewConfig]: the main window's layout in both view modes (VV: left-right, HV:
// top-bottom) and the knowledge window's place. A key missing from the file reads as 0.
// The layout is also kept per screen (its size as the window measures it and its scale: a
// 1366 x 768 screen at 1.5 is "911x512@1.5"),
// each in a section "ModuleViewConfig.<screen>" of the same file, so that what the operator left
// on one screen is what the window takes there again; the section's own keys are the layout of
// the screen named by its "Screen" key (none: of whatever screen the window opens on).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

    // The screen the window opens on: true when its layout is in the keys now, because they were
    // stored there (or name no screen) or because a layout kept for it was taken into them; false
    // when none is known for it, and the keys are then the other screen's, to be reset.
    bool TakeScreenLayout(const std::string& screen);
    // Keeps the keys' layout as the one of this screen (the screen the keys now belong to).
    void KeepScreenLayout(const std::string& screen);
    const std::string& LayoutScreen() const { return m_screen; }
    // At most this many screens are kept; storing one more forgets the one stored longest ago.
    static constexpr size_t kMaxScreens = 8;

    // Installed by the window layer: the primary screen's work area (false when unknown, then
    // the design size is used).
    static void SetWorkAreaProvider(std::function<bool(int& width, int& height)> provider);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    static void WorkArea(int& width, int& height);

    // isMaximized and the sixteen VV and HV keys.
    struct Layout {
        bool maximized = true;
        int32_t values[16] = {};
    };
    Layout Current() const;
    void Apply(const Layout& layout);

    std::string m_screen;
    std::vector<std::pair<std::string, Layout>> m_screens;  // the one stored last at the end
};
