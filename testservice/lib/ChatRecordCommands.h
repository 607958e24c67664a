#pragma once
// The chat-record page of the transcript pane and the evaluation windows (scene 1), at the
// address the client builds for the service's web server:
// "/chatClient/refactor/serviceRecords/dist/chatRecords.html" (with any query) is
// pages/chatrecord/chatRecords.html; the debug form ("src", ".jsp") has no page here.

#include "CommandTable.h"

namespace testservice {

class ChatRecordCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
