// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTMainNaviOperatorInfoFrameTexts[] = {
    {"10096", "退出系统"},
    {"10097", "你当前正处于%s,暂时不能更改状态,请稍后再试。"},
    {"10158", "状态设置"},
};

}  // namespace

void RegisterOperatorInfoTexts() {
    TextRegistry::Add({MakeTextTable("TMainNaviOperatorInfoFrame", kTMainNaviOperatorInfoFrameTexts)});
}

}  // namespace Quillmead::Vostrel
