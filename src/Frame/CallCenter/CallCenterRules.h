#pragma once
// The call-center pane's readings of what its page sends and the texts it hands back, kept free
// of widgets and the web engine so that the fuzz tree builds them: the parameter of a page event,
// the page's call types, the privileges object, the pause-voice-record id and the masked form
// of a customer's number for log lines.

#include <json/value.h>

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

// The parameter of a page event read once as a JSON object. A member reads as its text: a
// string's content, a number's literal, "true"/"false"; null, arrays, objects and missing
// members read as "". A parameter that is empty, too long, not JSON or not an object has no
// members at all (IsObject false).
class CallCenterEventParam {
public:
    static constexpr std::size_t kMaxSize = 256 * 1024;

    explicit CallCenterEventParam(const std::string& text);
    bool IsObject() const { return m_object; }
    std::string Member(const char* name) const;
    // A flag member: set only by exactly "1".
    bool Flag(const char* name) const { return Member(name) == "1"; }

private:
    Json::Value m_root;
    bool m_object = false;
};

// The pane's call type of the page's "callType": "1" inbound (0), "4" outbound (1), "9"
// internal (2), "5" (3); -1 for any other text, which leaves the current call type alone.
int CallTypeOfPage(const std::string& pageCallType);

// The page's hang-up type as a decimal number; false (and `out` unchanged) for anything else.
bool ParseHangUpType(const std::string& text, int& out);

// The ten call-center privileges handed to the page as hints; the service decides.
struct CallCenterPrivileges {
    bool canCall = false;
    bool canChat = false;
    bool canCallAddBlackList = false;
    bool canCallTask = false;
    bool canCallCollaborate = false;
    bool canPushSatisfactionSurvey = false;
    bool canViewSensitive = false;
    bool canViewWaitForWorkOrder = false;
    bool showWorkOrder = false;
    bool canVoiceToText = false;
};
// The page's object literal (unquoted keys, the page's own spacing).
std::string CallCenterPrivilegesText(const CallCenterPrivileges& p);

// The page's pause-voice-record id: local date and time "yyyymmddhhnnss" and the random number
// 1..999 in three digits, 17 characters.
std::string PauseVoiceRecordId(int year, int month, int day, int hour, int minute, int second, int random);

// A customer's number as a log line may show it: all but the last four characters masked.
std::string MaskedCallNumber(const std::string& number);

}  // namespace Quillmead::Vostrel
