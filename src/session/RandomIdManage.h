#pragma once
// The random id for the next message an operator sends. The service hands out the next id with
// each sending command's answer; when the kept one is missing or unusable the cache fetches one
// (command 325) on the caller's thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/net/HttpRequest.h"

namespace Quillmead::Vostrel {

class GetRandomID;

class CRandomIdMangage {
public:
    static constexpr int kFetchAttempts = 3;
    // Prepares a new request object (callers pass PrepareHttpRequest).
    using RequestSetup = std::function<void(const Net::HttpRequestPtr& request, bool withSession)>;

    static CRandomIdMangage* GetInstance();

    // The kept id when usable and force is false; otherwise up to three fetches. Empty when
    // every fetch failed.
    void GetRandomId(bool forceNew, const RequestSetup& setup, std::string& out);
    // Stores the text as it comes, usable or not.
    void SetRandomId(const std::string& id);
    std::string PeekRandomId() const;

    // Not "", "0" or "-1".
    static bool IsUsable(const std::string& id);

private:
    CRandomIdMangage();
    bool Fetch(const RequestSetup& setup);

    mutable std::mutex m_lock;  // m_randomId; never held during a request
    std::string m_randomId;
    std::unique_ptr<GetRandomID> m_getRandomIdCmd;
};

}  // namespace Quillmead::Vostrel
