#pragma once
// Sends the main log to a plain-text file in a temporary folder for the life of the object, so a
// test can assert on the lines a function wrote.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "runtime/Loger.h"

class LogCapture {
public:
    LogCapture() {
        m_dir = MakeTempDir("vostrel_common_log_");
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
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Text() const {
        std::string all;
        for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            all += ss.str();
        }
        return all;
    }
    bool Has(const std::string& part) const { return Text().find(part) != std::string::npos; }

private:
    std::filesystem::path m_dir;
    std::string m_oldRoot;
    int m_oldLevel;
};
