#pragma once
// The chat-record page of the transcript pane and the evaluation windows (scene 1), at the
// address the client builds for the service's web server:
// "/chatClient/refactor/serviceRecords/dist/chatRecords.html" (with any query) is
// pages/chatrecord/chatRecords.html; the debug form ("src", ".jsp") has no page here.

#include <string>
#include <vector>

#include "CommandTable.h"

namespace testservice {

class ChatRecordCommands {
public:
    static void Register(CommandTable& table);
    // A hostile transcript page: once loaded it opens a pop-up to each of `popups` by itself, and
    // shows a link (class "hostile-link", opening a new window) to each of `links`. Its script
    // counts what it opened in window.hostilePopups. Empty lists: the page as it is.
    static void SetHostile(std::vector<std::string> popups, std::vector<std::string> links);
};

}  // namespace testservice
