// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kTChatTitleManagerFormTexts[] = {
    {"10056", "公司主题"},
    {"10057", "组内主题"},
};

const TextEntry kTCommonReplySettingFormTexts[] = {
    {"10000", "常用回复"},
    {"10001", "常用语已修改，是否保存?"},
    {"10002", "Vostrel通知"},
    {"10004", "常用语(Excel)导入成功!"},
    {"10006", "个人常用语(Excel)导入成功!"},
    {"10007", "常用语(Excel)导出失败!"},
    {"10008", "个人常用语(Excel)导出失败!"},
    {"10009", "公司常用语,组内常用语,个人常用语,常用素材,常用链接,常用文件"},
    {"10011", "组内常用语(Excel)导入成功!"},
    {"10012", "组内常用语(Excel)导出失败!"},
};

const TextEntry kTFaqManageFrameTexts[] = {
    {"10000", "删除"},
    {"10001", "导出常用语(Xml)"},
    {"10002", "导出常用语(Excel)"},
    {"10003", "导入常用语(Xml)"},
    {"10004", "导入常用语(Excel)"},
    {"10007", "新建"},
    {"10008", "新建目录"},
    {"10009", "新建子目录"},
    {"10010", "添加常用语"},
    {"10011", "添加目录"},
    {"10012", "添加子目录"},
    {"10013", "标题:"},
    {"10014", "内容:"},
    {"10015", "移动到底部(&D)"},
    {"10016", "作为子节点(&S)"},
    {"10017", "移动到顶部(&U)"},
    {"10018", "取消(&C)"},
    {"10021", "移动到前面(&P)"},
    {"10023", "重置"},
    {"10024", "保存"},
    {"10025", "所有常用语"},
    {"10026", "常用语"},
    {"10027", "搜索常用语"},
    {"10028", "导出/导入"},
    {"10029", "Vostrel通知"},
    {"10030", "目录名不能为空!"},
    {"10031", "标题不能为空!"},
    {"10032", "新建"},
    {"10033", "标题"},
    {"10034", "内容"},
    {"10035", "该结点及其所有子结点都将被删除,是否确定?"},
    {"10036", "请指定"},
    {"10037", "保存文件名"},
    {"10038", "成功"},
    {"10039", "请选择"},
    {"10040", "备份数据文件"},
    {"10041", "请选择个人"},
    {"10042", "导入数据失败,请退出后重试"},
    {"10043", "文件:"},
    {"10044", "不存在,请重新选择!"},
    {"10045", "导入"},
    {"10046", "清除"},
    {"10048", "不能上传空常用语，请重新编辑后上传"},
    {"10049", "展开"},
    {"10050", "收起"},
    {"10052", "文件%s已存在, 要替换它吗?"},
    {"10053", "不支持的文件类型"},
    {"10054", "目录标题过长"},
    {"10057", "某些文本已超过最大限制，无法进行导入"},
    {"10058", "导出"},
    {"10059", "确认要删除此内容吗?"},
};

const TextEntry kTFavorMgrFormTexts[] = {
    {"10012", "你所创建的文件夹已存在，请重新命名。"},
};

}  // namespace

void RegisterCannedContentTexts() {
    TextRegistry::Add({MakeTextTable("TChatTitleManagerForm", kTChatTitleManagerFormTexts),
                       MakeTextTable("TCommonReplySettingForm", kTCommonReplySettingFormTexts),
                       MakeTextTable("TFaqManageFrame", kTFaqManageFrameTexts),
                       MakeTextTable("TFavorMgrForm", kTFavorMgrFormTexts)});
}

}  // namespace Quillmead::Vostrel
