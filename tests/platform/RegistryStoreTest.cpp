#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ini/RegistryStore.h"

namespace fs = std::filesystem;

namespace {

struct StoreDir {
    fs::path path;
    StoreDir() {
        std::string tmpl = (fs::temp_directory_path() / "vostrel_reg_XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~StoreDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const char* kRun = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST(RegistryStore, ValuesPersistAtOnceAndPathsIgnoreCase) {
    StoreDir dir;
    std::string file = (dir.path / "registry.ini").string();
    {
        RegistryStore reg(file);
        EXPECT_FALSE(reg.OpenKey(kRun, false));
        ASSERT_TRUE(reg.OpenKey(kRun, true));
        EXPECT_TRUE(reg.WriteString("Vostrel", "\"/opt/vostrel/Vostrel\""));
        EXPECT_TRUE(reg.WriteInteger("Count", 3));
    }
    RegistryStore reg(file);
    ASSERT_TRUE(reg.OpenKey("\\software\\MICROSOFT\\windows\\currentversion\\run", false));
    EXPECT_EQ(reg.ReadString("vostrel"), "\"/opt/vostrel/Vostrel\"");
    EXPECT_EQ(reg.ReadInteger("COUNT"), 3);
    EXPECT_EQ(reg.ReadInteger("Vostrel", -1), -1);  // not a number
    EXPECT_TRUE(reg.DeleteValue("Vostrel"));
    EXPECT_FALSE(reg.ValueExists("Vostrel"));
    EXPECT_FALSE(reg.DeleteValue("Vostrel"));
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string>{"Count"});
}

TEST(RegistryStore, RelativeKeysSubKeysAndDelete) {
    StoreDir dir;
    RegistryStore reg((dir.path / "registry.ini").string());
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vostrel", true));
    ASSERT_TRUE(reg.OpenKey("Proxy", true));  // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "HKEY_CURRENT_USER\\Software\\Vostrel\\Proxy");
    reg.WriteBool("ProxyEnable", true);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vostrel\\Browser\\", true));
    reg.WriteString("Default", "firefox");

    ASSERT_TRUE(reg.OpenKey("\\Software", false));  // exists through its sub-keys
    EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"Vostrel"});
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vostrel", false));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"Proxy", "Browser"}));

    EXPECT_TRUE(reg.DeleteKey("\\Software\\Vostrel"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Vostrel\\Proxy"));
    EXPECT_FALSE(reg.WriteString("x", "y"));  // the open key went with it
}

TEST(RegistryStore, TwoStoresOnOneFileDoNotUndoEachOther) {
    StoreDir dir;
    std::string file = (dir.path / "registry.ini").string();
    RegistryStore a(file), b(file);
    ASSERT_TRUE(a.OpenKey("\\K", true));
    ASSERT_TRUE(b.OpenKey("\\K", true));
    a.WriteString("fromA", "1");
    b.WriteString("fromB", "2");
    RegistryStore c(file);
    ASSERT_TRUE(c.OpenKey("\\K", false));
    EXPECT_EQ(c.ReadString("fromA"), "1");
    EXPECT_EQ(c.ReadString("fromB"), "2");
}

}  // namespace
