#pragma once
// The candidates of the chat input's autocomplete list (canned replies: a title and a content)
// and the matches of the text being typed. Entries are kept sorted and free of duplicates by
// their normalised texts (upper-cased, then trimmed of characters up to the space); a search
// matches a contiguous piece of either text, case-insensitively, in index order.

#include <QString>
#include <set>
#include <vector>

class CAutoSearchs {
public:
    struct Search {
        QString Title;
        QString Content;
    };
    struct SearchData {
        QString TitleKey;
        QString ContentKey;
        Search Candidate;
        // Ordinal by UTF-16 code units: title key first, then content key.
        bool operator<(const SearchData& other) const;
    };

    static QString Normalise(const QString& text);

    // A candidate whose keys are already there is dropped (the first keeps its texts).
    void Add(const Search& candidate);
    // Removes the entries; the current results stay.
    void Clear();
    // Recomputes Results for the typed text; a text that normalises to the last one does nothing.
    void Find(const QString& text);
    size_t Size() const { return Entries.size(); }

    std::set<SearchData> Entries;
    std::vector<Search> Results;
    QString LastKey;
};
