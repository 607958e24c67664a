// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTCallCenterFrameTexts[] = {
    {"10000", "呼叫正在重登录中，请稍候..."},
    {"10001", "网络已恢复，呼叫中心未重连成功，请重新登录呼叫中心"},
    {"10002", "未登录到呼叫中心，请重新登录"},
    {"10003", "网络已恢复，呼叫中心重连成功，请知悉"},
    {"10004", "登录失败！"},
    {"10005", "整理中"},
    {"10006", "结束整理"},
    {"10007", "振铃中"},
    {"10008", "通话中"},
    {"10009", "挂断"},
    {"10010", "外呼中"},
    {"10011", "整理结束，可接来电"},
    {"10012", "通话结束"},
    {"10013", "未接来电"},
};

}  // namespace

void RegisterCallCenterTexts() {
    TextRegistry::Add({MakeTextTable("TCallCenterFrame", kTCallCenterFrameTexts)});
}

}  // namespace Quillmead::Vostrel
