/*
 * Looks up values in a request's stored name and value pairs, and splits query text into such
 * pairs. The lookups scan in order and return the first match, except Params, which gathers them
 * all. An absent name gives an empty string, so HasParam is needed to tell it from an empty value.
 */
#include "RecordedRequest.h"

#include <strings.h>

#include "LoginHash.h"

namespace testservice {

std::string RecordedRequest::Param(const std::string& name) const {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

std::vector<std::string> RecordedRequest::Params(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : query) {
        if (key == name) {
            out.push_back(value);
        }
    }
    return out;
}

bool RecordedRequest::HasParam(const std::string& name) const {
    for (const auto& entry : query) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

std::string RecordedRequest::Form(const std::string& name) const {
    for (const auto& [key, value] : form) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

// Walks the Cookie header item by item: for "a=1; b=x=y", asking for "b" skips the first item,
// drops the space before the second and returns "x=y". Names are compared with case, unlike header
// names.
std::string RecordedRequest::Cookie(const std::string& name) const {
    const std::string cookies = Header("Cookie");
    size_t pos = 0;
    while (pos < cookies.size()) {
        size_t end = cookies.find(';', pos);
        if (end == std::string::npos) {
            end = cookies.size();
        }
        std::string item = cookies.substr(pos, end - pos);
        const size_t first = item.find_first_not_of(' ');
        // An item of nothing but spaces has no first character to cut from and becomes empty,
        // since substr would throw on npos.
        item = first == std::string::npos ? std::string() : item.substr(first);
        const size_t eq = item.find('=');
        // Items without "=" are passed over, so they can't match a name.
        if (eq != std::string::npos && item.substr(0, eq) == name) {
            return item.substr(eq + 1);
        }
        // After the last item this lies beyond the end, which stops the loop.
        pos = end + 1;
    }
    return {};
}

// Splitting comes before decoding, so an encoded separator stays inside its value: "a=1%262" gives
// one pair, "a" with "1&2".
RecordedRequest::Pairs ParseQueryText(const std::string& text) {
    RecordedRequest::Pairs out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('&', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string item = text.substr(pos, end - pos);
        if (!item.empty()) {
            // Split at the first "=" only: Base64 values such as the hash code end in "==".
            const size_t eq = item.find('=');
            if (eq == std::string::npos) {
                out.emplace_back(LoginHash::UrlDecode(item), std::string());
            } else {
                out.emplace_back(LoginHash::UrlDecode(item.substr(0, eq)),
                                 LoginHash::UrlDecode(item.substr(eq + 1)));
            }
        }
        pos = end + 1;
    }
    return out;
}

}  // namespace testservice
