#pragma once
// The in-process event bus: listeners register per event id and receive payloads in Notify,
// synchronously, on the thread that sends.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Base of every payload; carries the event id the receivers dispatch on.
class CData {
public:
    explicit CData(int msgId) : m_msgId(msgId) {}
    virtual ~CData() = default;
    int GetMsgId() const { return m_msgId; }

private:
    int m_msgId;
};

using CDataPtr = std::shared_ptr<CData>;

class IMsgBase {
public:
    virtual ~IMsgBase() = default;
    // The event id is read from the payload; receivers ignore payloads of an unexpected class.
    virtual void Notify(std::shared_ptr<CData> data) = 0;
};

class CMsgCenter {
public:
    static CMsgCenter* GetInstance();

    // Appends the listener to the id's list (no duplicate check); a null listener is refused.
    void RegMsg(int msgId, IMsgBase* listener);
    // Removes the listener; safe inside Notify, also for the listener being notified.
    void UnRegMsg(int msgId, IMsgBase* listener);
    // Removes the listener from every id.
    void UnRegAll(IMsgBase* listener);
    // Calls Notify of each listener registered for the id, under the bus's re-entrant lock.
    // false when no listener is registered ("Can not find frame !").
    bool SendMsg(int msgId, std::shared_ptr<CData> data);
    size_t ListenerCount(int msgId) const;

private:
    CMsgCenter() = default;
    mutable std::recursive_mutex m_lock;
    std::map<int, std::vector<IMsgBase*>> m_listeners;
    unsigned long long m_generation = 0;  // bumped by every removal, so a send skips removed ones
};
