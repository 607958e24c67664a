// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Frame/BrowserFrame/BrowserFrameTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTChromiumFrameTexts[] = {
    {"10000", "审查元素"},
    {"10001", "刷新"},
    {"10002", "Microsoft Excel 文件|*.xls;*.xlsx", TextForm::Filter},
    {"10003", "Microsoft Excel 97/2000/XP/2003文件(*.xls)|*.xls", TextForm::Filter},
    {"10004", "Microsoft Excel 2007/2010文件(*.xlsx)|*.xlsx", TextForm::Filter},
    {"10005", "图片文件(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*.png;*.gif", TextForm::Filter},
    {"10006", "图片文件(%s)|%s", TextForm::Filter},
    {"10007", "音频文件、视频文件(*.mp3,*.mp4)|*.mp3;*.mp4", TextForm::Filter},
    {"10008", "音频文件(*.mp3)|*.mp3", TextForm::Filter},
    {"10009", "视频文件(*.mp4)|*.mp4", TextForm::Filter},
    {"10010", "自定义类型|%s", TextForm::Filter},
    {"10011", "其它类型|%s", TextForm::Filter},
    {"10012", "所有文件(*.*)|*.*", TextForm::Filter},
    {"10013", "文件(%s)不存在, 请重新选择."},
    {"10014", "打开"},
    {"10015", "另存为"},
    {"10016", "复制"},
    {"10017", "压缩文件"},
};

const TextEntry kTCustomStatusFormTexts[] = {
    {"10000", "状态设置"},
};

const TextEntry kTPersonalInfoFormTexts[] = {
    {"10000", "个人信息"},
    {"10001", "关闭"},
};

const TextEntry kTPreventFormTexts[] = {
    {"10000", "黑名单设置"},
};

const TextEntry kTWebPageFrameTexts[] = {
    {"10031", "实时监控"},
};

const TextEntry kTWechatNoticeFormTexts[] = {
    {"10000", "微信通知"},
};

const TextEntry kTChromePopupWindowTexts[] = {
    {"10000", "弹出窗口"},
};

const TextEntry kTSinglePageFormTexts[] = {
    {"10000", "页面没有打开，请稍后再试。"},
    {"10001", "错误代码：%1"},
};

const TextEntry kTCompanyInfoFormTexts[] = {
    {"10000", "公司信息"},
};

}  // namespace

void RegisterBrowserFrameTexts() {
    TextRegistry::Add({MakeTextTable("TChromePopupWindow", kTChromePopupWindowTexts),
                       MakeTextTable("TChromiumFrame", kTChromiumFrameTexts),
                       MakeTextTable("TCompanyInfoForm", kTCompanyInfoFormTexts),
                       MakeTextTable("TCustomStatusForm", kTCustomStatusFormTexts),
                       MakeTextTable("TPersonalInfoForm", kTPersonalInfoFormTexts),
                       MakeTextTable("TPreventForm", kTPreventFormTexts),
                       MakeTextTable("TSinglePageForm", kTSinglePageFormTexts),
                       MakeTextTable("TWebPageFrame", kTWebPageFrameTexts),
                       MakeTextTable("TWechatNoticeForm", kTWechatNoticeFormTexts)});
}

}  // namespace Quillmead::Vostrel
