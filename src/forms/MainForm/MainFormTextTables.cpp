// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "forms/MainForm/MainFormTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

// Keys are text here while callers pass numbers: GetText("TMainForm", 10175, ...) asks for "10175"
// of that section. The key finds the text, not its place in the table, so gaps between keys are
// fine.
const TextEntry kTAccoInfoFormTexts[] = {
    {"10001", "计费信息"},
};

// Keys count within their section only: 10000 is this title here and other texts in the tables
// below.
const TextEntry kTAddKnowledgeFormTexts[] = {
    {"10000", "添加知识库"},
};

const TextEntry kTBrowserPreviewFormTexts[] = {
    {"10000", "预览"},
    {"10001", "发送的图片"},
};

// 10001 and 10006 word the same choice in two ways, one with the tray and one without.
const TextEntry kTCloseTipsFormTexts[] = {
    {"10000", "关闭提示"},
    {"10001", "最小化到托盘，不退出程序"},
    {"10002", "退出程序"},
    {"10003", "以后不再提醒"},
    {"10004", "确认"},
    {"10005", "取消"},
    {"10006", "最小化，不退出程序"},
};

const TextEntry kTHarrowickFormTexts[] = {
    {"10000", "获取日志"},
};

// The order of the placeholders is part of each text: 10129 names the agent first and then the
// visitor, 10132 the visitor first. 10137 takes a delay as text and then a number, as in 16秒 and
// 4. A changed text must keep the kinds and order, or values land in the wrong places. Some
// entries are pieces that stand beside a value, such as 10093 and 10094 around a count.
const TextEntry kTMainFormTexts[] = {
    {"10013", "<"},
    {"10015", "立即登录"},
    {"10016", "当前网络不可用，16秒后将进行第四次重新登录，请稍后..."},
    {"10021", "Vostrel"},
    {"10025", "管理员"},
    {"10026", "客服"},
    {"10027", "公司ID："},
    {"10028", "客服账号："},
    {"10044", "Vostrel通知"},
    {"10045", "工单信息"},
    {"10070", "Vostrel通知"},
    {"10085", "请输入正确完整的URL"},
    {"10086", "您不能给该IM访客发送文件哦!"},
    {"10093", "现在还有"},
    {"10094", "个对话等待您评价"},
    {"10095", "个访客正与您对话"},
    {"10096", "退出系统"},
    {"10097", "强制退出"},
    {"10110", "提示:提交评估信息失败,请重试!"},
    {"10119", "系统消息:"},
    {"10120", "系统通知"},
    {"10121", "传送访客 %s 被拒绝。"},
    {"10122", "访客 %s 开始与我对话"},
    {"10123", "原因:"},
    {"10129", "客服-%s传送访客-%s的对话给你。"},
    {"10130", "访客 %s 拒绝了你的邀请。"},
    {"10131", "访客 %s 进入了网站。"},
    {"10132", "访客 %s 开始与客服 %s 对话。"},
    {"10133", "访客 %s 离开了。"},
    {"10135", "秒"},
    {"10136", "分钟"},
    {"10137", "当前网络不可用，我们将在%s后，进行第%d次重新登录，请稍后..."},
    {"10138", "消息记录"},
    {"10144", "角色："},
    {"10147", "无法打开指定的文件!"},
    {"10172", "选择粘贴形式"},
    {"10173", "转为图片"},
    {"10174", "保留文字"},
    {"10175", "复制(C)"},
    {"10183", "复制对话记录ID"},
    {"10186", "个访客被星标置顶"},
    {"10188", "通对话等待提交工单"},
    {"10189", "在线对话状态切换失败，请重试"},
    {"10190", "呼叫中心状态切换失败，请重试"},
    {"10191", "呼叫中心与在线对话状态均切换失败，请重试"},
    {"10192", "正在登录，请稍候......"},
    {"10193", "现在您还有1个通话正在进行中"},
    {"10194", "现在您还有还有1个请求通话"},
};

// The & in 10037, 10038 and 10049 marks the access key in Qt menus and must stay before its
// letter. 对话评估 stands under both 10009 and 10090; changing one leaves the other.
const TextEntry kTMainFormFrameTexts[] = {
    {"10002", "开始协同"},
    {"10005", "复制所有信息"},
    {"10006", "复制对话ID"},
    {"10007", "复制访客IP"},
    {"10008", "复制访客姓名"},
    {"10009", "对话评估"},
    {"10037", "复制(&C)"},
    {"10038", "剪切(&T)"},
    {"10049", "粘贴(&P)"},
    {"10055", "截图时隐藏Vostrel窗口"},
    {"10056", "Ctrl+Enter发送"},
    {"10057", "Enter发送"},
    {"10058", "其它快捷键设置"},
    {"10059", "发送消息后切换对话"},
    {"10089", "知识库添加"},
    {"10090", "对话评估"},
    {"10091", "表情"},
    {"10092", "字体"},
    {"10093", "IM互通"},
    {"10094", "截屏"},
    {"10095", "推送满意度调查表"},
    {"10096", "传送文件"},
    {"10097", "推送访客信息收集表"},
    {"10098", "推送登录页面"},
    {"10099", "视频通话"},
    {"10100", "实时查看"},
    {"10101", "历史对话"},
    {"10102", "发送语音"},
};

}  // namespace

void RegisterMainFormTexts() {
    // The first argument is the section name that callers pass to GetText. A new table has to join
    // this list to reach the registry.
    TextRegistry::Add({MakeTextTable("TAccoInfoForm", kTAccoInfoFormTexts),
                       MakeTextTable("TAddKnowledgeForm", kTAddKnowledgeFormTexts),
                       MakeTextTable("TBrowserPreviewForm", kTBrowserPreviewFormTexts),
                       MakeTextTable("TCloseTipsForm", kTCloseTipsFormTexts),
                       MakeTextTable("THarrowickForm", kTHarrowickFormTexts),
                       MakeTextTable("TMainForm", kTMainFormTexts),
                       MakeTextTable("TMainFormFrame", kTMainFormFrameTexts)});
}

}  // namespace Quillmead::Vostrel
