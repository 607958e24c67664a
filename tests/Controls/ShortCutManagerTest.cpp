#include <gtest/gtest.h>

#include <QApplication>
#include <set>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ShortCutManager.h"
#include "ControlsTestApp.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"

namespace {

// A grab layer without an X server: it records the calls and refuses what "another program"
// holds.
struct FakeGrabs : IHotKeyGrabber {
    std::vector<std::string>* log;
    std::set<std::pair<int, int>> takenElsewhere;
    explicit FakeGrabs(std::vector<std::string>* l) : log(l) {}
    bool Available() const override { return true; }
    bool GrabKey(int m, int vk) override {
        const bool ok = !takenElsewhere.count({m, vk});
        log->push_back("grab " + std::to_string(m) + "+" + std::to_string(vk) + (ok ? "" : " refused"));
        return ok;
    }
    void UngrabKey(int m, int vk) override {
        log->push_back("ungrab " + std::to_string(m) + "+" + std::to_string(vk));
    }
};

struct Manager {
    AppFirst app;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    FakeGrabs* grabs;
    ShortCutManager* m = ShortCutManager::GetInstance();
    Manager() {
        auto g = std::make_unique<FakeGrabs>(&log);
        grabs = g.get();
        m->SetGrabber(std::move(g));
        m->ClearFailedShortCuts();
        // The operator reads each notice and presses its button.
        MessageBoxAnswerer::Set([this](const std::string& t, int) {
            messages.push_back(t);
            return TCustomMessageBox::ResultRight;
        });
        AppConfigTestAccess::Reset();
    }
    ~Manager() { MessageBoxAnswerer::Set(nullptr); }
};

class HotKeyWindow : public QObject {
public:
    std::vector<std::tuple<long long, long long>> received;
    bool event(QEvent* e) override {
        if (e->type() != TWindowMessageEvent::TypeOf(ShortCutManager::kWmHotKey)) return QObject::event(e);
        auto* m = static_cast<TWindowMessageEvent*>(e);
        received.emplace_back(m->WParam(), m->LParam());
        return true;
    }
};

}  // namespace

// A new combination is taken before the old one is let go, so a refusal keeps the old one.
TEST(ShortCutManager, RefusedNewCombinationKeepsTheOld) {
    Manager t;
    HotKeyConfig* config = AppConfig::GetHotKeyConfig();
    ASSERT_TRUE(t.m->RegShortCutNextChat(2, 'A', true));
    EXPECT_EQ(t.log, std::vector<std::string>{"grab 2+65"});
    ASSERT_TRUE(t.m->RegShortCutNextChat(2 | 1, 'N', false));
    EXPECT_EQ(t.log, (std::vector<std::string>{"grab 2+65", "grab 3+78", "ungrab 2+65"}));
    EXPECT_EQ(config->SwitchesChatCombination, 3);
    EXPECT_EQ(config->SwitchesChatKey, 'N');
    t.grabs->takenElsewhere.insert({2, 'X'});
    t.log.clear();
    EXPECT_FALSE(t.m->RegShortCutNextChat(2, 'X', true));
    EXPECT_EQ(t.log, std::vector<std::string>{"grab 2+88 refused"});  // nothing let go
    int mods = 0, vk = 0;
    ASSERT_TRUE(t.m->CurrentCombination(ShortCutManager::AtomOf("VostrelShortCutNextChat"), mods, vk));
    EXPECT_EQ(mods, 3);
    EXPECT_EQ(vk, 'N');
    EXPECT_EQ(config->SwitchesChatKey, 'N');  // the settings keep the working combination
    EXPECT_EQ(t.messages, std::vector<std::string>{"切换对话热键已被占用，请重新设置。"});
    EXPECT_FALSE(t.m->RegShortCutNextChat(2, 'X', false));
    EXPECT_EQ(t.m->GetFailedShortCuts(),
              (QStringList{"VostrelShortCutNextChat", "VostrelShortCutNextChat"}));  // again on every failure
    EXPECT_EQ(t.messages.size(), 1u);
}

TEST(ShortCutManager, TheTwoHotKeysNeverShareACombination) {
    Manager t;
    ASSERT_TRUE(t.m->RegShortCutNextChat(2, 'A', false));
    EXPECT_FALSE(t.m->RegShortCutCapture(2, 'A', true));
    EXPECT_EQ(t.messages, std::vector<std::string>{"截屏热键已被占用，请重新设置。"});
    EXPECT_EQ(t.m->GetFailedShortCuts(), QStringList{"VostrelShortCutCapture"});
    ASSERT_TRUE(t.m->RegShortCutCapture(2, 'B', false));
    t.log.clear();
    EXPECT_TRUE(t.m->RegShortCutCapture(2, 'B', false));  // already held: nothing to do
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(ShortCutManager::AtomOf("VostrelShortCutCapture"),
              ShortCutManager::AtomOf("VostrelShortCutCapture"));
}

TEST(ShortCutManager, PressesReachTheWindow) {
    Manager t;
    HotKeyWindow window;
    t.m->SetHandle(&window);
    ASSERT_TRUE(t.m->RegShortCutCapture(2, 'B', false));
    t.m->HotKeyPressed(2, 'B');
    t.m->HotKeyPressed(2, 'C');  // not ours
    QApplication::processEvents();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(std::get<0>(window.received[0]), ShortCutManager::AtomOf("VostrelShortCutCapture"));
    EXPECT_EQ(std::get<1>(window.received[0]), 2 | ('B' << 16));
}

TEST(ShortCutManager, UnavailableDesktopFailsQuietly) {
    Manager t;
    t.m->SetGrabber(std::make_unique<UnavailableHotKeyGrabber>());
    EXPECT_FALSE(t.m->RegShortCutNextChat(2, 'A', true));
    EXPECT_TRUE(t.messages.empty());
    EXPECT_TRUE(t.m->GetFailedShortCuts().isEmpty());
}
