#include "Common/config/ModuleViewConfig.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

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

// The window keys of both modes, the first sixteen of the table: what is kept per screen.
constexpr size_t kLayoutKeys = 16;
constexpr const char* kScreenSectionPrefix = "ModuleViewConfig.";

// A screen's name as the window layer makes it: "<width>x<height>@<scale>", digits and at most
// one point in the scale, 32 characters at most.
bool IsScreenName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
        return i > from;
    };
    if (!digits() || i >= name.size() || name[i++] != 'x') return false;
    if (!digits() || i >= name.size() || name[i++] != '@') return false;
    if (!digits()) return false;
    if (i < name.size() && name[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    return i == name.size();
}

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

ModuleViewConfig::Layout ModuleViewConfig::Current() const {
    Layout l;
    l.maximized = isMaximized;
    for (size_t i = 0; i < kLayoutKeys; ++i) l.values[i] = this->*kViewKeys[i].member;
    return l;
}

void ModuleViewConfig::Apply(const Layout& l) {
    isMaximized = l.maximized;
    for (size_t i = 0; i < kLayoutKeys; ++i) this->*kViewKeys[i].member = l.values[i];
}

bool ModuleViewConfig::TakeScreenLayout(const std::string& screen) {
    if (m_screen.empty() || m_screen == screen) {
        m_screen = screen;
        return true;
    }
    const auto keptFor = [&](const std::string& name) {
        return std::find_if(m_screens.begin(), m_screens.end(),
                            [&](const auto& entry) { return entry.first == name; });
    };
    // The keys' own screen keeps its layout for when the window opens there again.
    if (keptFor(m_screen) == m_screens.end()) KeepScreenLayout(m_screen);
    m_screen = screen;
    const auto kept = keptFor(screen);
    if (kept == m_screens.end()) return false;
    Apply(kept->second);
    return true;
}

void ModuleViewConfig::KeepScreenLayout(const std::string& screen) {
    if (!IsScreenName(screen)) return;
    m_screen = screen;
    std::erase_if(m_screens, [&](const auto& entry) { return entry.first == screen; });
    m_screens.emplace_back(screen, Current());
    if (m_screens.size() > kMaxScreens)
        m_screens.erase(m_screens.begin(), m_screens.end() - static_cast<std::ptrdiff_t>(kMaxScreens));
}

void ModuleViewConfig::ReadConfig(const IniFile& ini) {
    isMaximized = ini.ReadBool(m_section, "isMaximized", true);
    for (const auto& k : kViewKeys) this->*k.member = ini.ReadInteger(m_section, k.name, 0);
    m_screen = ini.ReadString(m_section, "Screen", "");
    if (!m_screen.empty() && !IsScreenName(m_screen)) {
        LOG_WARN(VPOS, "the layout's screen is no screen name; the layout counts as this screen's");
        m_screen.clear();
    }
    // The layouts of other screens, in the order they were stored; the last ones if too many.
    m_screens.clear();
    const std::string prefix = kScreenSectionPrefix;
    size_t ignored = 0;
    for (const std::string& section : ini.ReadSections()) {
        if (section.size() <= prefix.size() || section.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string screen = section.substr(prefix.size());
        if (!IsScreenName(screen)) {
            ++ignored;
            continue;
        }
        Layout l;
        l.maximized = ini.ReadBool(section, "isMaximized", true);
        for (size_t i = 0; i < kLayoutKeys; ++i) l.values[i] = ini.ReadInteger(section, kViewKeys[i].name, 0);
        std::erase_if(m_screens, [&](const auto& entry) { return entry.first == screen; });
        m_screens.emplace_back(screen, l);
    }
    if (m_screens.size() > kMaxScreens) {
        ignored += m_screens.size() - kMaxScreens;
        m_screens.erase(m_screens.begin(), m_screens.end() - static_cast<std::ptrdiff_t>(kMaxScreens));
    }
    if (ignored > 0)
        LOG_WARN(VPOS,
                 std::to_string(ignored) + " screen layout section(s) ignored (no screen name, or too many)");
}

void ModuleViewConfig::WriteConfig(IniFile& ini) {
    ini.WriteBool(m_section, "isMaximized", isMaximized);
    for (const auto& k : kViewKeys) ini.WriteInteger(m_section, k.name, this->*k.member);
    if (m_screen.empty())
        ini.DeleteKey(m_section, "Screen");
    else
        ini.WriteString(m_section, "Screen", m_screen);
    const std::string prefix = kScreenSectionPrefix;
    for (const std::string& section : ini.ReadSections())
        if (section.size() > prefix.size() && section.compare(0, prefix.size(), prefix) == 0)
            ini.EraseSection(section);
    for (const auto& [screen, l] : m_screens) {
        std::vector<std::pair<std::string, std::string>> entries;
        entries.emplace_back("isMaximized", l.maximized ? "1" : "0");
        for (size_t i = 0; i < kLayoutKeys; ++i)
            entries.emplace_back(kViewKeys[i].name, std::to_string(l.values[i]));
        ini.WriteSection(prefix + screen, entries);
    }
}
