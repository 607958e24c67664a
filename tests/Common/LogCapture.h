#pragma once
// Sends the main log to a plain-text file in a temporary folder for the life of the object, so a
// test can assert on the lines a function wrote.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/Loger.h"

class LogCapture {
public:
    LogCapture() {
        m_dir = std::filesystem::temp_directory_path() /
                ("vostrel_common_log_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
        std::filesystem::create_directories(m_dir);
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
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path m_dir;
    std::string m_oldRoot;
    int m_oldLevel;
};
