#include "session/MessageRegistry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace Quillmead::Vostrel {

namespace {

struct Registry {
    std::shared_mutex lock;
    std::map<int, DownMessageCreator> creators;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // created on first use, by the first registration
    return *registry;
}

}  // namespace

bool MessageRegistry::RegisterType(int tp, DownMessageCreator creator) {
    Registry& r = TheRegistry();
    std::unique_lock<std::shared_mutex> g(r.lock);
    r.creators[tp] = creator;
    return true;
}

DownMessageCreator MessageRegistry::Find(int tp) {
    Registry& r = TheRegistry();
    std::shared_lock<std::shared_mutex> g(r.lock);
    auto it = r.creators.find(tp);
    return it == r.creators.end() ? nullptr : it->second;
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
