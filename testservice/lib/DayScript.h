#pragma once
// An operator's working day as the stand-in plays it: visitors of the site and of two
// instant-messaging channels (WeChat and LINE) arrive and wait, a colleague writes, the chatting
// visitor answers. The steps are played one at a time by the test (`Next`, `PlayUntil`), so the
// day needs no clock: each step happens when the operator's side is ready for it.

#include <string>
#include <vector>

#include "WorldScript.h"

namespace testservice {

class World;

class DayScript {
public:
    // The day's visitors and colleague.
    static constexpr const char* kSiteVisitor = "day-anna";  // waits first, chats with the operator
    static constexpr const char* kSecondVisitor = "day-li";  // waits on the site
    static constexpr const char* kBrowsingVisitor = "day-tom";
    static constexpr const char* kWeChatVisitor = "day-wx";
    static constexpr const char* kLineVisitor = "day-line";
    static constexpr const char* kBubbleVisitor = "day-eva";    // waits last; the bubble opens her
    static constexpr const char* kLeavingVisitor = "day-rita";  // leaves a chat and comes back
    static constexpr const char* kLateVisitor = "day-ben";      // chats and leaves after a refresh
    static constexpr const char* kColleague = "op-bob";
    // What the WeChat visitor asks once her chat is the operator's.
    static constexpr const char* kWeChatQuestion = "Do you ship the blue mug to Shanghai?";
    // The word the day's text correction marks, and its suggestion.
    static constexpr const char* kMisspelt = "recieve";
    static constexpr const char* kCorrected = "receive";
    // The stand-in's paths of the picture and the file the site visitor sends.
    static constexpr const char* kVisitorPicture = "/media/day-parcel-label.png";
    static constexpr const char* kVisitorFile = "/media/day-receipt-1042.txt";
    // The operator's call-center seat.
    static constexpr const char* kSeat = "8001";

    // Puts the day's visitors and steps into the world's script (without repeat) and lets the
    // chatting visitors answer what the operator sends.
    static void Install(World& world);
    // The steps, in order; each has a mark (its `text` for say/colleague steps, or
    // "<action> <visitor>") that `PlayUntil` looks for.
    static std::vector<ScriptStep> Steps();
    // Plays the steps up to and with the first whose action and visitor (or text) match;
    // false when the script ended first.
    static bool PlayUntil(World& world, const std::string& action, const std::string& visitorOrText);
};

}  // namespace testservice
