#pragma once
// The visitor buckets the visitor list and the title bar draw from: every visitor filed by its
// state code at the last refill, each bucket in queue order. The pointers are borrowed from the
// agent's visitor map, so whoever deletes a visitor removes it, refills or clears the manager
// first. User-interface thread only.

#include <cstdint>
#include <vector>

#include "model/VisitorSort.h"

namespace Quillmead::Vostrel {

class Visitor;

// The buckets in their fixed order.
enum class VisitorBucket : int {
    Waiting = 0,    // state 1
    Browsing = 1,   // state 0
    OtherChat = 2,  // 3, 20: chats of other operators
    MyChat = 3,     // 2, 4, 18, 19: chats this operator is in
    Ended = 4,      // 16
    Other = 5,      // every other code: pending requests, monitored chats, offers, invitations, -1
};

class VisitorManager {
public:
    // The bucket a visitor in that state is filed in.
    static VisitorBucket BucketOf(int state);

    static VisitorManager* GetInstance();

    // Appends the visitor to the bucket of its current state; null is ignored.
    void Add(Visitor* visitor);
    // Forgets the buckets and the kept order.
    void Clear();

    // A refill: every visitor of the set is refiled between the start and the finish, which
    // fills the buckets in queue order. The order is kept from one refill to the next, so only
    // the visitors that are new or whose sort values changed are placed again (VisitorOrder).
    void StartRefill();
    void Refile(Visitor* visitor);
    // Refiles every visitor of the list (null ones are skipped).
    void RefileAll(const std::vector<Visitor*>& visitors);
    void FinishRefill();
    // Every visitor of the last refill in queue order, and the bucket of each.
    const std::vector<Visitor*>& InOrder() const { return m_order.Visitors(); }
    const std::vector<uint8_t>& BucketsInOrder() const { return m_order.Groups(); }
    // The sort keys the last refill made.
    size_t KeysMade() const { return m_order.KeysMade(); }
    // Changes whenever the order changes or a visitor leaves or joins it (VisitorOrder::Generation).
    uint64_t OrderGeneration() const { return m_order.Generation(); }
    // Takes visitors out of the buckets and the order, before they are freed.
    void Remove(const std::vector<Visitor*>& visitors);
    std::vector<Visitor*>& Bucket(VisitorBucket bucket);

    std::vector<Visitor*> waitingVisitors;    // 1
    std::vector<Visitor*> browsingVisitors;   // 0
    std::vector<Visitor*> otherChatVisitors;  // 3, 20
    std::vector<Visitor*> myChatVisitors;     // 2, 4, 18, 19
    std::vector<Visitor*> endedVisitors;      // 16
    std::vector<Visitor*> otherVisitors;      // every other code

private:
    VisitorManager() = default;

    VisitorOrder m_order;
};

}  // namespace Quillmead::Vostrel
