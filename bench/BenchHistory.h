#pragma once
// The history the history benchmarks restore: chats of records as the stand-in's store holds
// them, texts with pictures and links among them, alternately from the visitor and the operator.

#include <functional>
#include <string>
#include <vector>

#include "AgentCommandsHistory.h"

namespace benchhistory {

inline std::vector<testservice::HistoryChat> Chats(int chats, int perChat,
                                                   const std::function<std::string(int)>& text) {
    std::vector<testservice::HistoryChat> out;
    int n = 0;
    for (int c = 0; c < chats; ++c) {
        testservice::HistoryChat chat{"chat-" + std::to_string(c), "12", "Alice", {}};
        for (int i = 0; i < perChat; ++i, ++n) {
            testservice::HistoryRecord r;
            r.sender = i % 2 ? "operator" : "visitor";
            r.msgType = i % 10 == 3 ? "image" : i % 10 == 7 ? "link" : "text";
            r.text = text(n);
            r.url = "http://files.example/p" + std::to_string(n) + ".png?x=1&y=2";
            r.title = "Manual";
            r.width = 640;
            r.height = 480;
            r.chatMsgId = "m" + std::to_string(n);
            r.tm = 1700000000000LL + n;
            r.oid = "12";
            chat.records.push_back(r);
        }
        out.push_back(chat);
    }
    return out;
}

}  // namespace benchhistory
