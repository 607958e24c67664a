#pragma once
// The visitor list's columns, one line each; a new column is a line here and its readers of the
// visitor's values (cell text, search value, sort key). Everything else per column derives from
// this list: the column vocabulary of the model (model/VisitorColumns.h), the built-in captions
// of section "String" and the built-in list of every column with its width (StringTexts), and
// which columns the list's search reads and marks.
//
// X(name, key, caption, width, search):
//   name     the enumerator of VisitorColumn
//   key      the caption's language key in section "String"
//   caption  the built-in Chinese caption
//   width    the default width in the list of every column, pixels at scale 1
//   search   Unsearched (the search skips it), Searched (read, matches not marked) or Marked
//            (read, matches marked in the cell)
// The lines are in the order of that list (after the star column), which is also the order in
// which a caption is matched. Keys 10121, 10123 and 10129 name other texts in section
// "TMainForm" (the transfer notices, "原因:").
#define VOSTREL_VISITOR_COLUMNS(X)                         \
    X(Id, 10108, "访客ID", 64, Marked)                     \
    X(State, 10109, "状态", 80, Unsearched)                \
    X(ChatId, 10110, "对话ID", 100, Marked)                \
    X(Name, 10111, "姓名", 80, Marked)                     \
    X(VisitCount, 10112, "访问次数", 64, Marked)           \
    X(Ip, 10113, "访客IP", 100, Marked)                    \
    X(Source, 10114, "访客来源", 100, Marked)              \
    X(Window, 10115, "访客窗口", 100, Unsearched)          \
    X(SearchWords, 10116, "搜索词", 80, Marked)            \
    X(Region, 10117, "地区", 80, Marked)                   \
    X(EntryTime, 10118, "进入时间", 120, Unsearched)       \
    X(WaitDuration, 10119, "等待时长", 80, Unsearched)     \
    X(ServiceDuration, 10120, "服务时长", 80, Unsearched)  \
    X(LastMsgTime, 10121, "最后消息时间", 120, Unsearched) \
    X(LeaveTime, 10122, "离开时间", 120, Unsearched)       \
    X(Operator, 10123, "客服", 80, Marked)                 \
    X(Language, 10124, "语种", 64, Marked)                 \
    X(Channel, 10125, "渠道", 64, Unsearched)              \
    X(Attention, 10126, "关注提醒", 80, Unsearched)        \
    X(Timeout, 10127, "访客超时", 80, Unsearched)          \
    X(RecentPage, 10128, "最近访问页", 120, Marked)        \
    X(ChatSource, 10129, "对话来源", 80, Marked)           \
    X(Keywords, 10186, "关键词", 80, Marked)               \
    X(LastMsgContent, 10187, "最后消息内容", 150, Searched)
