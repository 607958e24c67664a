#pragma once
// The visitor buckets the visitor list and the title bar draw from: every visitor filed by its
// state code at the last refill. The pointers are borrowed from the agent's visitor map, so
// whoever deletes a visitor refills or clears the manager first. User-interface thread only.

#include <vector>

namespace Quillmead::Vostrel {

class Visitor;

class VisitorManager {
public:
    static VisitorManager* GetInstance();

    // Appends the visitor to the bucket of its current state; null is ignored.
    void Add(Visitor* visitor);
    void Clear();

    std::vector<Visitor*> waitingVisitors;    // 1
    std::vector<Visitor*> browsingVisitors;   // 0
    std::vector<Visitor*> otherChatVisitors;  // 3, 20
    std::vector<Visitor*> myChatVisitors;     // 2, 4, 18, 19
    std::vector<Visitor*> endedVisitors;      // 16
    std::vector<Visitor*> otherVisitors;      // every other code

private:
    VisitorManager() = default;
};

}  // namespace Quillmead::Vostrel
