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
#include "Common/language/AppLanguage.h"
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
        AppConfig::ResetForTest();
    }
    ~ProgramFolderScope() {
        AppConfig::ResetForTest();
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

// Sends the process log to plain files in a folder of its own for the life of the object.
class LogCapture {
public:
    LogCapture() {
        std::string tmpl = (fs::temp_directory_path() / "vostrel_log_XXXXXX").string();
        m_dir = ::mkdtemp(tmpl.data());
        m_oldRoot = VLOGER.GetRootFolder();
        m_oldLevel = VLOGER.GetLevel();
        VLOGER.SetRootFolder(m_dir.string());
        VLOGER.SetEncrypt(false);
        VLOGER.SetLevel(0);
    }
    ~LogCapture() {
        VLOGER.SetRootFolder(m_oldRoot);
        VLOGER.SetEncrypt(true);
        VLOGER.SetLevel(m_oldLevel);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::vector<std::string> Lines(const std::string& containing) const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(m_dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path());
            for (std::string l; std::getline(in, l);)
                if (l.find(containing) != std::string::npos) out.push_back(l);
        }
        return out;
    }

private:
    fs::path m_dir;
    std::string m_oldRoot;
    int m_oldLevel = 0;
};

}  // namespace configtest
