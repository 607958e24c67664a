#include "session/Operator.h"

#include <utility>

namespace Quillmead::Vostrel {

Operator::Operator(std::string operatorId) : id(std::move(operatorId)) {
    ClearOperatorRights(rights);
}

}  // namespace Quillmead::Vostrel
