#pragma once
// The 24 captions of the visitor list's columns, also the vocabulary of the queue sort. Each is
// the language text of section "String" under its key, with a Chinese default; all 24 are
// resolved together on first use (after the language pack has loaded) and never change during
// the run. Every module that names a column uses these, never a copy of the text.

#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Vostrel {

// Table order: the order of resolution and of matching a sort caption.
enum class VisitorColumn : int {
    Id,
    State,
    ChatId,
    Name,
    VisitCount,
    Ip,
    Source,
    Window,
    SearchWords,
    Keywords,
    Region,
    EntryTime,
    WaitDuration,
    ServiceDuration,
    LastMsgTime,
    LastMsgContent,
    LeaveTime,
    Operator,
    Language,
    Channel,
    Attention,
    Timeout,
    RecentPage,
    ChatSource,
    Count
};

const std::string& VisitorColumnCaption(VisitorColumn column);
// The first column, in table order, whose caption equals the text exactly; Count when none.
VisitorColumn FindVisitorColumn(std::string_view caption);

// The 24 captions read from the language pack now, in table order (what the constants hold
// after their first use).
std::vector<std::string> ResolveVisitorColumnCaptions();

// Language key and built-in default of a column.
const char* VisitorColumnKey(VisitorColumn column);
const char* VisitorColumnDefault(VisitorColumn column);

inline const std::string& VISITOR_COL_ID() {
    return VisitorColumnCaption(VisitorColumn::Id);
}
inline const std::string& VISITOR_COL_STATE() {
    return VisitorColumnCaption(VisitorColumn::State);
}
inline const std::string& VISITOR_COL_CHAT_ID() {
    return VisitorColumnCaption(VisitorColumn::ChatId);
}
inline const std::string& VISITOR_COL_NAME() {
    return VisitorColumnCaption(VisitorColumn::Name);
}
inline const std::string& VISITOR_COL_VISIT_COUNT() {
    return VisitorColumnCaption(VisitorColumn::VisitCount);
}
inline const std::string& VISITOR_COL_IP() {
    return VisitorColumnCaption(VisitorColumn::Ip);
}
inline const std::string& VISITOR_COL_SOURCE() {
    return VisitorColumnCaption(VisitorColumn::Source);
}
inline const std::string& VISITOR_COL_WINDOW() {
    return VisitorColumnCaption(VisitorColumn::Window);
}
inline const std::string& VISITOR_COL_SEARCH_WORDS() {
    return VisitorColumnCaption(VisitorColumn::SearchWords);
}
inline const std::string& VISITOR_COL_KEYWORDS() {
    return VisitorColumnCaption(VisitorColumn::Keywords);
}
inline const std::string& VISITOR_COL_REGION() {
    return VisitorColumnCaption(VisitorColumn::Region);
}
inline const std::string& VISITOR_COL_ENTRY_TIME() {
    return VisitorColumnCaption(VisitorColumn::EntryTime);
}
inline const std::string& VISITOR_COL_WAIT_DURATION() {
    return VisitorColumnCaption(VisitorColumn::WaitDuration);
}
inline const std::string& VISITOR_COL_SERVICE_DURATION() {
    return VisitorColumnCaption(VisitorColumn::ServiceDuration);
}
inline const std::string& VISITOR_COL_LAST_MSG_TIME() {
    return VisitorColumnCaption(VisitorColumn::LastMsgTime);
}
inline const std::string& VISITOR_COL_LAST_MSG_CONTENT() {
    return VisitorColumnCaption(VisitorColumn::LastMsgContent);
}
inline const std::string& VISITOR_COL_LEAVE_TIME() {
    return VisitorColumnCaption(VisitorColumn::LeaveTime);
}
inline const std::string& VISITOR_COL_OPERATOR() {
    return VisitorColumnCaption(VisitorColumn::Operator);
}
inline const std::string& VISITOR_COL_LANGUAGE() {
    return VisitorColumnCaption(VisitorColumn::Language);
}
inline const std::string& VISITOR_COL_CHANNEL() {
    return VisitorColumnCaption(VisitorColumn::Channel);
}
inline const std::string& VISITOR_COL_ATTENTION() {
    return VisitorColumnCaption(VisitorColumn::Attention);
}
inline const std::string& VISITOR_COL_TIMEOUT() {
    return VisitorColumnCaption(VisitorColumn::Timeout);
}
inline const std::string& VISITOR_COL_RECENT_PAGE() {
    return VisitorColumnCaption(VisitorColumn::RecentPage);
}
inline const std::string& VISITOR_COL_CHAT_SOURCE() {
    return VisitorColumnCaption(VisitorColumn::ChatSource);
}

}  // namespace Quillmead::Vostrel
