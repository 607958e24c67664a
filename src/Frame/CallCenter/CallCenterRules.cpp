/*
 * Turns texts from the call-center page into values the pane can use, and pane values into texts
 * for the page and the log. Input that cannot be read yields an empty text, -1 or false instead of
 * an exception, so callers have to test the result. Apart from the parsed event object, nothing is
 * kept between calls.
 */
#include "Frame/CallCenter/CallCenterRules.h"

#include <charconv>
#include <cstdio>

#include "Common/PageJson.h"

namespace Quillmead::Vostrel {

CallCenterEventParam::CallCenterEventParam(const std::string& text) {
    // The size is checked before parsing, so an oversized parameter costs no parse. m_object stays
    // false on each early return, and Member then answers "" for any name.
    if (text.empty() || text.size() > kMaxSize) return;
    Json::Value root;
    if (!PageJson::Parse(text, &root) || !root.isObject()) return;
    m_root = std::move(root);
    m_object = true;
}

std::string CallCenterEventParam::Member(const char* name) const {
    if (!m_object || !name) return {};
    // This lookup returns a null pointer for a missing member and adds nothing to the object.
    const Json::Value* value = m_root.find(name, name + std::char_traits<char>::length(name));
    if (!value) return {};
    switch (value->type()) {
        case Json::stringValue:
            return value->asString();
        case Json::booleanValue:
            return value->asBool() ? "true" : "false";
        case Json::intValue:
            return std::to_string(value->asLargestInt());
        case Json::uintValue:
            return std::to_string(value->asLargestUInt());
        case Json::realValue: {
            const double d = value->asDouble();
            char buffer[64];
            // Seventeen significant digits are enough to read the same double back.
            std::snprintf(buffer, sizeof buffer, "%.17g", d);
            return buffer;
        }
        default:
            return {};
    }
}

int CallTypeOfPage(const std::string& pageCallType) {
    if (pageCallType == "1") return 0;
    if (pageCallType == "4") return 1;
    if (pageCallType == "9") return 2;
    if (pageCallType == "5") return 3;
    return -1;
}

bool ParseHangUpType(const std::string& text, int& out) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text has to be used up: "12" and "-3" pass, while "12a", " 12" and "+3" fail and
    // leave out as it was.
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

std::string CallCenterPrivilegesText(const CallCenterPrivileges& p) {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "{canCall: %d, canChat: %d, canCallAddBlackList: %d, canCallTask: %d, canCallCollaborate: %d, "
        "\t\t\tcanPushSatisfactionSurvey : %d, canViewSensitive: %d, canViewWaitForWorkOrder: %d, "
        "showWorkOrder: %d, canVoiceToText: %d}",
        p.canCall, p.canChat, p.canCallAddBlackList, p.canCallTask, p.canCallCollaborate,
        p.canPushSatisfactionSurvey, p.canViewSensitive, p.canViewWaitForWorkOrder, p.showWorkOrder,
        p.canVoiceToText);
    return text;
}

std::string PauseVoiceRecordId(int year, int month, int day, int hour, int minute, int second, int random) {
    // A random number out of range becomes 1. It is padded to three digits, so 7 ends the id as
    // "007".
    if (random < 1 || random > 999) random = 1;
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", year % 10000, month % 100, day % 100,
                  hour % 100, minute % 100, second % 100, random);
    return text;
}

std::string MaskedCallNumber(const std::string& number) {
    const std::size_t keep = 4;
    // A number of four bytes or fewer is masked whole, since keeping its tail would show all of
    // it.
    if (number.size() <= keep) return std::string(number.size(), '*');
    std::string out(number.size() - keep, '*');
    // The kept tail starts on a character boundary.
    std::size_t start = number.size() - keep;
    while (start < number.size() && (static_cast<unsigned char>(number[start]) & 0xC0) == 0x80) ++start;
    // Skipping continuation bytes can move start forward, so the mask grows to cover them. For
    // plain digits nothing moves: "5550001234" becomes "******1234".
    out.resize(start, '*');
    return out + number.substr(start);
}

}  // namespace Quillmead::Vostrel
