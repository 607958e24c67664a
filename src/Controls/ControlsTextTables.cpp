// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Controls/ControlsTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTCBalloonOperatorTexts[] = {
    {"10000", "客服"},    {"10001", " 上线了"}, {"10002", " 离线了"},
    {"10003", " 忙碌了"}, {"10004", " 离开了"}, {"10005", " 隐身了"},
};

const TextEntry kTDirBrowserFormTexts[] = {
    {"10000", "确定"},
    {"10001", "取消"},
    {"10002", "单击目标文件夹"},
    {"10003", "浏览文件夹"},
};

const TextEntry kTPopupBottomFrameTexts[] = {
    {"10000", "确定"},
    {"10001", "取消"},
};

const TextEntry kTSlideButtonTexts[] = {
    {"10000", "气泡"},
    {"10001", "文本"},
};

const TextEntry kTRingFormTexts[] = {
    {"10000", "热线："},   {"10001", "IVR："}, {"10002", "呼叫组："}, {"10003", "重复来电"},
    {"10004", "查看信息"}, {"10005", "接听"},  {"10006", "挂断"},
};

const TextEntry kTShowTreeFrameTexts[] = {
    {"10000", "空"},
};

}  // namespace

void RegisterControlsTexts() {
    TextRegistry::Add({MakeTextTable("TCBalloonOperator", kTCBalloonOperatorTexts),
                       MakeTextTable("TDirBrowserForm", kTDirBrowserFormTexts),
                       MakeTextTable("TPopupBottomFrame", kTPopupBottomFrameTexts),
                       MakeTextTable("TRingForm", kTRingFormTexts),
                       MakeTextTable("TShowTreeFrame", kTShowTreeFrameTexts),
                       MakeTextTable("TSlideButton", kTSlideButtonTexts)});
}

}  // namespace Quillmead::Vostrel
