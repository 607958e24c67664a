#pragma once
// Reads outside JSON. The reader throws when a text nests deeper than its limit; such a text is
// refused like any other bad one instead of ending the program.

#include <json/json.h>

#include <exception>
#include <string>
#include <string_view>

inline bool ReadJson(Json::CharReader& reader, std::string_view text, Json::Value& root,
                     std::string& errors) {
    try {
        return reader.parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
        return false;
    }
}

// An integral value's decimal text, whichever its sign. JsonCpp keeps a literal above the signed
// 64-bit range as unsigned, and asInt64 throws for it.
inline std::string JsonIntegerText(const Json::Value& v) {
    if (v.isInt64()) return std::to_string(v.asInt64());
    if (v.isUInt64()) return std::to_string(v.asUInt64());
    return "";
}
