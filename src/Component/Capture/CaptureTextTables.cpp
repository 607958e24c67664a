// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTScreenCaptureFormTexts[] = {
    {"10000", "退出"},     {"10001", "发送"},
    {"10002", "完成"},     {"10003", "ScreenCaptureForm"},
    {"10004", "矩形工具"}, {"10005", "椭圆工具"},
    {"10006", "直线工具"}, {"10007", "箭头工具"},
    {"10008", "画刷工具"}, {"10009", "文字工具"},
    {"10010", "撤销编辑"}, {"10011", "保存截图"},
    {"10012", "退出截图"}, {"10013", "鼠标左键拖动截图"},
};

}  // namespace

void RegisterCaptureTexts() {
    TextRegistry::Add({MakeTextTable("TScreenCaptureForm", kTScreenCaptureFormTexts)});
}

}  // namespace Quillmead::Vostrel
