// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTChatEvaluateFormTexts[] = {
    {"10002", "确定"},     {"10003", "下一条"}, {"10004", "上一条"}, {"10005", "对话评估"},
    {"10007", "客户信息"}, {"10009", "下载"},   {"10010", "刷新"},   {"10011", "添加工单"},
};

// The subject chooser of this frame reads its texts from the frame's section (10005 to 10014).
const TextEntry kTChatEvaluateFrameTexts[] = {
    {"10003", "业务主题："}, {"10004", "备注："},   {"10005", "搜索主题"},
    {"10010", "全部收起"},   {"10011", "全部展开"}, {"10012", "没有查询到相关内容"},
    {"10013", "清除"},       {"10014", "业务主题"}, {"10020", "对话概要："},
    {"10021", "请选择"},
};

// 10009 to 10012 and 10014 are its subject chooser's.
const TextEntry kTRTChatEvaluateFrameTexts[] = {
    {"10000", "业务主题："},
    {"10001", "所有业务主题"},
    {"10003", "提交"},
    {"10004", "选择主题"},
    {"10005", "备注："},
    {"10006", "重置"},
    {"10007", "对话价值："},
    {"10008", "修改主题"},
    {"10009", "搜索"},
    {"10010", "没有查询到相关内容"},
    {"10011", "全部收起"},
    {"10012", "全部展开"},
    {"10013", "业务主题不能为空"},
    {"10014", "业务主题"},
    {"10016", "待定"},
    {"10017", "无价值"},
    {"10018", "有价值"},
    {"10019", "很有价值"},
    {"10020", "对话概要："},
    {"10022", "无"},
    {"10025", "请选择"},
};

}  // namespace

void RegisterEvaluationTexts() {
    TextRegistry::Add({MakeTextTable("TChatEvaluateForm", kTChatEvaluateFormTexts),
                       MakeTextTable("TChatEvaluateFrame", kTChatEvaluateFrameTexts),
                       MakeTextTable("TRTChatEvaluateFrame", kTRTChatEvaluateFrameTexts)});
}

}  // namespace Quillmead::Vostrel
