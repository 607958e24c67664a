#pragma once
// The history the golden replies were captured from: visitor "v1" with three chats, the first
// sent as two consecutive segments of one chat id, a withdrawn operator message, a join notice,
// a picture, a link, a file, a system line and visitor text that holds markup.

#include <vector>

#include "AgentCommandsHistory.h"

namespace agenttest {

inline testservice::HistoryRecord Rec(const char* sender, const char* type, const char* text, const char* id,
                                      long long tm) {
    testservice::HistoryRecord r;
    r.sender = sender;
    r.msgType = type;
    r.text = text;
    r.chatMsgId = id;
    r.tm = tm;
    return r;
}

inline std::vector<testservice::HistoryChat> GoldenHistory() {
    using testservice::HistoryChat;
    HistoryChat a1{"A", "12", "Alice", {}};
    a1.records.push_back(Rec("visitor", "text", "hello <b>there</b><script>alert(1)</script>", "m1", 1000));
    auto hi = Rec("operator", "text", "hi, how can I help?", "m2", 2000);
    hi.oid = "12";
    a1.records.push_back(hi);
    auto oops = Rec("operator", "text", "wrong window", "m3", 3000);
    oops.oid = "12";
    oops.revoked = true;
    oops.revokeName = "Alice";
    oops.revokeTime = "2026-01-01 10:00:00";
    a1.records.push_back(oops);
    auto join = Rec("join", "text", "", "m4", 4000);
    join.oid = "13";
    join.name = "Bob";
    a1.records.push_back(join);
    HistoryChat a2{"A", "12", "Alice", {}};
    auto pic = Rec("visitor", "image", "", "m5", 5000);
    pic.url = "http://files.example/p.png?x=1&y=2";
    pic.width = 640;
    pic.height = 480;
    a2.records.push_back(pic);
    HistoryChat b{"B", "13", "Bob", {}};
    auto link = Rec("operator", "link", "", "m6", 6000);
    link.oid = "13";
    link.url = "http://docs.example/a b";
    link.title = "Manual";
    b.records.push_back(link);
    auto file = Rec("visitor", "file", "", "m7", 7000);
    file.fileId = "f9";
    file.fileName = "report 1.pdf";
    file.fileSize = 2048;
    b.records.push_back(file);
    HistoryChat c{"C", "", "", {}};
    c.records.push_back(Rec("system", "text", "chat ended", "m8", 8000));
    return {a1, a2, b, c};
}

}  // namespace agenttest
