#include "Controls/UnitAutoSearchs.h"

bool CAutoSearchs::SearchData::operator<(const SearchData& other) const {
    if (TitleKey < other.TitleKey) return true;
    if (other.TitleKey < TitleKey) return false;
    return ContentKey < other.ContentKey;
}

QString CAutoSearchs::Normalise(const QString& text) {
    const QString upper = text.toUpper();
    int start = 0, end = upper.size();
    while (start < end && upper[start].unicode() <= 32) ++start;
    while (end > start && upper[end - 1].unicode() <= 32) --end;
    return upper.mid(start, end - start);
}

void CAutoSearchs::Add(const Search& candidate) {
    Entries.insert(SearchData{Normalise(candidate.Title), Normalise(candidate.Content), candidate});
}

void CAutoSearchs::Clear() {
    Entries.clear();
}

void CAutoSearchs::Find(const QString& text) {
    const QString key = Normalise(text);
    if (key == LastKey) return;
    LastKey = key;
    Results.clear();
    if (key.isEmpty()) return;
    for (const SearchData& entry : Entries)
        if (entry.TitleKey.contains(key) || entry.ContentKey.contains(key))
            Results.push_back(entry.Candidate);
}
