#include "session/MessageRegistry.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel {

namespace {

// The creators sorted by number: a lookup for each message received reads a few neighbouring
// entries instead of a tree's nodes.
struct Registry {
    std::shared_mutex lock;
    std::vector<std::pair<int, DownMessageCreator>> creators;

    auto At(int tp) {
        return std::lower_bound(
            creators.begin(), creators.end(), tp,
            [](const std::pair<int, DownMessageCreator>& e, int n) { return e.first < n; });
    }
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // created on first use, by the first registration
    return *registry;
}

}  // namespace

bool MessageRegistry::RegisterType(int tp, DownMessageCreator creator) {
    Registry& r = TheRegistry();
    std::unique_lock<std::shared_mutex> g(r.lock);
    auto it = r.At(tp);
    if (it != r.creators.end() && it->first == tp)
        it->second = creator;
    else
        r.creators.emplace(it, tp, creator);
    return true;
}

DownMessageCreator MessageRegistry::Find(int tp) {
    Registry& r = TheRegistry();
    std::shared_lock<std::shared_mutex> g(r.lock);
    auto it = r.At(tp);
    return it == r.creators.end() || it->first != tp ? nullptr : it->second;
}

std::unique_ptr<XvDownMessage> MessageRegistry::Create(int tp) {
    DownMessageCreator creator = Find(tp);
    return creator ? creator() : nullptr;
}

size_t MessageRegistry::Count() {
    Registry& r = TheRegistry();
    std::shared_lock<std::shared_mutex> g(r.lock);
    return r.creators.size();
}

}  // namespace Quillmead::Vostrel
