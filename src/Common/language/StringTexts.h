#pragma once
// The shared texts of the language section "String": every id the program asks for there, with
// its built-in Chinese default. Callers still pass their own default to AppLanguage::GetText;
// this table is what the built-in pack (Language/zh.ini) is generated from and what
// AppLanguage::GetStringText falls back to.

#include <string>
#include <vector>

#include "Common/language/TextRegistry.h"

namespace StringTexts {

struct Entry {
    int id;
    const char* text;
    TextForm form = TextForm::Plain;
};

// Ascending by id.
const std::vector<Entry>& All();
// The built-in default of an id; nullptr for an id the table does not know.
const char* Find(int id);

// Ids with a meaning of their own in code.
constexpr int kAvailableGridColumns = 10000;  // every visitor-list column, "caption=width" list
constexpr int kDefaultGridColumns = 10001;    // the columns shown by default
constexpr int kNoticeCaption = 10044;         // "Vostrel通知"
constexpr int kVisitorIdCaption = 10108;      // "访客ID"
constexpr int kUiFontName = 10174;            // "微软雅黑"

}  // namespace StringTexts
