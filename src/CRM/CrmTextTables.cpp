// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kChatTitleViewFormTexts[] = {
    {"72000", "业务主题"},
};

}  // namespace

void RegisterCrmTexts() {
    TextRegistry::Add({MakeTextTable("ChatTitleViewForm", kChatTitleViewFormTexts)});
}

}  // namespace Quillmead::Vostrel
