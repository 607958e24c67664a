/*
 * Tests whether a short text has one of a fixed set of forms and empties it when it has not.
 * Checked and OneOf take a value about to be written: both let an empty one through, and both log
 * through Dropped before they return an empty text instead. Matches picks the test for a Form, and
 * several tests look bytes up in kByteClasses, a table filled at compile time.
 */
#include "model/RecordField.h"

#include <array>
#include <cstdint>

#include "Common/HtmlSanitizer.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::RecordField {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

template <class Pred>
bool All(std::string_view v, Pred pred) {
    for (char c : v)
        if (!pred(c)) return false;
    return true;
}

// A byte's classes, one bit each: a record has a dozen checked members, each checked byte by byte.
enum : uint8_t { kIdByte = 1, kDateTimeByte = 2, kWordByte = 4, kHexByte = 8 };

constexpr std::array<uint8_t, 256> MakeByteClasses() {
    std::array<uint8_t, 256> t{};
    // An int counter, because a uint8_t one would wrap from 255 to 0 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        uint8_t bits = 0;
        // The literal's closing zero is not part of the view, so byte 0 does not match here; bytes
        // from 128 up match nothing either, as the listed characters are ASCII.
        if (letter || digit ||
            std::string_view("-_.:@+/=#|~{}").find(static_cast<char>(c)) != std::string_view::npos)
            bits |= kIdByte;
        if (digit || std::string_view("-/.: TZ+").find(static_cast<char>(c)) != std::string_view::npos)
            bits |= kDateTimeByte;
        if (letter || digit || c == '-' || c == '_' || c == '.') bits |= kWordByte;
        if (digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) bits |= kHexByte;
        t[static_cast<size_t>(c)] = bits;
    }
    return t;
}
constexpr std::array<uint8_t, 256> kByteClasses = MakeByteClasses();

// The cast to unsigned char keeps the index within 0 to 255 where char is signed. An empty text
// passes, so callers that need content test for it themselves.
bool AllOf(std::string_view v, uint8_t bit) {
    for (char c : v)
        if (!(kByteClasses[static_cast<unsigned char>(c)] & bit)) return false;
    return true;
}

bool IsId(std::string_view v) {
    return !v.empty() && v.size() <= 256 && AllOf(v, kIdByte);
}

bool IsInteger(std::string_view v) {
    // The sign goes before the length is taken: "-" alone fails, and 19 digits pass with or
    // without it.
    if (!v.empty() && v.front() == '-') v.remove_prefix(1);
    return !v.empty() && v.size() <= 19 && All(v, IsDigit);
}

// "2026-01-01 10:00:00", "2026/1/1", "10:00", "2026-01-01T10:00:00.123+08:00", ...: a digit first
// and only the characters dates and times are written with.
bool IsDateTime(std::string_view v) {
    if (v.empty() || v.size() > 40 || !IsDigit(v.front())) return false;
    return AllOf(v, kDateTimeByte);
}

bool IsColourFunction(std::string_view v) {
    const size_t open = v.find('(');
    // An empty text ends here at the missing "(", before back() would read it.
    if (open == std::string_view::npos || v.back() != ')') return false;
    const std::string_view name = v.substr(0, open);
    if (name != "rgb" && name != "rgba" && name != "hsl" && name != "hsla") return false;
    // For "rgb(1,2,3)" open is 3 and the size 10, so 5 characters from index 4 are the arguments.
    // The length cannot fall below zero, since "(" and ")" are two different characters of v.
    const std::string_view args = v.substr(open + 1, v.size() - open - 2);
    return All(args, [](char c) {
        return IsDigit(c) || std::string_view(".,%/ +-deg").find(c) != std::string_view::npos;
    });
}

bool IsCssColour(std::string_view v) {
    if (v.empty() || v.size() > 64) return false;
    // The "#" is taken off for the hex test only: "#12345" has five hex digits, fits no length,
    // and then fails the tests below because v still begins with "#".
    const std::string_view hex = v.front() == '#' ? v.substr(1) : v;
    const size_t n = hex.size();
    if ((n == 3 || n == 4 || n == 6 || n == 8) && AllOf(hex, kHexByte)) return true;
    if (v.size() <= 10 && All(v, IsDigit)) return true;  // a Windows colour value
    if (v.size() <= 32 && All(v, IsLetter)) return true;
    return IsColourFunction(v);
}

bool IsWord(std::string_view v) {
    if (v.empty() || v.size() > 64) return false;
    return AllOf(v, kWordByte);
}

const char* FormName(Form form) {
    switch (form) {
        case Form::Id:
            return "an id";
        case Form::ElementId:
            return "an element id";
        case Form::Integer:
            return "an integer";
        case Form::TimeStamp:
            return "a time stamp";
        case Form::CssColour:
            return "a colour";
        case Form::Word:
            return "a kind word";
    }
    return "its form";
}

void Dropped(const char* member, const char* form, size_t bytes) {
    LOG_WARN("RecordField", std::string("abnormal return: chat record member \"") + member + "\" is not " +
                                form + ", written empty (" + std::to_string(bytes) + " bytes dropped)");
}

}  // namespace

bool Matches(std::string_view value, Form form) {
    switch (form) {
        case Form::Id:
            return IsId(value);
        case Form::ElementId:
            return HtmlSanitizer::IsSafeIdValue(value);
        case Form::Integer:
            return IsInteger(value);
        case Form::TimeStamp:
            // A negative Unix time passes only as an integer, because IsDateTime wants a digit
            // first.
            return IsInteger(value) || IsDateTime(value);
        case Form::CssColour:
            return IsCssColour(value);
        case Form::Word:
            return IsWord(value);
    }
    return false;
}

std::string Checked(const char* member, const std::string& value, Form form) {
    // Empty is settled before Matches, which would refuse it for forms such as Id and Word.
    if (value.empty() || Matches(value, form)) return value;
    Dropped(member, FormName(form), value.size());
    return std::string();
}

std::string OneOf(const char* member, const std::string& value,
                  std::initializer_list<std::string_view> allowed) {
    if (value.empty()) return value;
    for (std::string_view a : allowed)
        if (value == a) return value;
    Dropped(member, "one of its kinds", value.size());
    return std::string();
}

}  // namespace Quillmead::Vostrel::RecordField
