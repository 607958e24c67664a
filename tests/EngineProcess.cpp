// The browser engine's process switches of a test program that shows pages, set as the program
// sets them: once, before the application object of whichever test comes first. Without them the
// engine, started as root, ends the process (its sandbox cannot start there).

#include <gtest/gtest.h>

#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"

namespace {

class EngineProcess : public ::testing::Environment {
public:
    void SetUp() override {
        Quillmead::Vostrel::ReserveBrowserEngineEnvironment();
        Quillmead::Vostrel::PrepareBrowserEngineProcess(false, "zh");
    }
};

[[maybe_unused]] ::testing::Environment* const g_engineProcess =
    ::testing::AddGlobalTestEnvironment(new EngineProcess);

}  // namespace
