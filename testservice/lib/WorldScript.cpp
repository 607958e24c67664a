#include "WorldScript.h"

namespace testservice {

WorldScript::WorldScript(VisitorRoom& room, ServiceLog& log) : m_room(room), m_log(log) {}

void WorldScript::SetVisitors(const std::vector<VisitorProfile>& catalogue) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_catalogue.clear();
    for (const auto& profile : catalogue) {
        m_catalogue[profile.id] = profile;
    }
}

std::optional<VisitorProfile> WorldScript::CatalogueVisitor(const std::string& id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_catalogue.find(id);
    if (it == m_catalogue.end()) return std::nullopt;
    return it->second;
}

void WorldScript::SetSteps(const std::vector<ScriptStep>& steps, bool repeat) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_steps = steps;
    m_repeat = repeat;
    m_position = 0;
    m_round = 1;
    m_ticksWaited = 0;
}

void WorldScript::Clear() {
    SetSteps({}, false);
    SetVisitors({});
}

std::string WorldScript::VisitorId(const std::string& catalogueId) const {
    return m_round > 1 ? catalogueId + "-r" + std::to_string(m_round) : catalogueId;
}

std::string WorldScript::PlayLocked() {
    if (m_position >= m_steps.size()) {
        if (!m_repeat || m_steps.empty()) {
            return {};
        }
        m_position = 0;
        ++m_round;
    }
    const ScriptStep step = m_steps[m_position++];
    m_ticksWaited = 0;
    const std::string vid = VisitorId(step.visitor);
    bool done = false;
    if (step.action == "arrive") {
        auto profile = m_catalogue.find(step.visitor);
        VisitorProfile visitor = profile != m_catalogue.end() ? profile->second : VisitorProfile{};
        if (profile == m_catalogue.end()) {
            visitor.name = step.visitor;
        }
        visitor.id = vid;
        done = m_room.Arrive(visitor);
    } else if (step.action == "wait") {
        done = m_room.Wait(vid);
    } else if (step.action == "chat") {
        done = m_room.StartChat(vid, step.operatorId, step.text);
    } else if (step.action == "accepted") {
        // Once an operator has taken the waiting visitor (the timed play holds here until then),
        // the visitor opens with the step's text.
        const auto visitor = m_room.Find(vid);
        if (m_handOverWaiting && visitor && visitor->state != VisitorState::Chatting)
            done = m_room.StartChat(vid, "any", step.text);
        else
            done = visitor && visitor->state == VisitorState::Chatting &&
                   (step.text.empty() || m_room.Say(vid, step.text));
    } else if (step.action == "say") {
        done = m_room.Say(vid, step.text);
    } else if (step.action == "aitip") {
        done = m_room.AiTip(vid, step.text);
    } else if (step.action == "leave") {
        done = m_room.Leave(vid);
    } else if (step.action == "colleague") {
        done = m_colleagueSay && m_colleagueSay(step.operatorId, step.text);
        return "colleague " + step.operatorId + (done ? "" : " (skipped)");
    } else if (std::optional<bool> more = m_moreSteps ? m_moreSteps(step, vid) : std::nullopt) {
        done = *more;
    } else {
        m_log.Warn("script step " + std::to_string(m_position) + " has an unknown action \"" + step.action +
                   "\"");
    }
    return step.action + " " + vid + (done ? "" : " (skipped)");
}

void WorldScript::SetHandOverWaiting(bool on) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_handOverWaiting = on;
}

bool WorldScript::HeldLocked(const ScriptStep& step) const {
    if (step.action != "accepted" || m_handOverWaiting) return false;
    const auto visitor = m_room.Find(VisitorId(step.visitor));
    return visitor && visitor->state != VisitorState::Chatting;
}

std::string WorldScript::Step() {
    std::lock_guard<std::mutex> guard(m_lock);
    return PlayLocked();
}

int WorldScript::Tick() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_steps.empty()) {
        return 0;
    }
    ++m_ticksWaited;
    int played = 0;
    // Bounded: at most one pass over the script per tick, even when every wait is 0.
    while (played < static_cast<int>(m_steps.size())) {
        if (m_position >= m_steps.size() && !m_repeat) {
            break;
        }
        const size_t next = m_position >= m_steps.size() ? 0 : m_position;
        if (m_ticksWaited < m_steps[next].after || HeldLocked(m_steps[next])) {
            break;
        }
        PlayLocked();
        ++played;
    }
    return played;
}

size_t WorldScript::Position() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_position;
}

int WorldScript::Round() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_round;
}

size_t WorldScript::StepCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_steps.size();
}

}  // namespace testservice
