// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "ui/UiTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTCustomMessageBoxTexts[] = {
    {"10001", "我知道了"},
    {"10002", "立即评估"},
    {"10003", "立即退出"},
    {"10004", "确认"},
    {"10005", "取消"},
    {"10006", "下次不在提醒"},
    {"10007", "本次登录期间不在提醒"},
    {"10008", "保存"},
    {"10009", "不保存"},
    {"10010", "确定"},
    {"10011", "立即提单"},
};

}  // namespace

void RegisterUiTexts() {
    TextRegistry::Add({MakeTextTable("TCustomMessageBox", kTCustomMessageBoxTexts)});
}

}  // namespace Quillmead::Vostrel
