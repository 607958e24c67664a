#include "model/VisitorManager.h"

#include "model/Visitor.h"

namespace Quillmead::Vostrel {

VisitorManager* VisitorManager::GetInstance() {
    static VisitorManager instance;
    return &instance;
}

void VisitorManager::Add(Visitor* visitor) {
    if (!visitor) return;
    switch (visitor->state) {
        case 1:
            waitingVisitors.push_back(visitor);
            break;
        case 0:
            browsingVisitors.push_back(visitor);
            break;
        case 3:
        case 20:
            otherChatVisitors.push_back(visitor);
            break;
        case 2:
        case 4:
        case 18:
        case 19:
            myChatVisitors.push_back(visitor);
            break;
        case 16:
            endedVisitors.push_back(visitor);
            break;
        default:
            otherVisitors.push_back(visitor);
            break;
    }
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
