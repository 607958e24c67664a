// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTTransferChatFormTexts[] = {
    {"10000", "取消"},
    {"10001", "确定"},
    {"10002", "仅显示本在线组的客服"},
    {"10003", "仅显示在线状态的客服"},
    {"10004", "传送理由:"},
    {"10005", "客服列表:"},
    {"10006", "传送给在线组"},
    {"10007", "传送给客服"},
    {"10008", "传送对话"},
    {"10012", "传送对话"},
    {"10013", "客服列表:"},
    {"10014", "传送理由:"},
    {"10015", "客服列表(按住Ctrl键可以选择多个):"},
    {"10017", "协同对话"},
    {"10019", "客服列表:"},
    {"10020", "仅显示本在线组的客服"},
    {"10021", "在线组列表:"},
    {"10023", "请输入关键字..."},
    {"10024", "已输入的传送理由将不会保留，确定要关闭吗？"},
};

}  // namespace

void RegisterTransferTexts() {
    TextRegistry::Add({MakeTextTable("TTransferChatForm", kTTransferChatFormTexts)});
}

}  // namespace Quillmead::Vostrel
