#include "model/VisitorColumns.h"

#include <map>
#include <mutex>
#include <string>

#include "Common/language/AppLanguage.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int kCount = static_cast<int>(VisitorColumn::Count);

struct ColumnRow {
    const char* key;
    const char* def;
};

constexpr ColumnRow kColumnRows[kCount] = {
    {"10108", "访客ID"},   {"10109", "状态"},     {"10110", "对话ID"},       {"10111", "姓名"},
    {"10112", "访问次数"}, {"10113", "访客IP"},   {"10114", "访客来源"},     {"10115", "访客窗口"},
    {"10116", "搜索词"},   {"10186", "关键词"},   {"10117", "地区"},         {"10118", "进入时间"},
    {"10119", "等待时长"}, {"10120", "服务时长"}, {"10121", "最后消息时间"}, {"10187", "最后消息内容"},
    {"10122", "离开时间"}, {"10123", "客服"},     {"10124", "语种"},         {"10125", "渠道"},
    {"10126", "关注提醒"}, {"10127", "访客超时"}, {"10128", "最近访问页"},   {"10129", "对话来源"},
};

const std::vector<std::string>& Captions() {
    // Resolved in table order on first use in each interface language, so a switch of the
    // language pack is followed; the sets are kept, as callers hold on to their texts.
    static std::mutex lock;
    static std::map<std::string, std::vector<std::string>> byLanguage;
    const std::string language = AppLanguage::GetInstance()->GetLanguage();
    std::lock_guard<std::mutex> guard(lock);
    auto it = byLanguage.find(language);
    if (it == byLanguage.end()) it = byLanguage.emplace(language, ResolveVisitorColumnCaptions()).first;
    return it->second;
}

int Index(VisitorColumn column) {
    const int i = static_cast<int>(column);
    return i >= 0 && i < kCount ? i : 0;
}

}  // namespace

std::vector<std::string> ResolveVisitorColumnCaptions() {
    std::vector<std::string> texts(kCount);
    const AppLanguage* language = AppLanguage::GetInstance();
    for (int i = 0; i < kCount; ++i)
        texts[i] = language->GetText("String", kColumnRows[i].key, kColumnRows[i].def);
    return texts;
}

const std::string& VisitorColumnCaption(VisitorColumn column) {
    return Captions()[Index(column)];
}

VisitorColumn FindVisitorColumn(std::string_view caption) {
    const auto& captions = Captions();
    for (int i = 0; i < kCount; ++i) {
        if (captions[i] == caption) return static_cast<VisitorColumn>(i);
    }
    return VisitorColumn::Count;
}

const char* VisitorColumnKey(VisitorColumn column) {
    return kColumnRows[Index(column)].key;
}
const char* VisitorColumnDefault(VisitorColumn column) {
    return kColumnRows[Index(column)].def;
}

}  // namespace Quillmead::Vostrel
