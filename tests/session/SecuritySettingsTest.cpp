#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "TempDir.h"
#include "session/LoginFieldCipher.h"
#include "session/LoginSettings.h"
#include "session/SecuritySettings.h"

namespace fs = std::filesystem;
using namespace Quillmead::Vostrel;

TEST(SecuritySettings, LoginSecretsComeFromTheGlobalFileWithBuiltInDefaults) {
    fs::path dir = MakeTempDir("vostrel_secset_");
    fs::create_directories(dir / "Config");
    FileUtil::SetProgramDirOverride(dir.string());

    // An encrypted field made under a configured key decrypts only once that key is applied.
    std::ofstream(dir / "Config" / "Config.ini") << "[Security]\nLoginSalt=salt-from-settings\nLoginFieldKey="
                                                    "0123456789abcdef\nLoginFieldIV=fedcba9876543210\n";
    SecuritySettings::Apply();
    EXPECT_EQ(LoginSettings::Get().loginSalt, "salt-from-settings");
    const std::string field = LoginFieldCipher::Encrypt("call-center-pw");
    LoginFieldCipher::ResetKey();
    EXPECT_NE(LoginFieldCipher::Decrypt(field), "call-center-pw");
    SecuritySettings::Apply();
    EXPECT_EQ(LoginFieldCipher::Decrypt(field), "call-center-pw");

    // Missing or unusable values give the built-in ones.
    std::ofstream(dir / "Config" / "Config.ini") << "[Security]\nLoginFieldKey=short\n";
    SecuritySettings::Apply();
    EXPECT_EQ(LoginSettings::Get().loginSalt, kDefaultLoginSalt);
    LoginFieldCipher::ResetKey();
    const std::string builtIn = LoginFieldCipher::Encrypt("x");
    SecuritySettings::Apply();
    EXPECT_EQ(LoginFieldCipher::Decrypt(builtIn), "x");

    LoginSettings::Reset();
    LoginFieldCipher::ResetKey();
    FileUtil::SetProgramDirOverride("");
    fs::remove_all(dir);
}
