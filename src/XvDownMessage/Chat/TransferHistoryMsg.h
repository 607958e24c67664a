#pragma once
// Server message 828: the history of a chat transferred to this operator. Its records are read
// on the receiving thread; on the user-interface thread they become items appended to the
// visitor's current chat, withdrawals marking the earlier items of the same history.

#include <memory>
#include <string>
#include <vector>

#include "XvDownMessage/Chat/HistoryMsgContent.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TransferHistoryMsg : public XvDownMessage {
public:
    TransferHistoryMsg() { tp = 828; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string oid;
    std::vector<std::unique_ptr<HistoryMsgContent>> records;  // in document order
};

}  // namespace Quillmead::Vostrel
