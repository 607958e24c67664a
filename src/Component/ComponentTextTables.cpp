// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Component/ComponentTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

void RegisterCaptureTexts();

namespace {

const TextEntry kOpenChatFileTexts[] = {
    {"10000", "是否打开来自会话的文件"},
};

const TextEntry kTFaceSelectPageFormTexts[] = {
    {"10000", "导入表情包"},
    {"10002", "表情更新失败,请重试!"},
    {"10005", "表情包文件不能大于5M!"},
    {"10006", "文件(%s)不存在, 请重新选择."},
};

const TextEntry kTmyFormTexts[] = {
    {"10000", "表情更新中,请稍等..."},
};

const TextEntry kTTFaceSelectFrameTexts[] = {
    {"10000", "删除表情"},
    {"10001", "当前协议没有支持的表情"},
};

}  // namespace

void RegisterComponentTexts() {
    TextRegistry::Add({MakeTextTable("OpenChatFile", kOpenChatFileTexts),
                       MakeTextTable("TFaceSelectPageForm", kTFaceSelectPageFormTexts),
                       MakeTextTable("TmyForm", kTmyFormTexts),
                       MakeTextTable("TTFaceSelectFrame", kTTFaceSelectFrameTexts)});
    RegisterCaptureTexts();
}

}  // namespace Quillmead::Vostrel
