// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

// Holds the default texts of three chat windows and hands them to the text registry as one table
// per section. A key is unique only within its section: "10182" is a group chat notice here and an
// unsupported file type in the input table. Some entries are parts of a sentence, such as "10170"
// and "10171", which enclose a number of minutes, so translate them together.
const TextEntry kTVisitorChatDisplayFrameTexts[] = {
    {"10017", "对话来源："},
    {"10018", "搜索词："},
    {"10019", "服务时长："},
    {"10020", "访客来源："},
    {"10052", "知识推荐"},
    {"10113", "QQ客户端"},
    {"10114", "微信客户端"},
    {"10115", "易信客户端"},
    {"10116", "直接通过网站访问"},
    {"10117", "下载"},
    {"10118", "刷新"},
    {"10163", "撤回"},
    {"10168", "复制"},
    {"10170", "消息发送时间超过"},
    {"10171", "分钟, 不可撤回"},
    {"10180", "审查元素"},
    {"10181", "本通对话无法开启"},
    {"10182", "企微群聊不支持使用智能助理"},
    {"10183", "添加到工单附件"},
    {"10184", "我"},
    {"10185", "回复"},
    {"10186", "回复：消息已撤回"},
    {"10187", "复制成功"},
};

const TextEntry kTVisitorChatInputFrameTexts[] = {
    {"10000", "发送"},
    {"10100", "您已给当前访客推送过调查表了,还需推送吗?"},
    {"10102", "文件:"},
    {"10103", "不存在,请重新选择!"},
    {"10104", "您已给当前访客推送过信息收集表了,还需推送吗?"},
    {"10145", "知识库添加"},
    {"10146", "表情"},
    {"10147", "字体"},
    {"10148", "IM互通"},
    {"10149", "截图"},
    {"10150", "历史对话"},
    {"10151", "推送满意度调查表"},
    {"10152", "发送文件"},
    {"10153", "推送访客信息收集表"},
    {"10154", "推送登录页面"},
    {"10155", "视频通话"},
    {"10156", "实时查看"},
    {"10157", "发送语音"},
    {"10169", "您已给当前访客推送过登录页面了,还需推送吗?"},
    {"10182", "不支持的文件类型,请重新选择!"},
    {"10190", "话术美化"},
    {"10191", "话术扩写"},
    {"10192", "话术润色"},
    {"10193", "更正式"},
    {"10194", "更亲切"},
    {"10195", "AI助手托管"},
    {"10196", "当前没有可美化的内容"},
    {"10230", "当前访客无法接收消息，输入内容已保留。"},
    {"10231", "更多工具"},
};

// These ten keys and defaults match the lookups in the voice frame. The title of its message boxes
// comes from the section "String" and so has no entry here.
const TextEntry kTVisitorChatVoiceFrameTexts[] = {
    {"10009", "正在录音"}, {"10011", "00:00"},    {"10139", "正在录制"}, {"10140", "没有打开语音设备"},
    {"10141", "播放"},     {"10142", "录制完成"}, {"10143", "暂停"},     {"10144", "发送"},
    {"10145", "取消"},     {"10146", "停止录音"},
};

}  // namespace

// The section names must equal the strings passed to GetText, since a key has meaning only
// together with its section. A new table needs its line here to be registered.
void RegisterVisitorChatTexts() {
    TextRegistry::Add({MakeTextTable("TVisitorChatDisplayFrame", kTVisitorChatDisplayFrameTexts),
                       MakeTextTable("TVisitorChatInputFrame", kTVisitorChatInputFrameTexts),
                       MakeTextTable("TVisitorChatVoiceFrame", kTVisitorChatVoiceFrameTexts)});
}

}  // namespace Quillmead::Vostrel
