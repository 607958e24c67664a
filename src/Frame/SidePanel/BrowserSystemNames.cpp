/*
 * Turns a browser or system name into an icon index by looking for known keys inside the
 * lower-cased name, and lists the icon pictures in the order of those indexes. The maps are walked
 * in the alphabetical order of their keys and the first key found wins, whatever its number. The
 * tables and lists are built on first use and then shared by reference.
 */
#include "Frame/SidePanel/BrowserSystemNames.h"

#include "Common/StringUtil.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

// The values are positions in BrowserIconPictures, so changing one moves its icon. Each must stay
// below kBrowserIconCount, as the list is filled without a range check.
const std::map<std::string, int>& BrowserNameTable() {
    static const std::map<std::string, int> table = {
        {"2345", 1},       {"360", 0},       {"360ee", 26},    {"8848", 27},     {"android", 28},
        {"baidu", 23},     {"baidu_pc", 14}, {"cheer", 29},    {"chrome", 16},   {"chuizi", 30},
        {"coolnovo", 15},  {"dolphin", 17},  {"edge", 31},     {"firefox", 2},   {"green", 3},
        {"honor", 32},     {"htc", 33},      {"ie", 4},        {"jinli", 35},    {"konqueror", 5},
        {"lenovo", 36},    {"lg", 37},       {"liebao", 18},   {"maxthon", 13},  {"meizu", 38},
        {"mini", 39},      {"myie", 40},     {"netcaptor", 6}, {"netscape", 41}, {"nubia", 42},
        {"oneplus", 43},   {"opera", 7},     {"oppo", 44},     {"other", 19},    {"qingning", 45},
        {"qq", 8},         {"quark", 46},    {"ruiying", 20},  {"safari", 9},    {"samsung", 47},
        {"seamonkey", 10}, {"sougou", 24},   {"theworld", 21}, {"tollis", 34},   {"tt", 12},
        {"uc", 22},        {"vivo", 48},     {"wechat", 49},   {"weimi", 50},    {"xiaomi", 51},
    };
    return table;
}

// Keys may share a value, as "ios" and "iphone" do. The values are positions in
// SystemIconPictures.
const std::map<std::string, int>& SystemNameTable() {
    static const std::map<std::string, int> table = {
        {"android", 5}, {"blackberry", 6}, {"ios", 1},    {"iphone", 1}, {"linux", 2},   {"mac", 3},
        {"palm", 7},    {"symbian", 8},    {"ubuntu", 4}, {"unix", 9},   {"windows", 0},
    };
    return table;
}

int GetBrowserIndexByName(const std::string& name) {
    TRACE_IN();
    const std::string lower = StringUtil::LowerCase(name);
    for (const auto& [key, value] : BrowserNameTable()) {
        // "360" sorts before "360ee" and is part of it, so it must step aside for the longer key:
        // "360SE" gives 0, while "360EE" is passed over here and gives 26 on the next key.
        if (key == "360") {
            if (lower.find("360") != std::string::npos && lower.find("360ee") == std::string::npos) {
                TRACE_OUT(std::to_string(value));
                return value;
            }
            continue;
        }
        if (lower.find(key) != std::string::npos) {
            TRACE_OUT(std::to_string(value));
            return value;
        }
    }
    TRACE_OUT(std::to_string(kBrowserOther));
    // An empty name contains no key and ends here too.
    return kBrowserOther;
}

// "Linux; Android" gives 5 and not 2, because "android" is tried before "linux".
int GetSystemIndexByName(const std::string& name) {
    TRACE_IN();
    const std::string lower = StringUtil::LowerCase(name);
    for (const auto& [key, value] : SystemNameTable()) {
        if (lower.find(key) != std::string::npos) {
            TRACE_OUT(std::to_string(value));
            return value;
        }
    }
    TRACE_OUT(std::to_string(kSystemNone));
    return kSystemNone;
}

const std::vector<std::string>& BrowserIconPictures() {
    // Position n shows the browser whose key has the value n; 11 and 25 are kept for their places.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v(kBrowserIconCount);
        for (const auto& [key, value] : BrowserNameTable()) v[value] = "browser-" + key;
        // These three lines must follow the loop: the first replaces the name the loop gave to 29,
        // the others fill places that no key has and that would stay empty.
        v[29] = "browser-qingning2";
        v[11] = "browser-edge";
        v[25] = "browser-taobao";
        return v;
    }();
    return names;
}

const std::vector<std::string>& SystemIconPictures() {
    // The order must match the values of SystemNameTable: "windows" is 0 and "unix" is 9. No key
    // leads to the last two places.
    static const std::vector<std::string> names = {
        "system-win",     "system-ios",     "system-linux",      "system-mac",
        "system-ubuntu",  "system-android", "system-blackberry", "system-palm",
        "system-symbian", "system-unix",    "system-iphone",     "system-unknown",
    };
    return names;
}

}  // namespace Quillmead::Vostrel
