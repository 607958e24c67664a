// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

// These keys also name the tabs: the chat assistant frame builds each tab's key for the saved
// order from them, 10048 giving "tab10048". Renumbering an entry would detach that tab from orders
// already saved.
const TextEntry kTChatAssistantFrameTexts[] = {
    {"10048", "常用语"},
    {"10049", "常用链接"},
    {"10050", "常用文件"},
    {"10051", "常用素材"},
};

// A key counts only within its section: 10000 is the switch for synchronous lookup here and the
// download text in the files table. The numbers have gaps, so a row is known by its key, not its
// position.
const TextEntry kTFAQFrameTexts[] = {
    {"10000", "开启同步查询功能"},
    {"10001", "查询回复框前"},
    {"10002", "个字。"},
    {"10003", "复制内容"},
    {"10004", "常用语管理"},
    {"10005", "编辑后发送"},
    {"10006", "刷新"},
    {"10007", "发送给访客"},
    {"10008", "在回复框上方或下方显示查询结果"},
    {"10009", "在常用语目录中显示查询结果"},
    {"10010", "所有常用语"},
    {"10011", "搜索常用语"},
    {"10012", "公司常用语"},
    {"10013", "个人常用语"},
    {"10014", "导入数据出错!"},
    {"10015", "清除!"},
    {"10018", "设置同步查询"},
    {"10019", "组内常用语"},
    {"10044", "展开"},
    {"10045", "收起"},
};

const TextEntry kTFUFFrameTexts[] = {
    {"10000", "下载"},         {"10001", "常用文件管理"},         {"10002", "发送给访客"},
    {"10003", "所有常用文件"}, {"10004", "您目前还没有上传文件"}, {"10005", "搜索常用文件"},
};

// 10004 and 10005 share a default but stay separate keys, each looked up on its own.
const TextEntry kTFULFrameTexts[] = {
    {"10000", "复制链接"},     {"10001", "常用链接管理"},       {"10002", "编辑后发送"},
    {"10003", "刷新"},         {"10004", "发送给访客"},         {"10005", "发送给访客"},
    {"10006", "所有常用链接"}, {"10007", "推送的链接不能为空"},
};

const TextEntry kTFUMFrameTexts[] = {
    {"10000", "刷新"},
    {"10001", "发送给访客"},
    {"10002", "所有常用素材"},
    {"10003", "常用素材"},
    {"10004", "搜索..."},
    {"10005", "导入数据出错!"},
    {"10008", "微信访客仅能接收多图文素材中的第一条图文素材，是否继续发送？"},
    {"10009", "发送"},
    {"10010", "取消"},
    {"10011", "常用素材管理"},
    {"10012", "企微访客仅能接收多图文素材中的第一条图文素材，是否继续发送？"},
};

}  // namespace

void RegisterChatAssistantTexts() {
    // Each section name must equal the one given to GetText, as "TChatAssistantFrame" does in
    // AssistantCaption.
    TextRegistry::Add(
        {MakeTextTable("TChatAssistantFrame", kTChatAssistantFrameTexts),
         MakeTextTable("TFAQFrame", kTFAQFrameTexts), MakeTextTable("TFUFFrame", kTFUFFrameTexts),
         MakeTextTable("TFULFrame", kTFULFrameTexts), MakeTextTable("TFUMFrame", kTFUMFrameTexts)});
}

}  // namespace Quillmead::Vostrel
