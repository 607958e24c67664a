#pragma once
// A program folder of its own for each test: settings and language packs are read from and
// written to it, the user's data folder (the secret store's key) is a folder beside it, and the
// settings singleton starts afresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/language/AppLanguage.h"
#include "LogCapture.h"
#include "runtime/Loger.h"

namespace configtest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A program folder and, beside it, a user's data folder (the secret store's key) of their own for
// the life of the object; the settings singleton starts afresh in them.
class ProgramFolderScope {
public:
    ProgramFolderScope() {
        std::string tmpl = (fs::temp_directory_path() / "vostrel_cfg_XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        dataHome = dir.string() + "-data";
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        FileUtil::SetProgramDirOverride(dir.string());
        AppConfigTestAccess::Reset();
    }
    ~ProgramFolderScope() {
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
        unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove_all(dataHome, ec);
    }
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

    fs::path dir;
    fs::path dataHome;
};

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scope = std::make_unique<ProgramFolderScope>();
        m_dir = m_scope->dir;
        m_dataHome = m_scope->dataHome;
        AppLanguage::GetInstance()->ReloadFromSettings();
    }
    void TearDown() override {
        m_scope.reset();
        AppLanguage::GetInstance()->ReloadFromSettings();
    }
    fs::path Path(const std::string& relative) const { return m_dir / relative; }
    std::string GlobalFile() const { return ReadBytes(Path("Config/Config.ini")); }

    std::unique_ptr<ProgramFolderScope> m_scope;
    fs::path m_dir;
    fs::path m_dataHome;
};

}  // namespace configtest
