#include "XvUpCommand/Chat/SendSequencer.h"

#include <deque>
#include <map>
#include <memory>

#include "runtime/Dispatch.h"

namespace Quillmead::Vostrel::SendSequencer {

namespace {

using Start = std::function<void(Completion)>;

// Per target: the starts waiting behind the one under way (which is not in the queue).
std::map<std::string, std::deque<Start>>& Queues() {
    static std::map<std::string, std::deque<Start>> queues;
    return queues;
}

void Run(const std::string& target, Start start);

void Next(const std::string& target) {
    auto& queues = Queues();
    auto it = queues.find(target);
    if (it == queues.end()) return;
    if (it->second.empty()) {
        queues.erase(it);
        return;
    }
    Start start = std::move(it->second.front());
    it->second.pop_front();
    Run(target, std::move(start));
}

void Run(const std::string& target, Start start) {
    auto called = std::make_shared<bool>(false);
    start([target, called] {
        // Back on the user-interface thread, where the queues live.
        dispatch_main(
            [target, called] {
                if (*called) return;
                *called = true;
                Next(target);
            },
            "SendSequencer::Done", true);
    });
}

}  // namespace

void Submit(const std::string& target, std::function<void(Completion done)> start) {
    auto& queues = Queues();
    auto it = queues.find(target);
    if (it != queues.end()) {
        it->second.push_back(std::move(start));
        return;
    }
    queues.emplace(target, std::deque<Start>());
    Run(target, std::move(start));
}

int Pending(const std::string& target) {
    auto it = Queues().find(target);
    return it == Queues().end() ? 0 : static_cast<int>(it->second.size()) + 1;
}

}  // namespace Quillmead::Vostrel::SendSequencer
