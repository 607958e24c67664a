#pragma once
// A program folder of its own with the shipped language packs, so that a test can load any pack
// and what the windows save stays out of the sources. At the end the language the test found
// comes back as the plain program folder has it: a pack left loaded would change later tests'
// texts.

#include <filesystem>
#include <string>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "TempDir.h"

struct PackFolder {
    std::filesystem::path folder = MakeTempDir("packs");
    std::string language = AppLanguage::GetInstance()->GetLanguage();
    PackFolder() {
        std::filesystem::create_directory_symlink(std::filesystem::path(VOSTREL_SOURCE_DIR) / "data/Language",
                                                  folder / "Language");
        FileUtil::SetProgramDirOverride(folder.string());
    }
    ~PackFolder() {
        FileUtil::SetProgramDirOverride("");
        AppLanguage::GetInstance()->LoadLanguage(language);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;
};
