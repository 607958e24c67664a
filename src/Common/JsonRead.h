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
