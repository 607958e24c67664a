/*
 * Checks that LogSettings::Apply takes the log cipher and the day file bound from Config.ini, with
 * built-in values where a setting is absent or unusable. Each case writes the file, applies it,
 * logs one line and decrypts that line with the key it expects. The logger and the program folder
 * override are shared by the process, so both are pointed elsewhere before the folder is removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/config/LogSettings.h"
#include "TempDir.h"
#include "platform/aes/AesText.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace {

// Earlier lines may have been written under another case's key, so only the last is wanted. The
// result is empty if the file does not open.
std::string LastLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(LogSettings, CipherAndDayBoundComeFromTheGlobalSettingsWithBuiltInDefaults) {
    fs::path dir = MakeTempDir("vostrel_logset_");
    fs::create_directories(dir / "Config");
    FileUtil::SetProgramDirOverride(dir.string());
    Loger& log = VostrelBuilder::GetInstance().GetLoger();
    log.SetRootFolder((dir / "log").string());

    struct Case {
        const char* ini;
        // The 16-character key is taken; "short", with 5, is not.
        std::string key, iv;
        // In bytes: 5u << 20 is 5242880. Settings of 0 and 5000 both give the built-in 32 MiB.
        uint64_t dayCap;  // the bound of a day's file of each log
    } cases[] = {
        {"[Security]\nLogKey=abcdefghijklmnop\nLogIV=ponmlkjihgfedcba\n[Log]\nDayFileMiB=5\n",
         "abcdefghijklmnop", "ponmlkjihgfedcba", 5u << 20},
        {"[Security]\nLogKey=short\n[Log]\nDayFileMiB=0\n", kDefaultLogKey, kDefaultLogIv, 32u << 20},
        {"[Log]\nDayFileMiB=5000\n", kDefaultLogKey, kDefaultLogIv, 32u << 20},
        {"", kDefaultLogKey, kDefaultLogIv, 32u << 20},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Apply reads it.
        std::ofstream(dir / "Config" / "Config.ini") << c.ini;
        LogSettings::Apply();
        log.Error("LogSettingsTest", "probe");
        std::string plain;
        ASSERT_TRUE(AesText::DecryptFromHex(LastLine(log.CurrentFilePath()), c.key, c.iv, plain)) << c.ini;
        EXPECT_NE(plain.find("probe"), std::string::npos);
        EXPECT_EQ(log.GetDayCap(), c.dayCap) << c.ini;
        EXPECT_EQ(VostrelBuilder::GetInstance().GetCallLoger().GetDayCap(), c.dayCap) << c.ini;
    }
    FileUtil::SetProgramDirOverride("");
    log.SetRootFolder((fs::temp_directory_path() / "vostrel_test_log").string());
    fs::remove_all(dir);
}

}  // namespace
