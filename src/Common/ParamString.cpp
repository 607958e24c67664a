#include "Common/ParamString.h"

#include "Common/StringUtil.h"

namespace Quillmead::Util {

void ParamString::ReplaceParam(std::string& text, const std::string& placeholder, const std::string& value) {
    if (placeholder.empty()) return;
    text = StringUtil::ReplaceAll(text, placeholder, value);
}

std::string ParamString::FillParamsW(const std::string& tpl, const std::string& v0, const std::string& v1,
                                     const std::string& v2, const std::string& v3) {
    std::string text = tpl;
    const std::string* values[] = {&v0, &v1, &v2, &v3};
    for (int i = 0; i < 4; ++i) {
        if (values[i]->empty()) continue;
        ReplaceParam(text, "(" + std::to_string(i) + ")", *values[i]);
    }
    return text;
}

}  // namespace Quillmead::Util

bool IsNotBlank(const std::string& text) {
    return !StringUtil::Trim(text).empty();
}

bool IsValidId(const std::string& text) {
    std::string t = StringUtil::Trim(text);
    return !t.empty() && t != "0" && t != "-1";
}
