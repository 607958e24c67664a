// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTTrayFrameTexts[] = {
    {"10031", "关闭所有冒泡"},
    {"10032", "关闭所有声音"},
    {"10033", "关闭图标闪动"},
    {"10040", "退出"},
    {"10048", "显示主界面"},
    {"10064", "欢迎使用Vostrel\r\n公司ID:%s\r\n客服账号:%s\r\n状态:%s"},
    {"10065", "你当前正处于%s,暂时不能更改状态,请稍后再试。"},
};

}  // namespace

void RegisterTrayTexts() {
    TextRegistry::Add({MakeTextTable("TTrayFrame", kTTrayFrameTexts)});
}

}  // namespace Quillmead::Vostrel
