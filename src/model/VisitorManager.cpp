/*
 * Files visitors into six lists by state and keeps them in queue order with the help of a kept
 * sort order. A refill runs StartRefill, then Refile or RefileAll, then FinishRefill, which
 * rebuilds the lists from the order. Add writes to a list directly and leaves the order alone.
 */
#include "model/VisitorManager.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {
// FinishRefill indexes an array of this size by enum value, so every bucket must be listed and the
// values must run from 0 without gaps.
constexpr VisitorBucket kBuckets[] = {VisitorBucket::Waiting,   VisitorBucket::Browsing,
                                      VisitorBucket::OtherChat, VisitorBucket::MyChat,
                                      VisitorBucket::Ended,     VisitorBucket::Other};
}  // namespace

VisitorManager* VisitorManager::GetInstance() {
    static VisitorManager instance;
    return &instance;
}

VisitorBucket VisitorManager::BucketOf(int state) {
    using namespace VisitorState;
    switch (state) {
        case Waiting:
            return VisitorBucket::Waiting;
        case Browsing:
            return VisitorBucket::Browsing;
        case ChattingWithOther:
        case OthersShared:
            return VisitorBucket::OtherChat;
        case Chatting:
        case TransferPending:
        case TakingPart:
        case ChattingShared:
            return VisitorBucket::MyChat;
        case Ended:
            return VisitorBucket::Ended;
        default:
            return VisitorBucket::Other;
    }
}

std::vector<Visitor*>& VisitorManager::Bucket(VisitorBucket bucket) {
    switch (bucket) {
        case VisitorBucket::Waiting:
            return waitingVisitors;
        case VisitorBucket::Browsing:
            return browsingVisitors;
        case VisitorBucket::OtherChat:
            return otherChatVisitors;
        case VisitorBucket::MyChat:
            return myChatVisitors;
        case VisitorBucket::Ended:
            return endedVisitors;
        case VisitorBucket::Other:
            break;
    }
    return otherVisitors;
}

void VisitorManager::Add(Visitor* visitor) {
    // A visitor added here is missing from InOrder, and the next FinishRefill drops it unless it
    // was refiled.
    if (visitor) Bucket(BucketOf(visitor->state)).push_back(visitor);
}

void VisitorManager::Clear() {
    m_order.Clear();
    waitingVisitors.clear();
    browsingVisitors.clear();
    otherChatVisitors.clear();
    myChatVisitors.clear();
    endedVisitors.clear();
    otherVisitors.clear();
}

void VisitorManager::StartRefill() {
    m_order.Begin();
}

namespace {

// The visitor's bucket as the kept order's group.
uint8_t GroupOf(const Visitor& visitor) {
    return static_cast<uint8_t>(VisitorManager::BucketOf(visitor.state));
}

}  // namespace

void VisitorManager::Refile(Visitor* visitor) {
    // Only the first note of a visitor in a refill counts, so a state change after it waits for
    // the next one.
    if (visitor) m_order.Note(visitor, GroupOf(*visitor));
}

void VisitorManager::RefileAll(const std::vector<Visitor*>& visitors) {
    m_order.NoteAll(visitors, GroupOf);
}

void VisitorManager::FinishRefill() {
    // Visitors not noted since StartRefill leave the order here, so a refill must cover the whole
    // set.
    m_order.End();
    std::vector<Visitor*>* lists[std::size(kBuckets)];
    for (VisitorBucket b : kBuckets) {
        lists[static_cast<int>(b)] = &Bucket(b);
        Bucket(b).clear();
    }
    const std::vector<Visitor*>& visitors = m_order.Visitors();
    const std::vector<uint8_t>& buckets = m_order.Groups();
    // Appending in queue order keeps each bucket sorted: groups 3, 0, 3 put the first and third
    // visitors in MyChat and the second in Waiting.
    for (size_t i = 0; i < visitors.size(); ++i) lists[buckets[i]]->push_back(visitors[i]);
}

void VisitorManager::Remove(const std::vector<Visitor*>& visitors) {
    if (visitors.empty()) return;
    // This reads each visitor's sort mark, so the pointers must still be alive.
    m_order.Remove(visitors);
    std::vector<Visitor*> sorted = visitors;
    std::sort(sorted.begin(), sorted.end(), std::less<Visitor*>());
    const auto gone = [&sorted](Visitor* v) {
        return std::binary_search(sorted.begin(), sorted.end(), v, std::less<Visitor*>());
    };
    // All buckets are searched, since a visitor's state may have changed after it was filed.
    for (VisitorBucket b : kBuckets) std::erase_if(Bucket(b), gone);
}

}  // namespace Quillmead::Vostrel
