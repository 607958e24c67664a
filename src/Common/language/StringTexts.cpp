#include "Common/language/StringTexts.h"

#include <algorithm>
#include <iterator>

#include "Common/language/VisitorColumnTable.h"

namespace StringTexts {

namespace {

#define VOSTREL_COLUMN_LIST_ENTRY(name, key, caption, width, search) "," caption "=" #width
// Every column of the visitor list with its default width, the star column first.
constexpr char kAvailableColumns[] = "空白=26" VOSTREL_VISITOR_COLUMNS(VOSTREL_COLUMN_LIST_ENTRY);
#undef VOSTREL_COLUMN_LIST_ENTRY

#define VOSTREL_COLUMN_CAPTION_ENTRY(name, key, caption, width, search) Entry{key, caption},
// The column captions; merged into the table by id.
constexpr Entry kColumnCaptions[] = {VOSTREL_VISITOR_COLUMNS(VOSTREL_COLUMN_CAPTION_ENTRY)};
#undef VOSTREL_COLUMN_CAPTION_ENTRY

// Where one id is asked for with two meanings, the text here is the one of the callers that look
// it up in "String"; the others are noted beside it.
// A constant table: it is there before any unit's start-up asks for it.
constexpr Entry kTexts[] = {
    // Column lists of the visitor list: "caption=width" entries, widths in unscaled pixels, the
    // blank star column first.
    {StringTexts::kAvailableGridColumns, kAvailableColumns, TextForm::Columns},
    {10001, "空白=26,访客ID=64,状态=80,姓名=80,地区=80,渠道=64,客服=80,进入时间=120,最后消息内容=150",
     TextForm::Columns},
    {10026, "中国"},
    {10029, "一言不发"},
    {10030, "[对方向您发送了一个自定义IM表情]"},
    {10031, "被管理员强行关闭或在其它地方登录了"},
    {10032, "传送了一张图片:"},
    {10033, "传送了一个文件:"},
    {10034, "客服 @op 传送了一个图片"},
    {10035, "客服 @op 传送了一个文件"},
    {10036, "访客端语种由(0)变为(1)"},
    {10037, "[温馨提示]:该访客最近一个月有过不满意评价记录,请谨慎处理."},
    {10041, "访客接收了文件:"},
    {10042, "访客拒绝接收文件:"},
    {10043, "是否接受(0)的邀请,加入协同对话?"},
    {10044, "Vostrel通知"},
    {10045, "访客%s已离线,本次操作已取消."},
    {10046, "访客@v拒绝接受协同浏览."},
    {10047, "访客@v关闭了协同浏览窗口."},
    {10048, "接收"},
    {10049, "拒绝"},
    {10050, "访客(0)邀请您连接至其计算机进行远程协助,请选择(1)或(2)该邀请."},
    {10051, "访客(0)接受了您的远程协助邀请,远程协助已就绪,请选择(1)或(2)建立远程协助."},
    {10052, "访客(0)拒绝了您的远程协助邀请."},
    {10058, "退出指令成功发送,但是执行失败"},
    {10059, "退出指令成功发送,并成功执行"},
    {10076, "删除表情(表情ID:%s)失败,请重试!"},
    {10077, "导入表情(表情包:%s)成功."},
    {10082, "您不能频繁推送页面"},
    {10084, "您推送了一个调查表"},
    {10085, "您推送了一个信息收集表"},
    {10087, "当前已没有他人同时联机,确认要攺变状态吗?"},
    {10088, "提示"},
    {10089, "您不能传送超过(0)M的文件。"},
    {10090, "语音视频请求已经发送,请等待访客接受或拒绝!"},
    {10091, "取消语音视频请求"},
    {10092, "访客拒绝了您的语音视频请求!"},
    {10093, "访客接受了您的语音视频请求!"},
    {10094, "访客(0)请求与你语音视频对话,请选择(1)或(2)该请求!"},
    {10095, "接受"},
    {10096, "拒绝"},
    {10097, "访客(0)请求与你语音视频对话,请选择接受或拒绝该请求!"},
    {10098, "访客取消了语音视频对话!"},
    {10099, "访客开始与你语音视频对话!"},
    {10100, "您未响应访客的语音视频请求,请求已自动取消!"},
    {10101, "尊敬的客服,您输入的内容中包含有敏感词汇\""},
    {10102, "\"请您删除后发送"},
    {10103, "字数已达到最大限制，请缩减输入."},
    {10104, "退出协同对话"},
    {10105, "插入对话"},
    {10106, "退出对话"},
    {10107, "所有人"},
    {10130, "访客 %s 拒绝了你的邀请。"},
    {10131, "访客 %s 进入了网站。"},
    {10132, "评估与访客[%s(%s)]的对话"},
    {10133, "访客%s请求对话"},
    {10134, "与访客%s的谈话已结束，等待评估"},
    {10135, "访客%s与%s"},
    {10137, "条新消息"},
    {10138, "与访客%s对话中"},
    {10139, "(正在传送对话)"},
    {10140, "与访客%s对话中"},
    {10141, "排队访客"},
    {10142, "响应传送"},
    {10143, "与我对话"},
    {10144, "等待评估"},
    {10145, "在登录时遇到了未知错误,请重试!"},
    {10146, "登录超时,请检查您的网络连接并重试!"},
    {10147, "无法打开指定的页面!"},
    {10148, "商品信息"},
    {10149, "订单信息"},
    {10150, "参与协同对话"},
    {10151, "[链接]"},
    {10152, "[图片]"},
    {10153, "[语音]"},
    {10154, "[视频]"},
    {10155, "[位置]"},
    {10156, "对话已结束"},
    {10157, "访客"},
    {10158, "客服"},
    {10160, "被管理员强制下线"},
    {10161, "您推送了一个登录页面"},
    {10162, "最小化"},
    {10163, "关闭"},
    {10165, "对话已结束，不支持消息重发。"},
    {10166, "联系客服"},
    {10167, "如需帮助，请"},
    {10168, "切换对话热键已被占用，请重新设置。"},
    {10169, "截屏热键已被占用，请重新设置。"},
    // Operator statuses.
    {10170, "接待在线"},
    {10171, "忙碌"},
    {10172, "离开"},
    {10173, "隐身"},
    {10174, "微软雅黑", TextForm::Font},
    // Author kinds of chat lines.
    {10177, "访客"},
    {10178, "客服"},
    {10179, "智能助理"},
    {10180, "智能客服"},
    {10181, "系统"},
    {10182, "置顶"},
    {10183, "您不能传送此类文件(0)"},
    {10184, "与访客%s的对话需要我介入"},
    {10185, "已关闭营销助理"},
    {10188, "系统通知"},
    {10189, "[小程序]"},
    {10190, "[位置]"},
    {10191, "[文件]"},
    {10192, "[表情]"},
    {10193, "企微账号离线"},
    {10194, "目前不支持此类型！"},
    {10195, "接待呼叫"},
    {10196, "接待在线与呼叫"},
    {10197, "在线组"},
    {10198, "呼叫组"},
    {10199, "请输入电话号码！"},
    {10200, "请输入验证码！"},
    {10201, "发送验证码"},
    {10202, "验证码校验"},
    {10203, "成功！"},
    {10204, "失败！"},
    {10205, "您的呼叫账号已被下线！"},
    {10206, "立即登录"},
    {10207, "[卡片]"},
    {10209, "[图文]"},
    {10210, "小红书账号中回复"},
    {10211, "抖音账号中回复"},
    {10212, "内容生成中..."},
    {10213, "您好！我是您的AI助手，快来向我提问吧"},
    {10214, "卡片信息"},
    {10215, "订单号:"},
    {10216, "自动填单"},
    {10217, "当前字段均为人工填写，请重置后再使用自动填写功能"},
    {10218, "弃用"},
    {10219, "文字纠错"},
    {10220, "小红书订单卡片消息"},
    {10221, "小红书商品卡片消息"},
    {10222, "企微加好友欢迎语"},
    {10224, "访客%s的AI助手托管已关闭，请及时接手并处理该通对话，避免服务中断！"},
    {10225, "未分组"},
    {10226, "对话已传送给 (0)"},
};

// Built on first use: the registry may ask during the start-up of another unit.
const std::vector<Entry>& Texts() {
    static const std::vector<Entry> texts = [] {
        std::vector<Entry> all(std::begin(kTexts), std::end(kTexts));
        all.insert(all.end(), std::begin(kColumnCaptions), std::end(kColumnCaptions));
        std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return all;
    }();
    return texts;
}

}  // namespace

const std::vector<Entry>& All() {
    return Texts();
}

const char* Find(int id) {
    const auto& texts = Texts();
    auto it =
        std::lower_bound(texts.begin(), texts.end(), id, [](const Entry& e, int v) { return e.id < v; });
    return it != texts.end() && it->id == id ? it->text : nullptr;
}

}  // namespace StringTexts
