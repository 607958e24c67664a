#pragma once
// The scripted life of the world: a list of visitor steps played one tick at a time by the
// program's ticker, or one step at a time by a test. With repeat on, the script starts over
// with fresh visitor ids ("v1-r2", ...), so a demo runs for as long as it is left running.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServiceLog.h"
#include "VisitorRoom.h"

namespace testservice {

struct ScriptStep {
    int after = 1;           // ticks to wait after the previous step
    std::string action;      // arrive, wait, chat, accepted, say, aitip, leave, colleague,
                             // send-picture, send-file (text: the stand-in's path of it)
    std::string visitor;     // id in the visitor catalogue
    std::string text;        // chat: opening text; accepted: the visitor's first message once an
                             // operator took the chat; say: the visitor's message; colleague: the
                             // operator's
    std::string operatorId;  // chat: who takes it; "" or "any" for the first operator online;
                             // colleague: who writes to the other operators
};

class WorldScript {
public:
    WorldScript(VisitorRoom& room, ServiceLog& log);

    void SetVisitors(const std::vector<VisitorProfile>& catalogue);
    // The catalogue's visitor of that id.
    std::optional<VisitorProfile> CatalogueVisitor(const std::string& id) const;
    // What a "colleague" step does (the world signs the operator in and sends the message).
    using ColleagueSay = std::function<bool(const std::string& operatorId, const std::string& text)>;
    void SetColleagueSay(ColleagueSay say) { m_colleagueSay = std::move(say); }
    // Steps of other kinds (the channel visitors'): what the step did, nullopt when unknown.
    using MoreSteps = std::function<std::optional<bool>(const ScriptStep& step, const std::string& vid)>;
    void SetMoreSteps(MoreSteps more) { m_moreSteps = std::move(more); }
    void SetSteps(const std::vector<ScriptStep>& steps, bool repeat);
    // For tests written against visitors that never wait long: an "accepted" step hands its
    // waiting visitor to the first operator online at once, with its text as the opening, instead
    // of holding the script.
    void SetHandOverWaiting(bool on);
    void Clear();

    // Plays the next step at once, whatever its wait. Returns what it did; "" at the end.
    std::string Step();
    // One tick of the clock: plays the steps that are due. Returns how many were played. An
    // "accepted" step holds the script while its visitor waits for an operator to take the chat.
    int Tick();

    size_t Position() const;
    int Round() const;
    size_t StepCount() const;

private:
    std::string PlayLocked();
    bool HeldLocked(const ScriptStep& step) const;
    bool m_handOverWaiting = false;
    std::string VisitorId(const std::string& catalogueId) const;

    VisitorRoom& m_room;
    ServiceLog& m_log;
    mutable std::mutex m_lock;
    std::map<std::string, VisitorProfile> m_catalogue;
    std::vector<ScriptStep> m_steps;
    ColleagueSay m_colleagueSay;
    MoreSteps m_moreSteps;
    bool m_repeat = false;
    size_t m_position = 0;
    int m_round = 1;
    int m_ticksWaited = 0;
};

}  // namespace testservice
