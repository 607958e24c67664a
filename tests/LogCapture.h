#pragma once
// Reads back what the main log wrote during a test: the log goes, unencrypted, to a temporary
// folder, and Lines() returns the lines written since the capture began. When the last capture
// ends, the log's folder, level and encryption are as before.

#include <filesystem>
#include <fstream>
#include <map>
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
        if (Outer().depth++ == 0) {
            Outer().root = log.GetRootFolder();
            Outer().level = log.GetLevel();
        }
        log.SetRootFolder(folder.path.string());
        log.SetEncrypt(false);
        log.SetLevel(0);
        m_path = log.CurrentFilePath();
        std::error_code ec;
        m_start = std::filesystem::exists(m_path, ec) ? std::filesystem::file_size(m_path, ec) : 0;
        // The log opens its file in the folder on its next line, which may be one an earlier
        // capture wrote: the size of each is noted, so that only this capture's lines are read.
        for (auto it = std::filesystem::recursive_directory_iterator(folder.path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) m_sizes[it->path().lexically_normal().string()] = it->file_size(ec);
    }

    ~LogCapture() {
        // An enclosing capture still reads: only the outermost one puts the log back.
        if (--Outer().depth > 0) return;
        VLOGER.SetRootFolder(Outer().root);
        VLOGER.SetEncrypt(true);
        VLOGER.SetLevel(Outer().level);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const std::string path = VLOGER.CurrentFilePath();
        std::ifstream in(path, std::ios::binary);
        const auto noted = m_sizes.find(std::filesystem::path(path).lexically_normal().string());
        if (noted != m_sizes.end())
            in.seekg(static_cast<std::streamoff>(noted->second));
        else if (path == m_path)
            in.seekg(static_cast<std::streamoff>(m_start));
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
    // The lines that contain `text`.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& line : Lines())
            if (line.find(text) != std::string::npos) out.push_back(std::move(line));
        return out;
    }
    // What was written since the capture began, one line after another.
    std::string Text() const {
        std::string out;
        for (const auto& line : Lines()) out += line + '\n';
        return out;
    }
    bool Has(const std::string& text) const { return Text().find(text) != std::string::npos; }

private:
    // The captures alive and what the log was before the first of them.
    struct Saved {
        int depth = 0;
        std::string root;
        int level = 0;
    };
    static Saved& Outer() {
        static Saved saved;
        return saved;
    }
    std::string m_path;
    std::uintmax_t m_start = 0;
    std::map<std::string, std::uintmax_t> m_sizes;  // the capture folder's files as it began
};
