#pragma once
// The selected visitor the dynamic pages' tests put in place of the business agent's; only they
// include it.

#include <functional>

namespace Quillmead::Vostrel {

class Visitor;

struct DynamicWebPagesTestAccess {
    // The selected visitor (null restores asking the business agent).
    static void SetCurrentVisitor(std::function<const Visitor*()> current);
};

}  // namespace Quillmead::Vostrel
