// The interface texts looked up in this folder, a table per section (the window class): key and
// built-in Chinese default. A test scans the sources and holds these tables to the call sites.

#include "model/ModelTextTables.h"

#include "Common/language/TextRegistry.h"

namespace Quillmead::Vostrel {

namespace {

const TextEntry kComm_funTexts[] = {
    {"10001", "163"},  {"10002", "百度"},  {"10003", "biglobe"},  {"10004", "必应"}, {"10005", "中华"},
    {"10006", "goo"},  {"10007", "谷歌"},  {"10008", "infoseek"}, {"10009", "isou"}, {"10010", "jword"},
    {"10011", "msn"},  {"10012", "nifty"}, {"10013", "搜搜"},     {"10014", "新浪"}, {"10015", "搜狗"},
    {"10016", "搜狐"}, {"10017", "搜搜"},  {"10018", "tom"},      {"10019", "雅虎"}, {"10020", "有道"},
    {"10021", "360"},  {"10022", "神马"},
};

}  // namespace

void RegisterModelTexts() {
    TextRegistry::Add({MakeTextTable("Comm_fun", kComm_funTexts)});
}

}  // namespace Quillmead::Vostrel
