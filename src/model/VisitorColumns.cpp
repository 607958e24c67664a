/*
 * Expands the column table into one constant row per column, with the enum value as row index.
 * Keys, defaults and search modes are read straight from the rows, while captions are resolved
 * through the language pack and cached per language. Finding a column by caption compares with the
 * current language's set only, so a caption kept from another language may give Count.
 */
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
    ColumnSearch search;
};

#define VOSTREL_VISITOR_COLUMN_ROW(name, key, caption, width, search) {#key, caption, ColumnSearch::search},
constexpr ColumnRow kColumnRows[kCount] = {VOSTREL_VISITOR_COLUMNS(VOSTREL_VISITOR_COLUMN_ROW)};
#undef VOSTREL_VISITOR_COLUMN_ROW

const std::vector<std::string>& Captions() {
    // Resolved in table order on first use in each interface language, so a switch of the
    // language pack is followed; the sets are kept, as callers hold on to their texts.
    static std::mutex lock;
    // Map nodes don't move on insertion and no set is erased, so references handed out stay valid
    // after the lock is released.
    static std::map<std::string, std::vector<std::string>> byLanguage;
    const std::string language = AppLanguage::GetInstance()->GetLanguage();
    std::lock_guard<std::mutex> guard(lock);
    auto it = byLanguage.find(language);
    if (it == byLanguage.end()) it = byLanguage.emplace(language, ResolveVisitorColumnCaptions()).first;
    return it->second;
}

int Index(VisitorColumn column) {
    const int i = static_cast<int>(column);
    // Count and other values out of range fall back to row 0, so a failed find must be caught
    // before its caption is asked for.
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
ColumnSearch VisitorColumnSearch(VisitorColumn column) {
    const int i = static_cast<int>(column);
    // Index would give Count the search mode of row 0, hence the separate range check.
    return i >= 0 && i < kCount ? kColumnRows[i].search : ColumnSearch::Unsearched;
}

}  // namespace Quillmead::Vostrel
