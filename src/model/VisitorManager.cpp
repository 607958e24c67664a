#include "model/VisitorManager.h"

#include "model/Visitor.h"

namespace Quillmead::Vostrel {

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
    if (visitor) Bucket(BucketOf(visitor->state)).push_back(visitor);
}

void VisitorManager::Clear() {
    waitingVisitors.clear();
    browsingVisitors.clear();
    otherChatVisitors.clear();
    myChatVisitors.clear();
    endedVisitors.clear();
    otherVisitors.clear();
}

}  // namespace Quillmead::Vostrel
