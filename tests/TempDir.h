#pragma once
// A new, empty folder under the system's temporary folder. Names built from the process id are
// not enough: ids come back, and a folder left by an earlier process would hand its files on.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

inline std::filesystem::path MakeTempDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for " + stem);
    return pattern;
}
