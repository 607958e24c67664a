#pragma once
// A program folder of its own with the shipped language packs, so that a test can load any pack
// and what the windows save stays out of the sources; the Chinese pack comes back at the end.

#include <filesystem>
#include <string>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "TempDir.h"

struct PackFolder {
    std::filesystem::path folder = MakeTempDir("packs");
    PackFolder() {
        std::filesystem::create_directory_symlink(std::filesystem::path(VOSTREL_SOURCE_DIR) / "data/Language",
                                                  folder / "Language");
        FileUtil::SetProgramDirOverride(folder.string());
    }
    ~PackFolder() {
        AppLanguage::GetInstance()->LoadLanguage("zh");
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;
};
