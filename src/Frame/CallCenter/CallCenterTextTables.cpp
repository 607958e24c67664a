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
};

}  // namespace

void RegisterCallCenterTexts() {
    TextRegistry::Add({MakeTextTable("TCallCenterFrame", kTCallCenterFrameTexts)});
}

}  // namespace Quillmead::Vostrel
