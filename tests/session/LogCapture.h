#pragma once
// Reads back what the main log wrote during a test: the log goes, unencrypted, to a temporary
// folder, and Lines() returns the lines written since the capture began.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "runtime/Loger.h"

class LogCapture {
public:
    LogCapture() {
        // One folder a process, removed at its end.
        static const struct Folder {
            std::filesystem::path path = MakeTempDir("vostrel_testlog_");
            ~Folder() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } folder;
        Loger& log = VLOGER;
        log.SetRootFolder(folder.path.string());
        log.SetEncrypt(false);
        log.SetLevel(0);
        m_path = log.CurrentFilePath();
        std::error_code ec;
        m_start = std::filesystem::exists(m_path, ec) ? std::filesystem::file_size(m_path, ec) : 0;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        std::ifstream in(VLOGER.CurrentFilePath(), std::ios::binary);
        if (VLOGER.CurrentFilePath() == m_path) in.seekg(static_cast<std::streamoff>(m_start));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Lines of that level ("Error", "Info", ...) whose category is `category` and whose message
    // contains `message`.
    int Count(const std::string& level, const std::string& category, const std::string& message = "") const {
        int n = 0;
        std::string head = "[" + level + "] " + category + " : ";
        for (const auto& line : Lines()) {
            size_t at = line.find(head);
            if (at != std::string::npos && line.find(message, at + head.size()) != std::string::npos) ++n;
        }
        return n;
    }
    bool Has(const std::string& level, const std::string& category, const std::string& message = "") const {
        return Count(level, category, message) > 0;
    }
    bool AnyLineContains(const std::string& text) const {
        for (const auto& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::string m_path;
    std::uintmax_t m_start = 0;
};
