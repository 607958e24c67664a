#pragma once
// [Font]: chat font and transcript layout of the operator's own file.

#include <string>

#include "Common/config/TBaseConfig.h"

class FontConfig : public TBaseConfig {
public:
    FontConfig();

    std::string FontStyle = kDefaultFontStyle;
    bool IsDefault = false;
    int iFacade = 1;          // transcript layout of the chat pages
    int iOperatorFacade = 1;  // the same for operator chats
    // The values as last loaded, for telling whether the operator changed them.
    std::string LoadedFontStyle = kDefaultFontStyle;
    int LoadediFacade = 1;

    bool IsFontChanged() const { return FontStyle != LoadedFontStyle; }
    bool IsFacadeChanged() const { return iFacade != LoadediFacade; }

    static constexpr const char* kDefaultFontStyle = "Charset=134,Color=0x454545,Name=微软雅黑,Height=-13";

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
};
