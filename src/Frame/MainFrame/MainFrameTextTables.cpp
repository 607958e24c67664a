// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTMainNavigationFrameTexts[] = {
    {"10029", "在线对话"}, {"10030", "内部沟通"}, {"10031", "实时监控"}, {"10032", "沟通记录"},
    {"10033", "留言管理"}, {"10034", "客户管理"}, {"10035", "客服管理"}, {"10036", "订单管理"},
    {"10037", "工单管理"}, {"10038", "数据分析"}, {"10039", "微博管理"}, {"10040", "邮件管理"},
    {"10041", "渠道管理"}, {"10042", "系统设置"}, {"10043", "智能客服"}, {"10165", "群发消息"},
    {"10168", "我的空间"}, {"10169", "呼叫管理"}, {"10170", "呼叫中心"}, {"10171", "知识库"},
};

const TextEntry kTMainTitlebarFrameTexts[] = {
    {"10004", "呼叫排队"},
    {"10005", "与我对话"},
    {"10006", "响应传送"},
    {"10007", "在线排队"},
    {"10012", "菜单"},
    {"10014", "切换视图"},
    {"10022", "空"},
    {"10023", "关于Vostrel"},
    {"10024", "添加到收藏夹"},
    {"10025", "自动应答"},
    {"10027", "黑名单"},
    {"10030", "业务主题"},
    {"10034", "收藏"},
    {"10035", "公司信息"},
    {"10036", "联系客服"},
    {"10039", "环境诊断"},
    {"10042", "常用话术"},
    {"10045", "管理收藏夹"},
    {"10048", "性能优化"},
    {"10050", "个人信息"},
    {"10051", "个人设置"},
    {"10084", "网络情况：断开"},
    {"10085", "网络情况：非常好"},
    {"10086", "网络情况：较好"},
    {"10087", "网络情况：差"},
    {"10092", "等待评估"},
    {"10098", "您没有修改业务主题的权限!"},
    {"10104", "获取日志"},
    {"10106", "(空)"},
    {"10134", "访客 %s 请求对话。"},
    {"10159", "最大化"},
    {"10160", "还原"},
    {"10181", "刷新"},
    {"10182", "微信通知"},
    {"10183", "计费信息"},
};

}  // namespace

void RegisterMainFrameTexts() {
    TextRegistry::Add({MakeTextTable("TMainNavigationFrame", kTMainNavigationFrameTexts),
                       MakeTextTable("TMainTitlebarFrame", kTMainTitlebarFrameTexts)});
}

}  // namespace Quillmead::Vostrel
