#pragma once
// The call-center page (page key 1037 of command 3048): a small page of pages/callcenter/ whose
// window.PcApi records the client's script calls, and the path it reports them to
// ("/callcenter/seen"), so that tests read what reached the page from the request log. The page
// also takes scripted page events from "/callcenter/next", one at a time: a scripted call rings,
// is answered from the ring card, hangs up and is wrapped up as a seat's call would be, or rings
// out unanswered.

#include <string>

#include "CommandTable.h"

namespace testservice {

class World;

class CallCenterCommands {
public:
    // Wraps the 3048 handler registered before it (its other page keys keep their pages).
    static void Register(CommandTable& table);

    // Queues a page event the page raises delayMs after it took it; the event "ring" rings a call of
    // the page's call type in param ("1" inbound, "4" outbound, "9" internal), its ring card shown.
    // A ring with a ring-out time (ms, > 0) that nobody connects by then ends unanswered, as a
    // service ends a call the seat does not take: the page hangs it up and shows "未接来电".
    static void QueueEvent(const std::string& event, const std::string& param, int delayMs,
                           int ringOutMs = 0);
    static void ClearEvents();
    // How long the page waits before it asks again when no event is queued (default 1000 ms).
    // With any shorter wait the stand-in holds an empty ask until an event is queued, at most a
    // quarter second, and the page asks again at once: a page out of sight runs its timers only
    // about once a second.
    static void SetIdleRetryMs(int ms);
    // How long the page's line takes from the seat's answer (sipLink) to the call's connection
    // and from a refusal (refuseLink) to its end (default 100 ms; 0: at once). Pages served
    // from then on carry it.
    static void SetLinkMs(int ms);

    // Gives every operator of the world the call-center feature and a seat (80NN, password
    // "cc-pass"); every document of the page then asks for the seat's login half a second after
    // it loaded (its first "/callcenter/next?first=1"), and `seconds` after the first step an
    // inbound call rings; unanswered, it ends after kScriptedRingOutMs.
    static void EnableScriptedCall(World& world, int seconds);
    static constexpr int kScriptedRingOutMs = 30000;
    // Every document of the page asks for the seat's login on its first ask, as with the
    // scripted call, without a call queued.
    static void AskForLoginOnLoad();
};

}  // namespace testservice
