#pragma once
// The selected visitor the dynamic pages' tests put in place of the business agent's; only they
// include it.

#include <functional>
#include <utility>

#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"

namespace Quillmead::Vostrel {

class Visitor;

namespace DynamicWebPagesState {
std::function<const Visitor*()>& Current();
}  // namespace DynamicWebPagesState

struct DynamicWebPagesTestAccess {
    // The selected visitor (null restores asking the business agent).
    static void SetCurrentVisitor(std::function<const Visitor*()> current) {
        DynamicWebPagesState::Current() = current ? std::move(current) : []() -> const Visitor* {
            return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
        };
    }
};

}  // namespace Quillmead::Vostrel
