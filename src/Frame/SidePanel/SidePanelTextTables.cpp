// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTTraceInfoFrameTexts[] = {
    {"10000", "操作系统："},   {"10001", "浏览页数："}, {"10002", "浏览器："},
    {"10003", "停留总时长："}, {"10004", "页面标题"},   {"10005", "访问时间"},
};

const TextEntry kTVisitorChatOperationUpFrameTexts[] = {
    {"10044", "客户信息"}, {"10045", "工单信息"}, {"10046", "对话评估"}, {"10047", "轨迹"},
    {"10050", "智购推荐"}, {"10051", "历史订单"}, {"10058", "页"},       {"10059", "呼叫通话"},
    {"10060", "业务小结"}, {"10061", "卡片发送"}, {"10138", "历史对话"},
};

}  // namespace

void RegisterSidePanelTexts() {
    TextRegistry::Add({MakeTextTable("TTraceInfoFrame", kTTraceInfoFrameTexts),
                       MakeTextTable("TVisitorChatOperationUpFrame", kTVisitorChatOperationUpFrameTexts)});
}

}  // namespace Quillmead::Vostrel
