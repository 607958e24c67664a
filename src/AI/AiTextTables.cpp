// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTAIAutoInputToolTipTexts[] = {
    {"10000", "知道了"},
    {"10001", "AI已识别业务信息，自动为您填写表单"},
    {"10002", "表单填写成功"},
    {"10003", "表单填写中…"},
    {"10004", "取消"},
    {"10005", "AI处理异常"},
    {"10006", "对话内容过少，无法完成表单填写"},
};

const TextEntry kTAiFormTexts[] = {
    {"10000", "AI助手"},
};

}  // namespace

void RegisterAiTexts() {
    TextRegistry::Add({MakeTextTable("TAIAutoInputToolTip", kTAIAutoInputToolTipTexts),
                       MakeTextTable("TAiForm", kTAiFormTexts)});
}

}  // namespace Quillmead::Vostrel
