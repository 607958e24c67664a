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

std::string LastLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(LogSettings, CipherComesFromTheGlobalSettingsWithBuiltInDefault) {
    fs::path dir = MakeTempDir("vostrel_logset_");
    fs::create_directories(dir / "Config");
    FileUtil::SetProgramDirOverride(dir.string());
    Loger& log = VostrelBuilder::GetInstance().GetLoger();
    log.SetRootFolder((dir / "log").string());

    struct Case {
        const char* ini;
        std::string key, iv;
    } cases[] = {
        {"[Security]\nLogKey=abcdefghijklmnop\nLogIV=ponmlkjihgfedcba\n", "abcdefghijklmnop",
         "ponmlkjihgfedcba"},
        {"[Security]\nLogKey=short\n", kDefaultLogKey, kDefaultLogIv},
        {"", kDefaultLogKey, kDefaultLogIv},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "Config" / "Config.ini") << c.ini;
        LogSettings::Apply();
        log.Error("LogSettingsTest", "probe");
        std::string plain;
        ASSERT_TRUE(AesText::DecryptFromHex(LastLine(log.CurrentFilePath()), c.key, c.iv, plain)) << c.ini;
        EXPECT_NE(plain.find("probe"), std::string::npos);
    }
    FileUtil::SetProgramDirOverride("");
    log.SetRootFolder((fs::temp_directory_path() / "vostrel_test_log").string());
    fs::remove_all(dir);
}

}  // namespace
