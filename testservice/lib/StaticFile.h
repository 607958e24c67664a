#pragma once
// Files served from a folder: the request names a path below the folder, and nothing outside
// it (no "..", no absolute path, no link leading out) is ever read.

#include <optional>
#include <string>

namespace testservice {

class StaticFile {
public:
    // The file's full path when relative names a regular file inside folder.
    static std::optional<std::string> Resolve(const std::string& folder, const std::string& relative);
    static bool Read(const std::string& path, std::string& content);
    static std::string ContentType(const std::string& name);
};

}  // namespace testservice
