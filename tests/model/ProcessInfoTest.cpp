/*
 * Checks the memory figures and version texts of ProcessInfo, first on fixed input with known
 * answers, then on the running process, where only ranges and patterns can be tested.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <filesystem>
#include <fstream>

#include "model/ProcessInfo.h"

namespace Quillmead::Vostrel {
namespace {

TEST(ProcessInfo, FiguresFromProcTexts) {
    // Load is the share not available: (1000 - 250) / 1000 = 75 percent. MemFree plays no part.
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemTotal:  1000 kB\nMemFree: 1 kB\nMemAvailable:   250 kB\n"),
                     75.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemFree: 1 kB\n"), -1.0);
    EXPECT_EQ(WorkingSetFromStatus("Name:\tx\nVmRSS:\t   10000 kB\n"), 10000);
    EXPECT_EQ(WorkingSetFromStatus("Name:\tx\n"), -1);
    const double load = GetMemoryLoad();
    EXPECT_GT(load, 0.0);
    EXPECT_LE(load, 100.0);
    EXPECT_GT(GetWorkingSetKB(), 0);
    EXPECT_EQ(GetGdiObjectCount(), 0);
}

TEST(ProcessInfo, VersionText) {
    EXPECT_EQ(FormatFileVersion({1, 300, 2, 400}), "1.300.2.400");
    EXPECT_EQ(GetSystemVersion("  "), "");
    EXPECT_EQ(GetSystemVersion("/no/such/file"), "");

    const auto file = std::filesystem::temp_directory_path() / ("ver_" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    // A file without a version still yields its date, after a single space.
    EXPECT_TRUE(boost::regex_match(GetSystemVersion(file.string()), boost::regex(R"( \d{4}/\d{2}/\d{2})")));
    std::filesystem::remove(file);

    SetProgramFileVersion({1, 300, 2, 400});
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_TRUE(
        boost::regex_match(GetSystemVersion(self), boost::regex(R"(1\.300\.2\.400 \d{4}/\d{2}/\d{2})")));
    // The version set above outlives this test, so it is replaced before other tests run.
    SetProgramFileVersion({1, 0, 0, 0});
}

}  // namespace
}  // namespace Quillmead::Vostrel
