/*
 * Starts all three times equal; dateTime1 must stay declared first.
 */
#include "model/ChatDetail.h"

#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

ChatDetail::ChatDetail() : dateTime1(UnixMsToDateTime(0)), dateTime2(dateTime1), dateTime3(dateTime1) {}

}  // namespace Quillmead::Vostrel
