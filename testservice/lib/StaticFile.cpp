/*
 * Turns a requested name into a readable file in three independent steps: Resolve maps a relative
 * path to a full one inside a folder, Read loads it, and ContentType picks the media type from the
 * name. No state is kept. Read opens whatever path it is given, so a path that comes from a
 * request has to go through Resolve first.
 */
#include "StaticFile.h"

#include <strings.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testservice {

namespace fs = std::filesystem;

std::optional<std::string> StaticFile::Resolve(const std::string& folder, const std::string& relative) {
    if (folder.empty() || relative.empty() || relative.front() == '/' ||
        relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    const fs::path rel(relative);
    // Compared part by part, so "a/../b" is refused while a file called "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    // weakly_canonical accepts a path whose end does not exist; such a name is refused by the
    // is_regular_file check below.
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) {
        return std::nullopt;
    }
    // A symbolic link inside may still point out of the folder: compare the resolved paths.
    const std::string baseText = base.string() + "/";
    // The slash at the end of baseText matters: with base "/srv/www", the path "/srv/www2/a" does
    // not match "/srv/www/".
    if (full.string().rfind(baseText, 0) != 0 || !fs::is_regular_file(full, ec)) {
        return std::nullopt;
    }
    return full.string();
}

bool StaticFile::Read(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

std::string StaticFile::ContentType(const std::string& name) {
    struct Entry {
        const char* ext;
        const char* type;
    };
    static const Entry kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "application/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".xml", "text/xml; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".ini", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".bmp", "image/bmp"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".mp3", "audio/mpeg"},
        {".amr", "audio/amr"},
        {".wav", "audio/wav"},
        {".mp4", "video/mp4"},
        {".zip", "application/zip"},
    };
    // The last dot decides, in either letter case: "a.tar.ZIP" gives ".ZIP" and so
    // application/zip.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        const std::string ext = name.substr(dot);
        for (const auto& entry : kTypes) {
            if (strcasecmp(ext.c_str(), entry.ext) == 0) {
                return entry.type;
            }
        }
    }
    return "application/octet-stream";
}

}  // namespace testservice
