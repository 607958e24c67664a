#include "session/Operator.h"

#include <utility>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

Operator::Operator(std::string operatorId) : id(std::move(operatorId)) {
    ClearOperatorRights(rights);
}

const std::string& AdoptSignedInOperatorId(Operator& op, const std::string& answeredId, const char* where) {
    if (op.id.empty())
        op.id = answeredId;
    else if (!answeredId.empty() && answeredId != op.id)
        LOG_WARN(where, "the login answer names operator \"" + answeredId +
                            "\"; the signed-in operator keeps \"" + op.id + "\"");
    return op.id;
}

}  // namespace Quillmead::Vostrel
