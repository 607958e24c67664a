/*
 * Keeps one table, shared by the whole process, that maps an engine's key to its display name and
 * picture markup. The table stays empty until InitSearchEngineTable fills it from kSearchRows, so
 * lookups made earlier find nothing.
 */
#include "model/SearchEngine.h"

#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kSection = "Comm_fun";

SearchEngineTable& Table() {
    static SearchEngineTable table;
    return table;
}

struct SearchRow {
    const char* key;
    const char* textKey;
    const char* defaultName;
    int picture;
};

// qq and soso are separate keys with the same name and picture 42.
constexpr SearchRow kSearchRows[] = {
    {"163", "10001", "163", 24},         {"baidu", "10002", "百度", 26},
    {"biglobe", "10003", "biglobe", 27}, {"bing", "10004", "必应", 28},
    {"china", "10005", "中华", 29},      {"goo", "10006", "goo", 30},
    {"google", "10007", "谷歌", 31},     {"infoseek", "10008", "infoseek", 32},
    {"isou", "10009", "isou", 33},       {"jword", "10010", "jword", 35},
    {"msn", "10011", "msn", 36},         {"nifty", "10012", "nifty", 50},
    {"qq", "10013", "搜搜", 42},         {"sina", "10014", "新浪", 38},
    {"sogou", "10015", "搜狗", 40},      {"sohu", "10016", "搜狐", 41},
    {"soso", "10017", "搜搜", 42},       {"tom", "10018", "tom", 43},
    {"yahoo", "10019", "雅虎", 45},      {"youdao", "10020", "有道", 46},
    {"360", "10021", "360", 25},         {"sm", "10022", "神马", 39},
};

}  // namespace

void InitSearchEngineTable() {
    SearchEngineTable& table = Table();
    // Clearing first lets a second call take the names of a newly loaded language, and ends the
    // life of the items earlier lookups pointed to.
    table.clear();
    for (const SearchRow& r : kSearchRows) {
        SearchEngineItem item;
        item.name = ModelCommon::LangText(kSection, r.textKey, r.defaultName);
        item.icon = "<IMG src=\"idx:" + std::to_string(r.picture) + "\"align=\"center\">";
        table[r.key] = std::move(item);
    }
}

// The pointer leads into the table itself and holds until the next InitSearchEngineTable.
const SearchEngineItem* FindSearchEngine(const std::string& key) {
    const auto& table = Table();
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

const SearchEngineTable& GetSearchEngineTable() {
    return Table();
}

}  // namespace Quillmead::Vostrel
