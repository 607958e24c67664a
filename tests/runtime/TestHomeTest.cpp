// A test program's home, runtime and temporary folders are its own and go with it, whether it ends
// through its static destructors or through _Exit after EndTestHome.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestHome.h"
#include "tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

// Run in a child of the test below: reports its folders, leaves a file in the temporary one and
// ends as asked.
TEST(TestHome, ChildProbe) {
    const char* mode = std::getenv("VOSTREL_TESTHOME_PROBE");
    if (!mode) GTEST_SKIP() << "started by TestHome.FoldersAreTheProcessesOwnAndGoWithIt";
    const char* reportPath = std::getenv("VOSTREL_TESTHOME_REPORT");
    ASSERT_NE(reportPath, nullptr);
    {
        std::ofstream report(reportPath);
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
            const char* folder = std::getenv(name);
            ASSERT_NE(folder, nullptr) << name << " is set for the test";
            EXPECT_TRUE(fs::is_directory(folder)) << name << " " << folder;
            report << folder << "\n";
        }
        ASSERT_TRUE(report.flush()) << "the report is written";
    }
    const fs::path left = fs::temp_directory_path() / "left-by-a-test";
    std::ofstream(left) << "x";
    ASSERT_TRUE(fs::exists(left)) << "the temporary folder takes a file";
    if (std::string(mode) == "exit") {
        std::fflush(nullptr);
        EndTestHome();
        std::_Exit(0);
    }
}

TEST(TestHome, FoldersAreTheProcessesOwnAndGoWithIt) {
    const fs::path ownTemp = fs::temp_directory_path();
    EXPECT_NE(ownTemp, fs::path("/tmp"));
    ASSERT_TRUE(fs::is_directory(ownTemp));
    for (const std::string mode : {"return", "exit"}) {
        SCOPED_TRACE(mode);
        const fs::path report = ownTemp / ("report-" + mode);
        // Without the parent's mark the child makes folders of its own, here in this one's temporary
        // folder.
        const ToolTest::Outcome out = ToolTest::Run({"/proc/self/exe", "--gtest_filter=TestHome.ChildProbe"},
                                                    {{"VOSTREL_TEST_HOME", ""},
                                                     {"VOSTREL_TESTHOME_PROBE", mode},
                                                     {"VOSTREL_TESTHOME_REPORT", report.string()}});
        ASSERT_TRUE(out.exited && out.code == 0) << "code " << out.code << ", signal " << out.signal;
        std::ifstream in(report);
        std::string home, runtime, temp;
        ASSERT_TRUE(std::getline(in, home) && std::getline(in, runtime) && std::getline(in, temp));
        EXPECT_NE(home, std::getenv("HOME"));
        EXPECT_NE(temp, ownTemp.string());
        EXPECT_EQ(fs::path(temp).parent_path(), ownTemp);
        for (const std::string& folder : {home, runtime, temp}) EXPECT_FALSE(fs::exists(folder)) << folder;
    }
}

}  // namespace
