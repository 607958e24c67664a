#pragma once
// Numbered placeholders "(0)" to "(3)" in language and server texts, and the id tests of values
// received from the service.

#include <cstdint>
#include <string>
#include <utility>

namespace Quillmead::Util {

class ParamString {
public:
    // Replaces every occurrence of `placeholder` in `text`, left to right, case exact; what was
    // inserted is not searched again. An empty placeholder changes nothing.
    static void ReplaceParam(std::string& text, const std::string& placeholder, const std::string& value);
    // "(0)" .. "(3)" replaced by the values in this order; an empty value leaves its placeholder.
    // A value that brings in a later placeholder has it replaced by the later step.
    static std::string FillParamsW(const std::string& tpl, const std::string& v0 = {},
                                   const std::string& v1 = {}, const std::string& v2 = {},
                                   const std::string& v3 = {});
    static std::string FillParams(const std::string& tpl, const std::string& v0 = {},
                                  const std::string& v1 = {}, const std::string& v2 = {},
                                  const std::string& v3 = {}) {
        return FillParamsW(tpl, v0, v1, v2, v3);
    }
};

}  // namespace Quillmead::Util

// True when the text is not empty after trimming characters up to code 32.
bool IsNotBlank(const std::string& text);
// True when the trimmed text is neither "", "0" nor "-1".
bool IsValidId(const std::string& text);

// Order of (kind, id) keys: kind first, then the id text.
struct IdTextLess {
    bool operator()(const std::pair<int32_t, std::string>& a,
                    const std::pair<int32_t, std::string>& b) const {
        if (a.first != b.first) return a.first < b.first;
        return a.second < b.second;
    }
};
