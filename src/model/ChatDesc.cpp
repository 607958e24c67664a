/*
 * Fills a chat list entry with defaults or from a chat's recorded details, which leave its text1
 * empty.
 */
#include "model/ChatDesc.h"

#include "model/ChatDetail.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

ChatDesc::ChatDesc() : time(UnixMsToDateTime(0)) {}

ChatDesc::ChatDesc(const ChatDetail& detail)
    : id(detail.msgid),
      contactId(detail.contactid),
      time(detail.dateTime2),
      text2(detail.text1),
      text3(detail.text2) {}

}  // namespace Quillmead::Vostrel
